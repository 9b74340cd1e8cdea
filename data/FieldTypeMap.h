#pragma once
// A data set's field list: column name → ADO type code, one entry per name.

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "data/DbTypes.h"

namespace morvak {

using FieldTypeMap = std::map<QString, int32_t>;

// The field list of a query's result columns: only columns whose type IsDataSetFieldType; of two
// columns with one name the later one's type counts.
FieldTypeMap CollectFieldTypes(const std::vector<DbColumn>& columns);

}  // namespace morvak
