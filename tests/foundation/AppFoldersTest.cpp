/*
 * Tests the folder helpers against a data root set by the QDK_HOME environment variable, which the
 * fixture points at a folder inside a fresh temporary directory that does not exist yet. Each test
 * builds files, folders and symbolic links under that root or beside it, then checks the returned
 * paths, what was created and what survived. SetUp saves and redirects the variable and TearDown
 * restores or unsets it, so later tests in the same process see the environment as it was. Links
 * point at targets outside the root to show that deletion removes a link without following it.
 */
#include "foundation/AppFolders.h"
#include "foundation/CQDKClientData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace app_folders_test {

using namespace morvak;

namespace {

class AppFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both the value and whether it was set are kept, because an unset variable and an empty
        // one differ and TearDown must restore the right one.
        savedHome = qgetenv("QDK_HOME");
        hadHome = qEnvironmentVariableIsSet("QDK_HOME");
        // root lies inside the temporary folder but is not created here, so tests can check
        // whether the code under test creates it.
        root = dir.path() + "/root";
        qputenv("QDK_HOME", root.toUtf8());
    }
    void TearDown() override
    {
        if (hadHome)
            qputenv("QDK_HOME", savedHome);
        else
            qunsetenv("QDK_HOME");
    }

    // Creates any missing parent folders first, then a one-byte file. A failed ASSERT_TRUE in this
    // void helper returns only from the helper, so the calling test carries on.
    static void MakeFile(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    // Removed with its contents when the fixture is destroyed, which also clears everything a test
    // left under root.
    QTemporaryDir dir;
    QString root;
    QByteArray savedHome;
    bool hadHome = false;
};

TEST_F(AppFoldersTest, FoldersComeFromDataRoot)
{
    // The folders are all derived from QDK_HOME, and the checks show that Init and the reads
    // create nothing on disk.
    CQDKClientData data;
    data.Init();
    EXPECT_EQ(data.ProgramFolder(), root);
    EXPECT_EQ(data.UserFilesFolder(), root + "/Files");
    EXPECT_EQ(data.SysFontsFolder(), root + "/Files/SysFonts");
    EXPECT_EQ(data.UserImagesFolder(), root + "/Files/UserImages");
    EXPECT_FALSE(QFileInfo::exists(root));  // nothing is created
    EXPECT_EQ(GetAppIniPath(), root + "/QDKPro.ini");
    EXPECT_EQ(GetBindIniPath(), root + "/bind.ini");
}

TEST_F(AppFoldersTest, SolutionIniExists)
{
    // A non-ASCII name, a hyphenated hex name and a folder named like an ini file are set up, so
    // that only a regular file with the exact name counts as existing.
    MakeFile(root + "/Solution/日报.ini");
    QDir().mkpath(root + "/Solution/Folder.ini");
    MakeFile(root + "/Solution/0E984725-C51C-4bf4-9960-E1C80E27ABA0.ini");
    // refused marks names rejected before any lookup. For those the out path is emptied instead of
    // being set to the would-be ini path.
    struct Case {
        QString name;
        bool exists;
        bool refused;
    };
    const Case cases[] = {
        {"日报", true, false},
        {"0E984725-C51C-4bf4-9960-E1C80E27ABA0", true, false},
        {"Missing", false, false},
        {"Folder", false, false},  // a folder carries the name
        {"", false, true},
        {"../Solution/日报", false, true},
        {"..", false, true},
        {"a/b", false, true},
        {"a\\b", false, true},
        {"a\tb", false, true},
        {QString("a") + QChar(0x7f), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // path starts non-empty so that each case shows the function overwrote it, either with the
        // built path or with an empty string.
        QString path = "stale";
        EXPECT_EQ(SolutionIniExists(c.name, path), c.exists);
        EXPECT_EQ(path, c.refused ? QString() : root + "/Solution/" + c.name + ".ini");
    }
}

TEST_F(AppFoldersTest, LogDatabasePathCreatesLogsOnlyForSafeIds)
{
    QString path = "stale";
    // Each id is empty, is a parent reference, or holds a slash, a backslash or a newline.
    for (const QString& id : {QString("../x"), QString(""), QString(".."), QString("a/b"), QString("a\\b"),
                              QString("a\nb")}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_FALSE(LogDatabasePath(id, path));
        EXPECT_EQ(path, QString());
        EXPECT_FALSE(QFileInfo::exists(root));  // nothing made, not even the data root
    }

    const QString id = "0E984725-C51C-4bf4-9960-E1C80E27ABA0";
    // One call creates the data root, Files and Logs together, but only the folders.
    ASSERT_TRUE(LogDatabasePath(id, path));  // data root, Files and Logs are all missing
    EXPECT_EQ(path, root + "/Files/Logs/" + id + ".db");
    EXPECT_TRUE(IsDirectory(root + "/Files/Logs"));
    EXPECT_FALSE(QFileInfo::exists(path));  // the store creates the file
    ASSERT_TRUE(LogDatabasePath("标签", path));
    EXPECT_EQ(path, root + "/Files/Logs/标签.db");

    ASSERT_TRUE(QDir(root + "/Files/Logs").removeRecursively());
    // With a regular file where Logs belongs, the folder can't be made, so the call fails and
    // empties the path.
    MakeFile(root + "/Files/Logs");  // a file where the folder belongs
    EXPECT_FALSE(LogDatabasePath(id, path));
    EXPECT_EQ(path, QString());
}

TEST_F(AppFoldersTest, IsDirectory)
{
    MakeFile(root + "/file");
    // The link sits beside root and points at it. IsDirectory follows it, so a link to a folder
    // counts as a folder.
    QFile::link(root, dir.path() + "/link");
    EXPECT_TRUE(IsDirectory(root));
    EXPECT_TRUE(IsDirectory(dir.path() + "/link"));
    EXPECT_FALSE(IsDirectory(root + "/file"));
    EXPECT_FALSE(IsDirectory(root + "/missing"));
    EXPECT_FALSE(IsDirectory(""));
}

TEST_F(AppFoldersTest, DeleteFolderTreeRemovesTreeButNotLinkTargets)
{
    const QString outside = dir.path() + "/outside";
    MakeFile(outside + "/keep.txt");
    const QString tree = root + "/Files/Category";
    MakeFile(tree + "/a.vrl");
    MakeFile(tree + "/sub/deeper/b.vrl");
    QDir().mkpath(tree + "/empty");
    // Links to a folder, to a file and to nothing are planted inside the tree. Removing them must
    // leave outside/keep.txt and the parent Files folder in place.
    ASSERT_TRUE(QFile::link(outside, tree + "/sub/dirlink"));
    ASSERT_TRUE(QFile::link(outside + "/keep.txt", tree + "/filelink"));
    ASSERT_TRUE(QFile::link(tree + "/nowhere", tree + "/dangling"));

    EXPECT_TRUE(DeleteFolderTree(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep.txt"));
    EXPECT_TRUE(QFileInfo::exists(root + "/Files"));
}

TEST_F(AppFoldersTest, DeleteFolderTreeKeepsDotFolders)
{
    const QString tree = root + "/Category";
    MakeFile(tree + "/a.vrl");
    MakeFile(tree + "/.hidden.vrl");
    MakeFile(tree + "/.cache/c.bin");
    MakeFile(tree + "/sub/b.vrl");

    // A folder whose name starts with a dot is kept with its contents, so the tree can't be
    // removed and the call reports false. Every other entry, including a dot file, is still
    // deleted.
    EXPECT_FALSE(DeleteFolderTree(tree));
    EXPECT_TRUE(QFileInfo::exists(tree + "/.cache/c.bin"));
    EXPECT_FALSE(QFileInfo::exists(tree + "/a.vrl"));
    EXPECT_FALSE(QFileInfo::exists(tree + "/.hidden.vrl"));  // a dot file is an ordinary file
    EXPECT_FALSE(QFileInfo::exists(tree + "/sub"));
}

TEST_F(AppFoldersTest, DeleteFolderTreeOnFilesLinksAndMissingPaths)
{
    const QString outside = dir.path() + "/outside";
    MakeFile(outside + "/keep.txt");
    MakeFile(root + "/one.txt");
    MakeFile(root + "/two.txt");
    ASSERT_TRUE(QFile::link(outside, root + "/link"));

    // On a plain file only that file goes. On a link only the link goes, and a missing or empty
    // path reports false.
    EXPECT_TRUE(DeleteFolderTree(root + "/one.txt"));
    EXPECT_FALSE(QFileInfo::exists(root + "/one.txt"));
    EXPECT_TRUE(QFileInfo::exists(root + "/two.txt"));
    EXPECT_TRUE(DeleteFolderTree(root + "/link"));  // the link goes, its target stays
    EXPECT_FALSE(QFileInfo(root + "/link").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep.txt"));
    EXPECT_FALSE(DeleteFolderTree(root + "/missing"));
    EXPECT_FALSE(DeleteFolderTree(""));
}

TEST_F(AppFoldersTest, DeleteFolderTreeTakesALinkAsALinkHoweverItIsSpelt)
{
    const QString outside = dir.path() + "/outside";
    MakeFile(outside + "/keep.txt");
    QDir().mkpath(root);
    // Each spelling adds slashes or dot segments around the same link. The link is remade each
    // round because the previous round deleted it.
    for (const char* spelling : {"/link/", "/link//", "//link", "/./link/.", "/link/./"}) {
        SCOPED_TRACE(spelling);
        ASSERT_TRUE(QFile::link(outside, root + "/link"));
        EXPECT_TRUE(DeleteFolderTree(root + spelling));
        EXPECT_FALSE(QFileInfo(root + "/link").isSymLink());
        EXPECT_TRUE(QFileInfo::exists(outside + "/keep.txt"));
    }
    MakeFile(root + "/tree/a.vrl");
    // A real folder spelt with extra dots and slashes is removed with its contents.
    EXPECT_TRUE(DeleteFolderTree(root + "/./tree//"));
    EXPECT_FALSE(QFileInfo::exists(root + "/tree"));

    // After a link, ".." is the parent of its target, not the folder the path reads as.
    ASSERT_TRUE(QFile::link(outside, root + "/link"));
    MakeFile(root + "/one.txt");
    // root/link/.. resolves to the temporary folder that holds root, and the second path to the
    // file behind the link. Both calls return false, and the checks below show that nothing was
    // deleted.
    EXPECT_FALSE(DeleteFolderTree(root + "/link/.."));
    EXPECT_FALSE(DeleteFolderTree(root + "/link/../outside/keep.txt"));
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep.txt"));
    EXPECT_TRUE(QFileInfo::exists(root + "/one.txt"));
}

}  // namespace

TEST_F(AppFoldersTest, MoveNoReplaceMovesButNeverReplaces)
{
    MakeFile(root + "/a/one.vrl");
    MakeFile(root + "/taken.vrl");
    QDir().mkpath(root + "/b");
    ASSERT_EQ(QFile::link(root + "/nowhere", root + "/dangling"), true);

    EXPECT_TRUE(MoveNoReplace(root + "/a/one.vrl", root + "/a/ONE.vrl"));  // case tells names apart
    EXPECT_TRUE(QFileInfo::exists(root + "/a/ONE.vrl"));
    EXPECT_FALSE(QFileInfo::exists(root + "/a/one.vrl"));
    // An existing file, an existing empty folder and a dangling link all count as taken, so each
    // move fails and the source stays.
    for (const char* target : {"/taken.vrl", "/b", "/dangling"}) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(MoveNoReplace(root + "/a/ONE.vrl", root + target));
        EXPECT_TRUE(QFileInfo::exists(root + "/a/ONE.vrl"));
    }
    // Moving a folder onto an existing folder fails, while moving it into that folder under a free
    // name succeeds, contents included.
    EXPECT_FALSE(MoveNoReplace(root + "/a", root + "/b"));  // a folder onto an empty folder
    EXPECT_TRUE(MoveNoReplace(root + "/a", root + "/b/a"));
    EXPECT_TRUE(QFileInfo::exists(root + "/b/a/ONE.vrl"));
    EXPECT_FALSE(MoveNoReplace(root + "/missing", root + "/x"));
}

TEST_F(AppFoldersTest, UniqueEntryNameNumbersTakenNamesBeforeTheExtension)
{
    MakeFile(root + "/a.png");
    MakeFile(root + "/a (2).png");
    MakeFile(root + "/b.tar.gz");
    QDir().mkpath(root + "/新建类别");
    QDir().mkpath(root + "/v1.0");
    ASSERT_TRUE(QFile::link(root + "/nowhere", root + "/dangling.png"));

    struct Row {
        const char* name;
        bool splitExtension;
        const char* expected;
    };
    // Numbering starts at (2) and skips taken numbers, so a.png gives a (3).png. With
    // splitExtension the number goes before the last extension, otherwise after the whole name. A
    // free name comes back unchanged, and an empty name, a parent reference or a name with a path
    // part gives an empty string.
    const Row rows[] = {
        {"free.png", true, "free.png"},
        {"a.png", true, "a (3).png"},             // (2) is taken too
        {"A.png", true, "A.png"},                 // letter case tells names apart
        {"b.tar.gz", true, "b.tar (2).gz"},       // only the last extension
        {"dangling.png", true, "dangling (2).png"},
        {"新建类别", false, "新建类别 (2)"},
        {"v1.0", false, "v1.0 (2)"},              // a folder name keeps its full stop
        {".hidden", true, ".hidden"},
        {"", true, ""},
        {"..", true, ""},
        {"x/../a.png", true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(UniqueEntryName(root, QString::fromUtf8(row.name), row.splitExtension), QString::fromUtf8(row.expected));
    }
}

}  // namespace app_folders_test
