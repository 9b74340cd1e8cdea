#pragma once
// The label library on disk, without widgets: a category is a folder below a library root, a
// label a ".vrl" file (any letter case) inside a category. Folders whose names begin with "." and
// symbolic links are neither listed nor followed. Paths are joined with "/" and compared exactly,
// by whole components. A name that is not UTF-8 is listed under its GB18030 reading, and its path
// keeps the name's bytes (platform/NativeFileName.h).

#include <QString>
#include <map>

namespace morvak {

class OpenLabelDocuments;

// The libraries below the data folder <data root>/Files.
inline constexpr const char* kUserLabelsFolder = "UserLabels";
inline constexpr const char* kSysLabelsFolder = "SysLabels";
// The texts of the two roots in every library tree.
QString UserLabelsRootText();  // "我的标签"
QString SysLabelsRootText();   // "预置标签"

// True when a sorts before b: each name goes through the ANSI code page (unmappable characters
// become "?") and the results are compared by the Chinese (pinyin) collation, with the letters of
// other scripts (Latin) before Chinese characters. The process locale is never changed.
bool AnsiCollateLess(const QString& a, const QString& b);

struct AnsiCollateOrder {
    bool operator()(const QString& a, const QString& b) const { return AnsiCollateLess(a, b); }
};
// Name → full path in name order; of two names that compare equal the first found stays.
using LibraryNameMap = std::map<QString, QString, AnsiCollateOrder>;

// The sub-folders of folder (names not beginning with "."); false when there are none.
bool FindSubFolders(const QString& folder, LibraryNameMap& folders);
// The labels of folder: name without ".vrl" → path; with a filter only names holding it (letter
// case counts). False when there are none.
bool FindLabelFiles(const QString& folder, LibraryNameMap& labels, const QString& filter);

// True when path is a folder afterwards: a folder (or a link to one) stays, a file or dangling
// link there is replaced by a new folder, a missing one is created (its parent must exist).
bool EnsureFolder(const QString& path);

// Deletes a file, or a folder with everything below it, first closing the open document of each
// file through documents (may be null). Links are deleted as links. Sub-folders beginning with "."
// are kept, so their parent stays and the result is false. Stops at the first failure with false.
bool DeleteLibraryFolder(const QString& path, OpenLabelDocuments* documents);

// Whether anything is at path, a dangling link too (the link is not followed).
bool LibraryEntryExists(const QString& path);

// folder + "/" + name.
QString JoinLibraryPath(const QString& folder, const QString& name);
// The last component of a path, and everything before its last "/".
QString LastPathComponent(const QString& path);
QString ParentPath(const QString& path);
// What a category field shows for folder: "我的标签" for the root itself, else the folder's name.
QString CategoryDisplayText(const QString& folder, const QString& rootFolder);
// Whether path is folder itself (orEqual) or lies below it, by whole components, letter case
// counting; ".." components are resolved first.
bool IsPathAtOrBelow(const QString& path, const QString& folder, bool orEqual = true);

// Whether a typed name may become a file or folder name in the library: not empty, none of
// \ / : * ? " < > | nor a control character, and not "." or "..".
bool IsValidLibraryName(const QString& name);

}  // namespace morvak
