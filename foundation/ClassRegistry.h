#pragma once
// Where component classes and spreadsheet add-ins are registered: ini files whose sections are
// key paths ("CLSID\{…}\ProgID") and whose "@" key is a key's default value. Classes are
// registered per user in $XDG_CONFIG_HOME/QDK/Classes.ini (default ~/.config/QDK) or for the
// machine in $QDK_SYSTEM_CONFIG/Classes.ini (default /etc/xdg/QDK); a per-user entry hides the
// machine's. Add-ins that the spreadsheet host loads are named in the per-user Addins.ini.

#include <QString>

namespace morvak {

// A key's default value in the registration files.
inline constexpr char kDefaultValueKey[] = "@";

// $XDG_CONFIG_HOME/QDK (default ~/.config/QDK).
QString UserConfigFolder();
// $QDK_SYSTEM_CONFIG (default /etc/xdg/QDK).
QString SystemConfigFolder();
// Classes.ini of the user or of the machine.
QString ClassesIniPath(bool perUser);
// The user's Addins.ini.
QString AddinsIniPath();

// The ProgID the registration names for a class identifier ("{…}", any case): the per-user
// file first, then the machine's. Empty when neither names one.
QString ProgIdOfClass(const QString& classId);

}  // namespace morvak
