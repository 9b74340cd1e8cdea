#pragma once
// Character values and tests that the text code shares.

namespace morvak {

// U+FFFD, what stands for a unit or sequence that is not valid text.
inline constexpr char16_t kReplacementCharacter = 0xFFFD;

// '0' to '9' only, whatever the width of the unit (a byte, a UTF-16 unit, a code point).
constexpr bool IsAsciiDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

}  // namespace morvak
