#pragma once
// The data fields a host hands the local designer, as JSON: an array whose strings are field names
// and whose objects give "name" and "desc" (both strings) as name and caption. Other elements, and
// fields without a name, are skipped.
//
//   ["FCode", {"name": "FName", "desc": "名称"}]

#include <QString>

#include "data/DataField.h"

namespace morvak {

// Replaces fields with those of text and returns 0; an empty text empties them. Text that is not
// JSON, or whose root is neither null nor an array, leaves fields as they were and returns -1.
int32_t ParseDataFields(const QString& text, DataFieldList& fields);

}  // namespace morvak
