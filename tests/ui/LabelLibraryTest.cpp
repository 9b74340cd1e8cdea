// The label library on disk: the category tree over a fixture tree, deleting with the close hook,
// folders replacing files, and exact path comparison.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "platform/NativeFileName.h"
#include "ui/CategoryTree.h"
#include "ui/LabelLibrary.h"
#include "ui/OpenLabelDocuments.h"

namespace label_library_test {

namespace {

using namespace morvak;

void MakeFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// "<depth> <text> <image> <data>" for every item below parent, depth first, plus a check that
// every item maps to the path its text stands for.
QStringList Items(const TreeItemMap& map, QTreeWidgetItem* parent, int depth = 0)
{
    QStringList out;
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* item = parent->child(i);
        out << QStringLiteral("%1 %2 %3 %4").arg(depth).arg(item->text(0)).arg(ItemImage(item)).arg(ItemData(item));
        const QString path = map.value(item);
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(item->text(0))) << path.toStdString();
        EXPECT_EQ(QFileInfo(path).path(), map.value(parent)) << path.toStdString();
        out << Items(map, item, depth + 1);
    }
    return out;
}

class LabelLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.path() + "/UserLabels";
        MakeFile(root + "/a.vrl");            // a label in the root follows the categories
        MakeFile(root + "/.hidden/h/x.vrl");  // nor is anything below a dot folder
        MakeFile(root + "/张三/one.vrl");
        MakeFile(root + "/张三/Two.VRL");  // the suffix in any case
        MakeFile(root + "/张三/note.txt");
        MakeFile(root + "/张三/.dot/d.vrl");
        MakeFile(root + "/李四/sub/s.vrl");  // a category with sub-categories only
        MakeFile(root + "/王五/abc.vrl");
        MakeFile(root + "/x\U0001F600/e1.vrl");  // two names that are one in GBK ("x?")
        MakeFile(root + "/x\U0001F603/e2.vrl");
        QDir().mkpath(outside);
        MakeFile(outside + "/target.vrl");
        QFile::link(root, root + "/王五/loop");                           // a link loop
        QFile::link(outside, root + "/linked");                           // a linked folder is no category
        QFile::link(outside + "/target.vrl", root + "/王五/linked.vrl");  // nor a linked file a label
    }

    QTemporaryDir dir;
    QString root;
    QString outside = dir.path() + "/outside";
};

TEST_F(LabelLibraryTest, CategoryTreeByHideEmptyAndFilter)
{
    const QStringList all = {"0 李四 0 0", "1 sub 0 0",  "2 s 2 1",   "0 王五 0 0", "1 abc 2 1",
                             "0 张三 0 0", "1 one 2 1", "1 Two 2 1", "0 a 2 1"};
    const struct {
        bool hideEmpty;
        QString filter;
        QStringList items;  // without the "x?" category
        bool expanded;
    } cases[] = {
        {false, "", all, false},
        {true, "", {"0 王五 0 0", "1 abc 2 1", "0 张三 0 0", "1 one 2 1", "1 Two 2 1", "0 a 2 1"}, false},
        {false, "Two", {"0 张三 0 0", "1 Two 2 1"}, true},
        {true, "Two", {"0 张三 0 0", "1 Two 2 1"}, true},
        {false, "two", {}, false},  // letter case counts
        {false, "s", {}, false},    // one level only: 李四/sub/s is not searched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("hideEmpty %1 filter '%2'").arg(c.hideEmpty).arg(c.filter).toStdString());
        QTreeWidget tree;
        SetTreeImages(&tree, kLabelTreeImages);
        TreeItemMap map;
        QTreeWidgetItem* top = AddTreeItem(&tree, nullptr, UserLabelsRootText(), 1, 0);
        map[top] = root;
        FillCategoryTree(map, &tree, top, root, c.hideEmpty, c.filter);

        QStringList items = Items(map, top);
        EXPECT_EQ(map.size(), items.size() + 1);
        if (top->childCount() > 0) {
            EXPECT_FALSE(top->child(0)->icon(0).isNull());
        }
        QStringList gbkTwins = items.filter(QRegularExpression("^0 x"));
        if (c.filter.isEmpty()) {
            ASSERT_EQ(gbkTwins.size(), 1) << items.join(" | ").toStdString();
            const int at = items.indexOf(gbkTwins[0]);
            items.remove(at, 2);  // the category and its one label
        }
        EXPECT_EQ(items, c.items);
        for (int i = 0; i < top->childCount(); ++i) EXPECT_EQ(top->child(i)->isExpanded(), c.expanded);
    }
}

TEST_F(LabelLibraryTest, MissingRootOrFileGivesNothing)
{
    for (const QString& folder : {root + "/missing", root + "/a.vrl"}) {
        QTreeWidget tree;
        TreeItemMap map;
        QTreeWidgetItem* top = AddTreeItem(&tree, nullptr, UserLabelsRootText(), 1, 0);
        FillCategoryTree(map, &tree, top, folder, false, QString());
        EXPECT_EQ(top->childCount(), 0);
        EXPECT_TRUE(map.isEmpty());
    }
}

struct FakeDocument : LibraryDocument {
    QString path;
    bool closed = false;
    QStringList renames;
    QString LabelPath() const override { return path; }
    void CloseWithoutSaving() override { closed = true; }
    void FollowRenamedFile(const QString& from, const QString& to) override { renames << from + ">" + to; }
};

struct FakeDocuments : OpenLabelDocuments {
    std::vector<FakeDocument> open;
    QStringList asked;  // the paths whose document was looked for
    std::vector<LibraryDocument*> Documents() const override
    {
        std::vector<LibraryDocument*> out;
        for (const FakeDocument& d : open) out.push_back(const_cast<FakeDocument*>(&d));
        return out;
    }
};

// Records each close request on its way to the real walk.
struct CountingDocuments : FakeDocuments {
    std::vector<LibraryDocument*> Documents() const override
    {
        const_cast<CountingDocuments*>(this)->calls++;
        return FakeDocuments::Documents();
    }
    int calls = 0;
};

TEST_F(LabelLibraryTest, DeleteClosesEachFileOnceKeepsDotFoldersAndLinkTargets)
{
    const QString category = root + "/张三";
    MakeFile(category + "/sub/c.vrl");
    QFile::link(outside + "/target.vrl", category + "/link.vrl");
    CountingDocuments documents;
    documents.open.resize(3);
    documents.open[0].path = category + "/one.vrl";
    documents.open[1].path = category + "/ONE.vrl";  // another file on Linux: stays open
    documents.open[2].path = category + "/sub/c.vrl";

    EXPECT_FALSE(DeleteLibraryFolder(category, &documents));  // the ".dot" sub-folder stays, so does 张三
    EXPECT_EQ(documents.calls, 5);                            // one.vrl, Two.VRL, note.txt, link.vrl, sub/c.vrl
    EXPECT_TRUE(documents.open[0].closed);
    EXPECT_FALSE(documents.open[1].closed);
    EXPECT_TRUE(documents.open[2].closed);
    EXPECT_EQ(QDir(category).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{".dot"});
    EXPECT_TRUE(QFileInfo::exists(category + "/.dot/d.vrl"));
    EXPECT_TRUE(QFileInfo::exists(outside + "/target.vrl"));

    EXPECT_TRUE(DeleteLibraryFolder(root + "/王五", nullptr));  // links inside are removed as links
    EXPECT_FALSE(QFileInfo::exists(root + "/王五"));
    EXPECT_TRUE(QFileInfo::exists(root + "/李四"));
    EXPECT_TRUE(QFileInfo::exists(outside + "/target.vrl"));
    EXPECT_TRUE(DeleteLibraryFolder(root + "/linked", nullptr));
    EXPECT_TRUE(QFileInfo::exists(outside + "/target.vrl"));
    EXPECT_TRUE(DeleteLibraryFolder(root + "/a.vrl", &documents));  // a file alone closes nothing
    EXPECT_EQ(documents.calls, 5);
    EXPECT_FALSE(DeleteLibraryFolder(root + "/missing", nullptr));
}

TEST_F(LabelLibraryTest, RenameNoticeReachesEveryDocument)
{
    FakeDocuments documents;
    documents.open.resize(2);
    NotifyRenamed(documents, root + "/a", root + "/b");
    for (const FakeDocument& d : documents.open) EXPECT_EQ(d.renames, QStringList{root + "/a>" + root + "/b"});
    EXPECT_FALSE(CloseLabelDocument(documents, root + "/x.vrl"));
}

TEST_F(LabelLibraryTest, EnsureFolderReplacesAFile)
{
    MakeFile(root + "/file");
    EXPECT_TRUE(EnsureFolder(root + "/file"));
    EXPECT_TRUE(QFileInfo(root + "/file").isDir());
    EXPECT_TRUE(EnsureFolder(root + "/张三"));
    EXPECT_TRUE(QFileInfo::exists(root + "/张三/one.vrl"));
    EXPECT_TRUE(EnsureFolder(root + "/linked"));  // a linked folder stays a link
    EXPECT_TRUE(QFileInfo(root + "/linked").isSymLink());
    QFile::link(root + "/nowhere", root + "/dangling");
    EXPECT_TRUE(EnsureFolder(root + "/dangling"));
    EXPECT_TRUE(QFileInfo(root + "/dangling").isDir() && !QFileInfo(root + "/dangling").isSymLink());
    EXPECT_TRUE(EnsureFolder(root + "/new"));
    EXPECT_FALSE(EnsureFolder(root + "/no/parent"));
    EXPECT_FALSE(QFileInfo::exists(root + "/no"));
}

// Names that are not UTF-8 (GBK, as archives made on Windows leave them) are listed under their
// GB18030 reading, their paths naming the files, and deleted with their category; Latin names sort
// before Chinese ones.
TEST(LabelLibraryNames, GbkNamesAreListedAndLatinSortsFirst)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    // 仓库 and 条码 in GBK.
    const QByteArray gbkFolder = root + "/\xB2\xD6\xBF\xE2";
    const QByteArray gbkLabel = gbkFolder + "/\xCC\xF5\xC2\xEB.vrl";
    ASSERT_EQ(::mkdir(gbkFolder.constData(), 0755), 0);
    for (const QByteArray& name :
         {gbkLabel, gbkFolder + "/Zeta.vrl", gbkFolder + "/价签.vrl", gbkFolder + "/abc.vrl", gbkFolder + "/1号.vrl"}) {
        QFile file;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << name.toStdString();
        ASSERT_TRUE(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write(name);
    }
    MakeFile(dir.path() + "/货品/a.vrl");
    MakeFile(dir.path() + "/Box/a.vrl");

    LibraryNameMap folders;
    ASSERT_TRUE(FindSubFolders(dir.path(), folders));
    QStringList names;
    for (const auto& [name, path] : folders) names << name;
    EXPECT_EQ(names, QStringList({"Box", "仓库", "货品"}));

    LibraryNameMap labels;
    ASSERT_TRUE(FindLabelFiles(folders.at("仓库"), labels, QString()));
    names.clear();
    for (const auto& [name, path] : labels) names << name;
    EXPECT_EQ(names, QStringList({"1号", "abc", "Zeta", "价签", "条码"}));

    // The path names the file again.
    const QString path = labels.at("条码");
    EXPECT_EQ(NativeFileName(path), gbkLabel);
    QFile file;
    ASSERT_TRUE(OpenFileForReading(file, path));
    EXPECT_EQ(file.readAll(), gbkLabel);

    // Filtering sees the shown name.
    ASSERT_TRUE(FindLabelFiles(folders.at("仓库"), labels, "条"));
    EXPECT_EQ(labels.size(), 1u);

    // The category is deleted with its labels, those named in GBK too.
    EXPECT_TRUE(DeleteLibraryFolder(folders.at("仓库"), nullptr));
    EXPECT_FALSE(LibraryEntryExists(folders.at("仓库")));
}

TEST(LibraryPaths, WholeComponentsAndExactCase)
{
    const struct {
        const char* path;
        const char* folder;
        bool atOrBelow;
        bool below;
    } cases[] = {
        {"/l/a", "/l/a", true, false},    {"/l/a/b", "/l/a", true, true},      {"/l/ab", "/l/a", false, false},
        {"/l/A/b", "/l/a", false, false}, {"/l/a/../b", "/l/a", false, false}, {"/l/a/", "/l/a", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsPathAtOrBelow(c.path, c.folder), c.atOrBelow);
        EXPECT_EQ(IsPathAtOrBelow(c.path, c.folder, false), c.below);
    }
    for (const char* bad : {"", ".", "..", "a/b", "..\\x", "a:b", "a*", "a?", "a\"", "a<", "a>", "a|", "a\tb"})
        EXPECT_FALSE(IsValidLibraryName(QString::fromUtf8(bad))) << bad;
    for (const char* good : {"a.b", "...", "标签 1", ".x"})
        EXPECT_TRUE(IsValidLibraryName(QString::fromUtf8(good))) << good;
    EXPECT_EQ(CategoryDisplayText("/l/UserLabels", "/l/UserLabels"), "我的标签");
    EXPECT_EQ(CategoryDisplayText("/l/UserLabels/类", "/l/UserLabels"), "类");
}

}  // namespace

}  // namespace label_library_test
