#pragma once
// The file of one local script function: "<data root>/Scripts/<GUID>.json", UTF-8 without a byte
// order mark, one JSON object with the strings "name", "desc" and "detail", written in the styled
// layout. Readers take any layout and ignore other members.

#include <QByteArray>
#include <QString>
#include <string_view>

#include "data/FuncInfo.h"

namespace morvak {

class FuncFile {
public:
    // <data root>/Scripts
    static QString Folder();

    // name, desc and detail of a file's text; false (info untouched) unless the text parses to an
    // object whose three members are strings.
    static bool Parse(std::string_view text, FuncInfo& info);

    // Appends a function per valid "*.json" file of folder (not folders), in directory order, its
    // id the file's full path. Unreadable and invalid files are skipped; a missing folder adds none.
    static void Load(const QString& folder, FuncInfoList& funcs);

    // The file's bytes for name, desc and detail.
    static QByteArray Bytes(const FuncInfo& info);

    // Writes the file at path (replaced only once complete); false when it cannot be written.
    static bool Write(const QString& path, const FuncInfo& info);

    // Makes folder a folder: kept when it is one, created when missing, and a file in its place
    // is removed first. False when that fails.
    static bool EnsureFolder(const QString& folder);
};

}  // namespace morvak
