#pragma once
// One edit from the properties grid, copied out of the row: the element id (0 the paper), the row's
// display name and its new value. Font rows carry their font instead, lfHeight minus points.

#include <QString>
#include <cstdint>

#include "app/properties/PropertyRow.h"

namespace morvak {

struct PropertyChange {
    PropertyKind kind = PropertyKind::Text;
    int32_t elementId = 0;
    QString name;
    PropertyValue value;
    LOGFONTW font;
};

}  // namespace morvak
