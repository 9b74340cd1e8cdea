#pragma once
// The program's place in the desktop: launcher entries (freedesktop .desktop files) on the
// desktop and in the applications menu under "Ostrel/QDK专业版", and the "*.vrl" file type
// (a shared-mime-info package). The menu and file-type databases are refreshed when their tools
// are installed.

#include "foundation/DesktopEntry.h"

#include <QString>

namespace morvak {

// The user's desktop folder (`xdg-user-dir DESKTOP`, else ~/Desktop); empty when it is no folder.
QString GetDesktopFolder();
// $XDG_DATA_HOME/applications (default ~/.local/share/applications), created when missing;
// empty when it cannot be.
QString GetProgramsFolder();
// A launcher of the running program ("QDKPro --open FILE" for a file, the program alone
// otherwise) written to path. False when it cannot be written.
bool CreateExeShortcut(const QString& path);
// A launcher that runs "QDKPro uninstall", written to path.
bool CreateUninstallShortcut(const QString& path);

// Desktop and menu launchers and the label file type. Stops quietly when a menu folder cannot
// be made.
void InstallShortcuts();
// Removes what InstallShortcuts made; the menu folders only when empty.
void UninstallShortcuts();

// The shared-mime-info type of label files.
inline constexpr char kLabelMimeType[] = "application/x-qdk-label";

}  // namespace morvak
