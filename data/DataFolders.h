#pragma once
// The folders of data sets ("DataSet", files <name>.json) and data links ("DataSource", files
// <name>.udl) under the data root: names to files and listing. Their files are written with
// SaveFileBytes (platform/SaveFileBytes.h).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace morvak {

constexpr const char* kDataSetSuffix = ".json";
constexpr const char* kDataLinkSuffix = ".udl";

// <data root>/DataSet and <data root>/DataSource, without a trailing "/".
QString DataSetFolder();
QString DataLinkFolder();

// Puts folder + "/" + name + suffix into path. A name that foundation's IsSafeFileName refuses
// (empty, "/", "\", "..", control characters) never becomes a file name: false, path empty.
bool DataFilePath(const QString& folder, const QString& name, const char* suffix, QString& path);

// The names of the folder's files ending in suffix (exact case), in the order the directory
// lists them: the file name without the suffix. Folders (and links to folders) are skipped, and
// so are names DataFilePath would refuse. A folder that is missing, or a file, lists nothing.
QStringList ListDataFileNames(const QString& folder, const char* suffix);
// The same files by their whole file names, the suffix matched with the given sensitivity.
QStringList ListDataFiles(const QString& folder, const char* suffix, Qt::CaseSensitivity sensitivity);

}  // namespace morvak
