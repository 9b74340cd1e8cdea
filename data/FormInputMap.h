#pragma once
// The editable fields of one data row of one print item, by field name. Names are ordered by their
// UTF-16 code units, the order in which the forms list them.

#include <QString>
#include <cstdint>
#include <map>

#include "data/FormInputEntry.h"

namespace morvak {

class FormInputMap {
public:
    virtual ~FormInputMap() = default;

    void Clear() { entries.clear(); }

    int32_t itemIndex = -1;  // the print item; -1 names none
    int32_t row = 0;         // the data row inside the item: 0 for an item of one record
    std::map<QString, FormInputEntry> entries;
};

}  // namespace morvak
