#pragma once
// The room a table has on its label: the paper's length less a margin of 200 design units.

#include <algorithm>
#include <cstdint>

namespace morvak {

inline int32_t UsableTableLength(int32_t paperLength)
{
    return std::max<int32_t>(0, paperLength - 200);
}

}  // namespace morvak
