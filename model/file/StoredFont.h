#pragma once
// A LOGFONTW as a record field: the same 92 bytes, compared byte for byte (face-name units
// after the NUL included), so that records can default their equality.

#include <cstring>

#include "platform/LOGFONTW.h"

namespace morvak {

struct StoredFont : LOGFONTW {
    StoredFont() = default;
    StoredFont(const LOGFONTW& font) : LOGFONTW(font) {}  // NOLINT: implicit on purpose

    friend bool operator==(const StoredFont& a, const StoredFont& b)
    {
        return std::memcmp(static_cast<const LOGFONTW*>(&a), static_cast<const LOGFONTW*>(&b), sizeof(LOGFONTW)) == 0;
    }
};

}  // namespace morvak
