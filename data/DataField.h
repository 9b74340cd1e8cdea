#pragma once
// A data field offered by the field picker: its name and the caption shown beside it.

#include <QString>
#include <memory>
#include <vector>

namespace morvak {

struct DataField {
    QString name;
    QString caption;
};

using DataFieldList = std::vector<std::unique_ptr<DataField>>;

// Deletes every field of the list and leaves it empty.
inline void DeleteDataFields(DataFieldList& fields)
{
    fields.clear();
}

}  // namespace morvak
