#pragma once
// Registers the toolbar pictures (two-page TIFs by command image id) and the tooltip icon once per
// process.

namespace morvak {

void EnsureToolbarResources();

}  // namespace morvak
