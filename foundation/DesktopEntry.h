#pragma once
// Pieces of freedesktop desktop entries (.desktop files).

#include <QString>

namespace morvak {

// $XDG_DATA_HOME (default ~/.local/share).
QString UserDataHome();
// One argument of an Exec line: quoted when it holds a reserved character, with the
// characters the quotes reserve escaped; "%" doubled.
QString DesktopExecArg(const QString& arg);
// A value of a desktop entry: backslashes and line breaks escaped.
QString DesktopEntryValue(const QString& value);

}  // namespace morvak
