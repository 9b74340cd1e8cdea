/*
 * Builds a FieldTypeMap from result columns, dropping those IsDataSetFieldType refuses. Because it
 * assigns by name, a later duplicate name overwrites an earlier one.
 */
#include "data/FieldTypeMap.h"

#include "data/AdoTypes.h"

namespace morvak {

FieldTypeMap CollectFieldTypes(const std::vector<DbColumn>& columns)
{
    FieldTypeMap fields;
    for (const DbColumn& column : columns) {
        if (IsDataSetFieldType(column.type)) fields[column.name] = column.type;
    }
    return fields;
}

}  // namespace morvak
