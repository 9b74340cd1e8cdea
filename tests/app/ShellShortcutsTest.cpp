// Install and uninstall: launchers, the menu folders and the label file type.
#include "ScratchUser.h"
#include "app/shell/ShellShortcuts.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace shell_shortcuts_test {

using namespace morvak;
using qdktest::ScratchUser;

namespace {

// A folder relative to the scratch user's folder, always joined through user.Path. Our launchers
// go in a subfolder of it, so uninstall can keep it when other entries live there.
const QString kMenu = QStringLiteral("home/.local/share/applications/Ostrel");

// Gives an empty string when the file can't be opened, so the contains checks below fail cleanly
// on a missing file.
QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

TEST(ShellShortcuts, InstallWritesValidEntriesAndTheFileType)
{
    ScratchUser user;
    InstallShortcuts();
    const QString desktop = user.Path("home/Desktop/QDK专业版.desktop");
    const QString menu = user.Path(kMenu + "/QDK专业版/QDK专业版.desktop");
    const QString uninstall = user.Path(kMenu + "/QDK专业版/卸载.desktop");
    for (const QString& entry : {desktop, menu, uninstall}) {
        ASSERT_TRUE(QFileInfo::exists(entry)) << entry.toStdString();
        // desktop-file-validate runs only where it is installed, so the test still passes without
        // it. An exit code of 0 alone would let printed warnings pass, which is why output is
        // required to be empty too.
        if (qdktest::HaveOracle("desktop-file-validate")) {
            const auto result = qdktest::RunCommand("desktop-file-validate", {entry});
            EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
            EXPECT_EQ(result.out, "") << entry.toStdString();
        }
    }
    const QString exe = QCoreApplication::applicationFilePath();
    // Each key is matched with its surrounding newlines so it counts only as a whole line. The
    // Exec lines must name the running executable as applicationFilePath reports it.
    EXPECT_TRUE(ReadText(menu).contains("\nExec=" + exe + " --open %f\n")) << ReadText(menu).toStdString();
    EXPECT_TRUE(ReadText(uninstall).contains("\nExec=" + exe + " uninstall\n"));
    EXPECT_TRUE(ReadText(desktop).contains("\nMimeType=application/x-qdk-label;\n"));

    // Rebuilding the user's MIME database from what was installed proves that the label type
    // claims *.vrl, at weight 50, in globs2.
    if (qdktest::HaveOracle("update-mime-database")) {
        const QString mime = user.Path("home/.local/share/mime");
        const auto result = qdktest::RunCommand("update-mime-database", {mime});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(ReadText(mime + "/globs2").contains("\n50:application/x-qdk-label:*.vrl\n"))
            << ReadText(mime + "/globs2").toStdString();
    }
}

TEST(ShellShortcuts, UninstallRemovesOurEntriesAndEmptyFolders)
{
    // Runs twice: once with only our entries, once with a foreign .desktop file added to the
    // Ostrel folder, which must survive uninstall.
    for (const bool otherEntry : {false, true}) {
        SCOPED_TRACE(otherEntry ? "Ostrel holds another entry" : "only ours");
        ScratchUser user;
        InstallShortcuts();
        const QString other = user.Path(kMenu + "/其他.desktop");
        if (otherEntry) {
            QFile file(other);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[Desktop Entry]\nType=Application\nName=其他\nExec=true\n");
        }
        UninstallShortcuts();
        EXPECT_FALSE(QFileInfo::exists(user.Path("home/Desktop/QDK专业版.desktop")));
        EXPECT_FALSE(QFileInfo::exists(user.Path(kMenu + "/QDK专业版")));
        // The Ostrel folder is left exactly when the foreign entry was written, so uninstall
        // removes it only once it is empty.
        EXPECT_EQ(QFileInfo::exists(user.Path(kMenu)), otherEntry);
        EXPECT_EQ(QFileInfo::exists(other), otherEntry);
        EXPECT_FALSE(QFileInfo::exists(user.Path("home/.local/share/mime/packages/qdkpro-label.xml")));
        if (qdktest::HaveOracle("update-mime-database")) {
            // A globs2 that is missing reads as empty here and passes as well.
            EXPECT_FALSE(ReadText(user.Path("home/.local/share/mime/globs2")).contains("x-qdk-label"));
        }
    }
}

}  // namespace shell_shortcuts_test
