// The local designer's label files on a scratch library, answered through fake prompts.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "addin/local/LocalLabelFiles.h"
#include "model/design/DAction.h"
#include "model/design/LabelWriter.h"
#include "tests/addin/FakeLocalDesignerPrompts.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/FakeCanvas.h"
#include "ui/LabelLibrary.h"

namespace addintest {
namespace {

using Log = std::vector<std::string>;

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file compares equal to empty
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are created first; the ASSERT returns only from this helper.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A scratch data folder Files with UserLabels/A/价签.vrl (two boxes) and UserImages; the designer's
// hooks are logged as "name:…", "status:…", "tree", "reload" and "closed".
struct LibraryFixture : uitest::CanvasFixture {
    // Members initialise in declaration order, so dir, prompts and folders exist before files
    // takes references to them; each hook lambda logs through Hook.
    LibraryFixture()
        : folders{dir.filePath("Files"), dir.filePath("Files/UserLabels"), dir.filePath("Files/UserImages")},
          files(*canvas, prompts, folders,
                {[this](const QString& t) { Hook("name:" + t); }, [this](const QString& t) { Hook("status:" + t); },
                 [this] { Hook("tree"); }, [this] { Hook("reload"); }, [this] { Hook("closed"); }})
    {
        label = folders.userLabels + "/A/价签.vrl";
        // Writing the label also creates the category folder A.
        WriteFile(label, LabelBytes(2));
    }

    // A 60 × 40 mm label at 203 dpi with this many boxes.
    static QByteArray LabelBytes(int boxes)
    {
        // A separate fixture builds the bytes, so the test's own canvas is left alone.
        uitest::CanvasFixture source;
        source.Start(6000, 4000);
        // Box i spans x 100 + 300i to 300 + 300i at y 100 to 300: two boxes give x 100–300 and
        // 400–600, which don't overlap.
        for (int i = 0; i < boxes; ++i) source.Box(100 + 300 * i, 100, 300 + 300 * i, 300);
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(morvak::WriteLabelBytes(source.canvas->paper, source.canvas->elements, bytes));
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    }
    // What the surface would write now.
    QByteArray SurfaceBytes() const
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(morvak::WriteLabelBytes(canvas->paper, canvas->elements, bytes));
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    }
    void Edit()
    {
        // Adding a box and pushing an undo record is what marks the canvas as modified.
        Box(1000, 1000, 1500, 1500);
        canvas->PushUndo(morvak::DAction::kAdded);
        ASSERT_TRUE(canvas->IsModified());
    }
    void OpenFromLibrary()
    {
        ASSERT_TRUE(files.LoadLabelIntoCanvas(label, label, QStringLiteral("价签")));
        // Take drops the open's log so that later checks see only their own entries.
        Take();
    }
    morvak::LibraryLabelPlace Place(const QString& category, const QString& name) const
    {
        const QString folder = folders.userLabels + "/" + category;
        // For example, Place("B", "新名") gives the folder userLabels/B, the name 新名 and the file
        // userLabels/B/新名.vrl.
        return {folder, name, folder + "/" + name + ".vrl"};
    }
    // Prompts and hooks together, in order, and forgets them.
    Log Take()
    {
        Log out = std::move(hooks);
        // The moved-from vector is cleared so it is empty again for certain.
        hooks.clear();
        // Prompts raised after the last hook are added at the end.
        for (std::string& e : prompts.Take()) out.push_back(std::move(e));
        return out;
    }
    void Hook(const QString& entry)
    {
        // Keep prompts and hooks in one order.
        for (std::string& e : prompts.Take()) hooks.push_back(std::move(e));
        hooks.push_back(entry.toStdString());
    }

    QTemporaryDir dir;
    FakeLocalDesignerPrompts prompts;
    morvak::LocalLabelFolders folders;
    morvak::LocalLabelFiles files;
    QString label;
    Log hooks;
};

TEST(LocalLabelFiles, NewOpenAndLoadCloseTheOpenLabelFirst)
{
    LibraryFixture f;
    f.files.NewLabel();  // wizard cancelled
    // Only the paper prompt was raised; the cancelled wizard opened nothing.
    EXPECT_EQ(f.Take(), (Log{"paper"}));
    EXPECT_FALSE(f.files.IsLabelOpen());

    morvak::DPaper paper;
    paper.width = 5000;
    paper.height = 3000;
    paper.dpi = 300;
    f.prompts.paper = paper;
    // With a paper set, the wizard returns it: the new label takes its dpi and is shown as 新建标签,
    // but has no file name.
    f.files.NewLabel();
    EXPECT_EQ(f.Take(), (Log{"paper", "name:新建标签"}));
    EXPECT_TRUE(f.files.IsLabelOpen());
    EXPECT_EQ(f.canvas->paper.dpi, 300);
    EXPECT_TRUE(f.canvas->labelName.isEmpty());

    // A label opened through the file dialog has no path; the modified new one is asked about.
    f.Edit();
    f.prompts.labelFile = f.label;
    f.prompts.answers = {false};
    f.files.OpenLabel();
    // The modified new label is asked about, the declined answer discards it, it is closed, and
    // the opened file is shown as 本地标签 with no file name kept.
    EXPECT_EQ(f.Take(), (Log{"open", "ask:设计器中的标签已改变，是否保存更改？", "name:", "closed", "name:本地标签"}));
    EXPECT_EQ(f.canvas->elements.size(), 2u);
    EXPECT_TRUE(f.canvas->labelName.isEmpty());

    const QString broken = f.dir.filePath("broken.vrl");
    WriteFile(broken, "not a label");
    const struct {
        QString path;
        Log log;
    } opens[] = {
        {QString(), {"open"}},  // cancelled: the label stays open
        {broken, {"open", "name:", "closed", "message:载入标签文件失败！"}},
        {f.dir.filePath("missing.vrl"), {"open", "status:读取失败"}},
    };
    // The broken file closes the open label before failing, while the missing one fails with a
    // status before anything is closed; after the loop no label is open.
    for (const auto& o : opens) {
        f.prompts.labelFile = o.path;
        f.files.OpenLabel();
        EXPECT_EQ(f.Take(), o.log) << o.path.toStdString();
    }
    EXPECT_FALSE(f.files.IsLabelOpen());

    EXPECT_TRUE(f.files.LoadLabelIntoCanvas(f.label, f.label, QStringLiteral("价签")));
    // A library load shows the label's name, reports success and keeps the path as the label's
    // name, unmodified.
    EXPECT_EQ(f.Take(), (Log{"name:价签", "status:载入标签文件成功！"}));
    EXPECT_EQ(f.canvas->labelName, f.label);
    EXPECT_FALSE(f.canvas->IsModified());
    EXPECT_FALSE(f.files.LoadLabelIntoCanvas(f.dir.filePath("missing.vrl"), QString(), QStringLiteral("x")));
    // Here the missing file closes the open label before the message, unlike OpenLabel; the broken
    // load that follows finds nothing to close, so it gives only its message.
    EXPECT_EQ(f.Take(), (Log{"name:", "closed", "message:读取标签文件失败！"}));
    EXPECT_FALSE(f.files.LoadLabelIntoCanvas(broken, QString(), QStringLiteral("x")));
    EXPECT_EQ(f.Take(), (Log{"message:载入标签文件失败！"}));
}

TEST(LocalLabelFiles, NewLabelsAreSavedIntoTheLibraryAndAFailedSaveKeepsTheOldFile)
{
    LibraryFixture f;
    morvak::DPaper paper;
    paper.width = 5000;
    paper.height = 3000;
    f.prompts.paper = paper;
    f.files.NewLabel();
    f.Edit();
    f.Take();

    EXPECT_FALSE(f.files.SaveLabel());  // editor cancelled
    // The editor prompt is logged as "editor:<path>|<name>", and both parts are empty for a
    // never-saved label.
    EXPECT_EQ(f.Take(), (Log{"editor:|"}));

    // A plain file named blocked stands where the category folder is needed, so the save fails and
    // the label stays modified.
    WriteFile(f.folders.userLabels + "/blocked", "");
    f.prompts.label = f.Place("blocked/sub", "x");
    EXPECT_FALSE(f.files.SaveLabel());
    EXPECT_EQ(f.Take(), (Log{"editor:|", "message:保存失败：创建类别路径不存在！"}));
    EXPECT_TRUE(f.canvas->IsModified());

    const morvak::LibraryLabelPlace place = f.Place("新类别/子类", "成品");
    f.prompts.label = place;
    // A nested category that doesn't exist yet is created on save, and the tree is refreshed
    // afterwards.
    ASSERT_TRUE(f.files.SaveLabel());
    EXPECT_EQ(f.Take(), (Log{"editor:|", "name:成品", "status:保存标签成功！", "tree"}));
    EXPECT_EQ(FileBytes(place.filePath), f.SurfaceBytes());
    EXPECT_EQ(f.canvas->labelName, place.filePath);
    EXPECT_FALSE(f.canvas->IsModified());

    // Now it has a path: saved in place without asking. A write cut short keeps the old file.
    f.Edit();
    const QByteArray saved = FileBytes(place.filePath);
    {
        // The size cap holds only in this scope; it is half the saved size, so the write is cut
        // short.
        qdktest::FileSizeLimit limit(static_cast<uint64_t>(saved.size() / 2));
        EXPECT_FALSE(f.files.SaveLabel());
    }
    EXPECT_EQ(f.Take(), (Log{"message:保存失败：写入文件出错！"}));
    EXPECT_EQ(FileBytes(place.filePath), saved);
    // No other file is left in the category, hidden ones included.
    EXPECT_EQ(QDir(place.categoryFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"成品.vrl"});
    EXPECT_TRUE(f.canvas->IsModified());

    // Closing asks; a save that fails keeps the label open and nothing new is opened.
    {
        qdktest::FileSizeLimit limit(static_cast<uint64_t>(saved.size() / 2));
        // With no queued answer the ask is taken as yes; the save under the cap fails, so the
        // label stays open and no new label is made.
        f.files.NewLabel();
    }
    EXPECT_EQ(f.Take(), (Log{"paper", "ask:设计器中的标签已改变，是否保存更改？", "message:保存失败：写入文件出错！"}));
    EXPECT_TRUE(f.canvas->IsModified());
    EXPECT_EQ(f.canvas->labelName, place.filePath);

    const QByteArray latest = f.SurfaceBytes();
    // Without the cap the same path saves, closes and opens the new label, and the file now holds
    // the latest surface.
    f.files.NewLabel();
    EXPECT_EQ(f.Take(), (Log{"paper", "ask:设计器中的标签已改变，是否保存更改？", "status:保存标签成功！", "tree", "name:",
                             "closed", "name:新建标签"}));
    EXPECT_EQ(FileBytes(place.filePath), latest);
}

TEST(LocalLabelFiles, DeleteLeavesTheOpenLabelAndTheTree)
{
    LibraryFixture f;
    f.OpenFromLibrary();
    const morvak::LibraryItem item{QStringLiteral("价签"), f.label};

    // The first ask is declined; the later ones go through, as the second delete removes the file.
    f.prompts.answers = {false};
    f.files.DeleteLabel(item);
    EXPECT_TRUE(QFileInfo::exists(f.label));
    f.files.DeleteLabel(item);
    EXPECT_FALSE(QFileInfo::exists(f.label));
    // Deleting the file that is already gone still asks, then fails.
    f.files.DeleteLabel(item);
    EXPECT_EQ(f.Take(), (Log{"ask:您确定要删除标签[价签]吗？", "ask:您确定要删除标签[价签]吗？", "ask:您确定要删除标签[价签]吗？",
                             "message:删除标签失败！"}));
    // Deleting the open label's file leaves it open under the same name.
    EXPECT_TRUE(f.files.IsLabelOpen());
    EXPECT_EQ(f.canvas->labelName, f.label);
}

TEST(LocalLabelFiles, CopyGetsANewIdUnderTheNameChosen)
{
    LibraryFixture f;
    const morvak::LibraryItem item{QStringLiteral("价签"), f.label};
    f.files.CopyLabel(item);  // cancelled
    // The editor is offered the source path and the suggested name 价签-复制.
    EXPECT_EQ(f.Take(), (Log{"editor:" + f.label.toStdString() + "|价签-复制"}));

    // The category is missing, and a file stands in the way of another: both become folders.
    WriteFile(f.folders.userLabels + "/C", "");
    for (const QString& category : {QStringLiteral("B"), QStringLiteral("C")}) {
        const morvak::LibraryLabelPlace place = f.Place(category, QStringLiteral("价签-复制"));
        f.prompts.label = place;
        f.files.CopyLabel(item);
        EXPECT_EQ(f.Take(), (Log{"editor:" + f.label.toStdString() + "|价签-复制", "tree"}));
        const QByteArray source = FileBytes(f.label);
        const QByteArray copy = FileBytes(place.filePath);
        ASSERT_EQ(copy.size(), source.size());
        // Sizes match and the copy differs from the source only within bytes 72 to 121.
        EXPECT_NE(copy.mid(72, 50), source.mid(72, 50));
        EXPECT_EQ(copy.left(72) + copy.mid(122), source.left(72) + source.mid(122));
    }
    // The prompt still names the C place from the loop, where the copy now exists.
    f.files.CopyLabel(item);  // that name is taken now
    EXPECT_EQ(f.Take(), (Log{"editor:" + f.label.toStdString() + "|价签-复制", "message:复制失败！"}));
}

TEST(LocalLabelFiles, ModifyMovesLabelsOnlyAndSavesTheOpenOneFirst)
{
    LibraryFixture f;
    QDir().mkpath(f.folders.userLabels + "/B");
    WriteFile(f.folders.userLabels + "/B/taken.vrl", "");
    WriteFile(f.folders.userLabels + "/file", "");
    const morvak::LibraryItem item{QStringLiteral("价签"), f.label};

    f.files.ModifyLabel({QStringLiteral("A"), f.folders.userLabels + "/A"});
    f.files.ModifyLabel({QStringLiteral("我的标签"), QString()});
    // A category item and the root item with no path are both ignored, without any prompt.
    EXPECT_TRUE(f.Take().empty());

    const struct {
        morvak::LibraryLabelPlace place;
        std::string message;
    } refused[] = {
        {f.Place("B", "taken"), "message:修改失败：类别下已存在同名标签"},
        {f.Place("missing", "x"), "message:修改失败：类别目录不存在"},
        {f.Place("file", "x"), "message:修改失败：类别路径不正确"},
    };
    for (const auto& r : refused) {
        f.prompts.label = r.place;
        f.files.ModifyLabel(item);
        // Each refusal follows the editor prompt, which shows the label path with no suggested
        // name, and the label stays where it was.
        EXPECT_EQ(f.Take(), (Log{"editor:" + f.label.toStdString() + "|", r.message}));
        EXPECT_TRUE(QFileInfo::exists(f.label));
    }

    // The open, modified label: asked, saved, closed, then moved with its edits.
    f.OpenFromLibrary();
    f.Edit();
    const QByteArray edited = f.SurfaceBytes();
    const morvak::LibraryLabelPlace place = f.Place("B", "新名");
    f.prompts.label = place;
    f.files.ModifyLabel(item);
    // The open label is saved, closed and then moved, with one tree refresh after the save and one
    // after the move.
    EXPECT_EQ(f.Take(), (Log{"editor:" + f.label.toStdString() + "|", "ask:设计器中的标签已改变，是否保存更改？",
                             "status:保存标签成功！", "tree", "name:", "closed", "tree"}));
    EXPECT_FALSE(QFileInfo::exists(f.label));
    EXPECT_EQ(FileBytes(place.filePath), edited);
    EXPECT_FALSE(f.files.IsLabelOpen());
}

TEST(LocalLabelFiles, NewCategoriesTakeTheNextFreeNameDirectlyBelowTheLibrary)
{
    LibraryFixture f;
    f.prompts.typedName = QString();
    f.files.NewCategory();
    f.files.NewCategory();
    // An empty typed name takes the next free default: 新建类别, then 新建类别 (2).
    EXPECT_EQ(f.Take(), (Log{"name:新建类别", "tree", "name:新建类别 (2)", "tree"}));
    EXPECT_TRUE(QFileInfo(f.folders.userLabels + "/新建类别 (2)").isDir());

    f.prompts.typedName = QStringLiteral("A");
    f.files.NewCategory();
    f.prompts.typedName = QStringLiteral("a/b");
    f.files.NewCategory();
    f.prompts.typedName.reset();
    f.files.NewCategory();
    // Each call proposes 新建类别 (3), the next free name; A already exists, a/b cannot be made, and
    // no typed name at all creates nothing.
    EXPECT_EQ(f.Take(), (Log{"name:新建类别 (3)", "message:类别目录已存在！", "name:新建类别 (3)",
                             "message:创建类别目录失败！", "name:新建类别 (3)"}));

    // Missing folders above the library.
    const struct {
        QString files;
        bool filesIsFile;
        Log log;
    } roots[] = {
        {f.dir.filePath("new/Files"), false, {"name:新建类别", "tree"}},
        {f.dir.filePath("gone/deeper/Files"), false, {"message:根目录不存在！"}},
        {f.dir.filePath("plain"), true, {"message:上级类别目录不存在！"}},
    };
    for (const auto& r : roots) {
        // new is recreated each round, so only Files itself is missing in the first case.
        QDir().mkpath(f.dir.filePath("new"));
        if (r.filesIsFile) WriteFile(r.files, "");
        LibraryFixture other;
        other.prompts.typedName = QString();
        // A second LocalLabelFiles on the other fixture's canvas and prompts, with no images
        // folder and only the tree hook.
        morvak::LocalLabelFiles files(*other.canvas, other.prompts, {r.files, r.files + "/UserLabels", QString()},
                                      {{}, {}, [&] { other.Hook("tree"); }, {}, {}});
        files.NewCategory();
        EXPECT_EQ(other.Take(), r.log) << r.files.toStdString();
    }
    // One missing level, Files, is created together with UserLabels and the category; two missing
    // levels or a file in the path are refused.
    EXPECT_TRUE(QFileInfo(f.dir.filePath("new/Files/UserLabels/新建类别")).isDir());

    f.prompts.managerChanges = 0;
    f.files.ManageCategories();
    f.prompts.managerChanges = 2;
    f.files.ManageCategories();
    // The manager refreshes the tree only when it reports changes.
    EXPECT_EQ(f.Take(), (Log{"manager", "manager", "tree"}));
}

TEST(LocalLabelFiles, UploadedPicturesNeverReplaceOnes)
{
    LibraryFixture f;
    f.files.UploadIcons();  // cancelled
    EXPECT_EQ(f.Take(), (Log{"pictures"}));

    const QString a = f.dir.filePath("in/a.png");
    WriteFile(a, "first");
    f.prompts.pictureFiles = {a, f.dir.filePath("in/missing.png")};
    f.files.UploadIcons();
    // The missing picture gives a message naming it, and the others are still copied; reload
    // follows the batch.
    EXPECT_EQ(f.Take(), (Log{"pictures", "message:图片【missing.png】复制失败！", "reload"}));
    WriteFile(a, "second");
    f.prompts.pictureFiles = {a};
    f.files.UploadIcons();
    EXPECT_EQ(f.Take(), (Log{"pictures", "reload"}));
    EXPECT_EQ(FileBytes(f.folders.userImages + "/a.png"), "first");
    // The same name uploaded again becomes "a (2).png", and the first file is kept.
    EXPECT_EQ(FileBytes(f.folders.userImages + "/a (2).png"), "second");
}

TEST(LocalLabelFiles, SampleRecordIsAnObjectOfTheFieldsWithNumberedValues)
{
    LibraryFixture f;
    f.files.ShowSampleRecord({QStringLiteral("FCode"), QStringLiteral("FName"), QStringLiteral("FBarcode")});
    EXPECT_EQ(f.Take(), (Log{"text"}));
    const qdktest::CommandResult parsed = qdktest::RunCommand(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), QStringLiteral("import json,sys; d=json.loads(sys.stdin.read()); "
                                              "print(list(d), [d[k] for k in d])")},
        f.prompts.shownText.toStdString());
    ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
    // Keys come out sorted, while the numbers follow the input order: FCode gets 1, FName 2,
    // FBarcode 3.
    EXPECT_EQ(parsed.out, "['FBarcode', 'FCode', 'FName'] ['示例数据 3', '示例数据 1', '示例数据 2']\n");

    EXPECT_EQ(morvak::LocalLabelFiles::SampleRecordText({}), "{}\n");
    // A repeated field gives one key holding the later number; fields are indented by three
    // spaces, with " : " between key and value.
    EXPECT_EQ(morvak::LocalLabelFiles::SampleRecordText({QStringLiteral("名称"), QStringLiteral("名称")}),
              QStringLiteral("{\n   \"名称\" : \"示例数据 2\"\n}\n"));
}

}  // namespace
}  // namespace addintest

namespace addintest {
namespace {

// A label in a category, both named in GBK, opens from the path the library lists and is saved
// back into the same file.
TEST(LocalLabelFiles, GbkNamedLabelsOpenAndSaveInPlace)
{
    LibraryFixture f;
    // 仓库 and 条码 in GBK.
    const QByteArray folder = QFile::encodeName(f.folders.userLabels) + "/\xB2\xD6\xBF\xE2";
    const QByteArray label = folder + "/\xCC\xF5\xC2\xEB.vrl";
    // The folder is made from raw bytes, so its name is not UTF-8 on disk.
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray original = LibraryFixture::LabelBytes(2);
    {
        std::ofstream out(label.toStdString(), std::ios::binary);
        out.write(original.constData(), original.size());
    }
    morvak::LibraryNameMap folders;
    morvak::LibraryNameMap labels;
    // The library lists the byte-named folder and label under their decoded names, with paths that
    // still reach the files.
    morvak::FindSubFolders(f.folders.userLabels, folders);
    ASSERT_EQ(folders.count(QStringLiteral("仓库")), 1u);
    morvak::FindLabelFiles(folders.at(QStringLiteral("仓库")), labels, QString());
    ASSERT_EQ(labels.count(QStringLiteral("条码")), 1u);
    const QString path = labels.at(QStringLiteral("条码"));

    ASSERT_TRUE(f.files.LoadLabelIntoCanvas(path, path, QStringLiteral("条码")));
    EXPECT_EQ(f.canvas->elements.size(), 2u);
    f.Edit();
    f.Take();
    ASSERT_TRUE(f.files.SaveLabel());
    // The label has a path, so it is saved in place with no editor prompt.
    EXPECT_EQ(f.Take(), (Log{"status:保存标签成功！", "tree"}));
    std::ifstream in(label.toStdString(), std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading back through the byte path shows the save went into the same file.
    EXPECT_EQ(QByteArray::fromStdString(saved), f.SurfaceBytes());
    const auto entries = std::filesystem::directory_iterator(folder.toStdString());
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);  // nothing left beside
}

}  // namespace
}  // namespace addintest
