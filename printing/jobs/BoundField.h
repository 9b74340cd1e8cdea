#pragma once
// The format that an element applies to its data field.

#include <QString>
#include <cstdint>

namespace morvak {

struct BoundField {
    uint8_t formatType = 0;  // FormatType: 0 template, 1 Lua script, 2 GS1 element list
    QString format;

    friend bool operator==(const BoundField&, const BoundField&) = default;
};

}  // namespace morvak
