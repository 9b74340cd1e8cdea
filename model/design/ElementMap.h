#pragma once
// The elements of one label as the design surface holds them: owned, keyed and ordered by id.

#include <cstdint>
#include <map>
#include <memory>

#include "model/design/DElement.h"

namespace morvak {

using ElementMap = std::map<int32_t, std::unique_ptr<DElement>>;

}  // namespace morvak
