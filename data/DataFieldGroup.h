#pragma once
// A named group of data fields: one tab of the field picker (one data-field file, the label's own
// fields, or the online service's list).

#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "data/DataField.h"

namespace morvak {

struct DataFieldGroup {
    explicit DataFieldGroup(QString groupName = QString()) : name(std::move(groupName)) {}

    QString name;
    DataFieldList fields;  // owned
};

using DataFieldGroupList = std::vector<std::unique_ptr<DataFieldGroup>>;

// Deletes the group's fields, then the group.
inline void DeleteDataFieldGroup(std::unique_ptr<DataFieldGroup> group)
{
    if (group) DeleteDataFields(group->fields);
}

// Deletes every group of the list and leaves it empty.
inline void ClearDataFieldGroups(DataFieldGroupList& groups)
{
    for (std::unique_ptr<DataFieldGroup>& group : groups) DeleteDataFieldGroup(std::move(group));
    groups.clear();
}

}  // namespace morvak
