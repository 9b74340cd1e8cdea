#pragma once
// The data-field files of the field picker: one group per "<group>.json" in
// <data root>/Files/DataFields, each a UTF-8 JSON array of {"name": "...", "desc": "..."} objects.

#include <QString>
#include <string_view>

#include "data/DataFieldGroup.h"

namespace morvak {

class DataFieldFile {
public:
    // <data root>/Files/DataFields
    static QString Folder();

    // The fields of one file's text, in file order: objects whose "name" is a non-empty string and
    // whose "desc" is a string; other entries are skipped. A null root gives no fields; text that
    // does not parse, or whose root is neither an array nor null, gives false.
    static bool Parse(std::string_view text, DataFieldList& fields);

    // Appends a group per file of folder whose name ends in ".json" (in any case), in order of
    // file name, named by the file name without that ending. A file that cannot be read or gives
    // no field adds nothing; a missing folder (or a file in its place) adds nothing.
    static void LoadGroups(const QString& folder, DataFieldGroupList& groups);
};

}  // namespace morvak
