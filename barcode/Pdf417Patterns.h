#pragma once
// PDF417 bar-space patterns of the 929 code words in the three clusters 0, 3 and 6.

#include <cstdint>

namespace morvak {

// [cluster index r mod 3][code word]: 17 modules, the first in bit 16; 1 = bar.
extern const uint32_t kPdf417Patterns[3][929];

}  // namespace morvak
