#pragma once
// The well-formed UTF-8 sequence at the start of some bytes: no overlong forms, no encoded
// surrogates, nothing above U+10FFFF.

#include <cstdint>

namespace morvak {

// Length of the well-formed UTF-8 sequence at bytes[0..available), 0 when it is not one.
inline int Utf8SequenceLength(const uint8_t* bytes, int64_t available)
{
    const auto inRange = [](uint8_t byte, uint8_t low, uint8_t high) { return byte >= low && byte <= high; };
    const uint8_t lead = bytes[0];
    int length = 0;
    uint8_t secondLow = 0x80, secondHigh = 0xBF;
    if (lead < 0x80) return 1;
    if (inRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;  // no encoded surrogates
    } else if (inRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (available < length || !inRange(bytes[1], secondLow, secondHigh)) return 0;
    for (int i = 2; i < length; ++i) {
        if (!inRange(bytes[i], 0x80, 0xBF)) return 0;
    }
    return length;
}

}  // namespace morvak
