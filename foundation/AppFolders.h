#pragma once
// The program's ini files under the data root, and file-system helpers.

#include <QString>

namespace morvak {

// Whether a name may become a file name in a folder of ours: not empty, and no "/", "\", ".."
// or control character.
bool IsSafeFileName(const QString& name);

// <data root>/QDKPro.ini
QString GetAppIniPath();
// <data root>/bind.ini
QString GetBindIniPath();
// Puts <data root>/Solution/<name>.ini into path and tells whether that file exists (a folder of
// that name does not count). A name that is empty, holds "/", "\", ".." or a control character
// is refused: false with path empty.
bool SolutionIniExists(const QString& name, QString& path);
// Puts <data root>/Files/Logs/<label id>.db (the label's print log) into path, creating the Logs
// folder when it is missing. False with path empty for a label id refused as above (nothing is
// created), or when Logs cannot be created or is no folder.
bool LogDatabasePath(const QString& labelId, QString& path);

// The label library's folders under <root>/Files, made where missing: UserLabels, SysLabels,
// SysFonts, UserImages and Logs. Both programs call it when they start on a data root. False when
// one of them cannot be made.
bool MakeLibraryFolders(const QString& root);

// True when the path names a folder (a link to a folder counts).
bool IsDirectory(const QString& path);
// Deletes a file, or a folder with everything in it. Sub-folders whose names begin with "." are
// kept, and then so is their parent (false). Symbolic links are removed as links; their targets
// stay. Stops at the first failure with false, leaving what was deleted deleted.
bool DeleteFolderTree(const QString& path);

// Moves or renames a file, folder or link (the link itself) to `to`, never replacing what is
// there: false when `to` exists, as a dangling link too, or the move fails. Atomic where the file
// system knows RENAME_NOREPLACE; elsewhere files are linked and unlinked, folders checked first.
bool MoveNoReplace(const QString& from, const QString& to);

// A name nothing in folder has yet (a dangling link counts as taken): name itself when free, else
// "stem (n).ext" with the smallest free n from 2 ("name (n)" when splitExtension is false or the
// name has no extension). Empty when name is empty, ".", ".." or holds "/", or no number up to
// 9999 is free.
QString UniqueEntryName(const QString& folder, const QString& name, bool splitExtension = true);

}  // namespace morvak
