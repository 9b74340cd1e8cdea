#pragma once
// A value from the properties window: a length in millimetres (float), an integer or colour
// (int32, or a colour as its unsigned 32-bit COLORREF), or a text.

#include <QString>
#include <cstdint>
#include <variant>

namespace morvak {

using PropertyValue = std::variant<float, int32_t, uint32_t, QString>;

}  // namespace morvak
