#pragma once
// Registers the tooltip icon's resource once per process.

namespace morvak {

void EnsureTooltipResources();

}  // namespace morvak
