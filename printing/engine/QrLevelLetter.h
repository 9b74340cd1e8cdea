#pragma once
// The letter the printer languages give a QR Code error correction level.

#include <cstdint>

namespace morvak {

// Levels 0 to 3 as 'L', 'M', 'Q' and 'H'; '\0' for any other value.
char QrLevelLetter(int32_t level);

}  // namespace morvak
