/*
 * Writes and removes the user's launcher entries and label file type in freedesktop locations
 * under the user data home and the desktop folder. WriteEntry produces each launcher,
 * RegisterLabelType a shared-mime-info package, and after changes RunTool calls the matching
 * database tool when it is on the PATH. Installing goes desktop launcher, file type, then menu
 * launchers; uninstalling undoes them and removes menu folders only once they are empty.
 */
#include "app/shell/ShellShortcuts.h"

#include "foundation/DesktopEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/SaveFileCommit.h"

namespace morvak {

namespace {

const QString kShortcutName = QStringLiteral("QDK专业版.desktop");
const QString kUninstallName = QStringLiteral("卸载.desktop");
const QString kMakerFolder = QStringLiteral("Ostrel");
const QString kProductFolder = QStringLiteral("QDK专业版");
const QString kMimePackage = QStringLiteral("qdkpro-label.xml");
constexpr int kToolTimeoutMs = 10000;

// Builds the entry text in memory, writes it through QSaveFile, then marks it executable; false at
// the first step that fails. Only entries that open labels get a MimeType line tying them to label
// files.
bool WriteEntry(const QString& path, const QString& name, const QString& execArgs, bool opensLabels)
{
    const QString exe = QCoreApplication::applicationFilePath();
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=%1\n").arg(DesktopEntryValue(name));
    // execArgs begins with a space, so e.g. " --open %f" follows the program path as separate
    // arguments; %f is the entry field code for one file.
    text += QStringLiteral("Exec=%1\n").arg(DesktopEntryValue(DesktopExecArg(exe) + execArgs));
    text += QStringLiteral("Path=%1\n").arg(DesktopEntryValue(QFileInfo(exe).absolutePath()));
    text += QStringLiteral("Terminal=false\n");
    if (opensLabels) {
        text += QStringLiteral("MimeType=%1;\nCategories=Office;\n").arg(QLatin1String(kLabelMimeType));
    } else {
        text += QStringLiteral("NoDisplay=false\nCategories=Office;\n");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.toUtf8());
    if (!CommitSaveFile(file)) return false;
    // Desktops start only launchers that are executable.
    return QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}

// Runs a helper synchronously and ignores it when it is not on the PATH; its error output goes to
// ours. After 10 s it is killed, and the second wait gives it a moment to end.
void RunTool(const QString& tool, const QStringList& args)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    if (!process.waitForFinished(kToolTimeoutMs)) process.kill();
    process.waitForFinished(1000);
}

QString MimeFolder()
{
    return UserDataHome() + QStringLiteral("/mime");
}

// Each step returns quietly on failure; the database tool runs only after the package file was
// committed.
void RegisterLabelType()
{
    const QString packages = MimeFolder() + QStringLiteral("/packages");
    if (!QDir().mkpath(packages)) return;
    QSaveFile file(packages + QLatin1Char('/') + kMimePackage);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                              "  <mime-type type=\"%1\">\n"
                              "    <comment>QDK文件</comment>\n"
                              "    <glob pattern=\"*.vrl\"/>\n"
                              "  </mime-type>\n"
                              "</mime-info>\n")
                   .arg(QLatin1String(kLabelMimeType))
                   .toUtf8());
    if (!CommitSaveFile(file)) return;
    RunTool(QStringLiteral("update-mime-database"), {MimeFolder()});
}

void UnregisterLabelType()
{
    // The database is rebuilt only when a package file was actually removed.
    if (QFile::remove(MimeFolder() + QStringLiteral("/packages/") + kMimePackage)) {
        RunTool(QStringLiteral("update-mime-database"), {MimeFolder()});
    }
}

// Removes the file when it exists; true when it is gone.
bool RemoveIfExists(const QString& path)
{
    return !QFileInfo::exists(path) || QFile::remove(path);
}

// Removes the folder when it exists and is empty; true when it is gone.
bool RemoveFolderIfExists(const QString& path)
{
    return !QFileInfo::exists(path) || QDir().rmdir(path);
}

}  // namespace

QString GetDesktopFolder()
{
    QString folder;
    // xdg-user-dir prints the folder with a trailing newline, hence the trim; on timeout or a
    // non-zero exit it is killed and ~/Desktop is used instead.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-user-dir"));
    if (!tool.isEmpty()) {
        QProcess process;
        process.start(tool, {QStringLiteral("DESKTOP")});
        if (process.waitForFinished(kToolTimeoutMs) && process.exitCode() == 0) {
            folder = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
        } else {
            process.kill();
            process.waitForFinished(1000);
        }
    }
    if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/Desktop");
    // Empty when the chosen path is no folder, so callers skip the desktop launcher.
    return QFileInfo(folder).isDir() ? QDir::cleanPath(folder) : QString();
}

QString GetProgramsFolder()
{
    const QString folder = UserDataHome() + QStringLiteral("/applications");
    return QDir().mkpath(folder) ? folder : QString();
}

bool CreateExeShortcut(const QString& path)
{
    return WriteEntry(path, QStringLiteral("QDK专业版"), QStringLiteral(" --open %f"), true);
}

bool CreateUninstallShortcut(const QString& path)
{
    return WriteEntry(path, QStringLiteral("卸载"), QStringLiteral(" uninstall"), false);
}

void InstallShortcuts()
{
    const QString desktop = GetDesktopFolder();
    // A missing desktop folder does not stop the file type or the menu part.
    if (!desktop.isEmpty()) CreateExeShortcut(desktop + QLatin1Char('/') + kShortcutName);
    RegisterLabelType();

    QString folder = GetProgramsFolder();
    if (folder.isEmpty()) return;
    folder += QLatin1Char('/') + kMakerFolder;
    if (!QDir().mkpath(folder)) return;
    folder += QLatin1Char('/') + kProductFolder;
    if (!QDir().mkpath(folder)) return;
    CreateExeShortcut(folder + QLatin1Char('/') + kShortcutName);
    CreateUninstallShortcut(folder + QLatin1Char('/') + kUninstallName);
    // GetProgramsFolder is asked again; the folder exists by now, so it gives the same path.
    RunTool(QStringLiteral("update-desktop-database"), {GetProgramsFolder()});
}

void UninstallShortcuts()
{
    const QString desktop = GetDesktopFolder();
    if (!desktop.isEmpty()) QFile::remove(desktop + QLatin1Char('/') + kShortcutName);
    UnregisterLabelType();

    // Built directly rather than through GetProgramsFolder, which would create the folder while
    // uninstalling.
    const QString programs = UserDataHome() + QStringLiteral("/applications");
    const QString maker = programs + QLatin1Char('/') + kMakerFolder;
    const QString product = maker + QLatin1Char('/') + kProductFolder;
    // Short-circuiting keeps the product folder until both entries are gone, and the maker folder
    // is tried only once the product folder is gone; rmdir refuses folders that still hold
    // anything.
    if (RemoveIfExists(product + QLatin1Char('/') + kShortcutName) &&
        RemoveIfExists(product + QLatin1Char('/') + kUninstallName) && RemoveFolderIfExists(product)) {
        RemoveFolderIfExists(maker);  // stays while it holds another entry
    }
    if (QFileInfo(programs).isDir()) RunTool(QStringLiteral("update-desktop-database"), {programs});
}

}  // namespace morvak
