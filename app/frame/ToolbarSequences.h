#pragma once
// The buttons of the main frame's four toolbars, left to right (0 is a separator), and the
// string-table texts and pictures of their commands.

#include <QString>
#include <cstdint>
#include <span>

namespace morvak {

inline constexpr int32_t kToolbarSeparator = 0;

std::span<const int32_t> MainToolbarSequence();
std::span<const int32_t> FontToolbarSequence();
std::span<const int32_t> ObjectToolbarSequence();
std::span<const int32_t> AlignToolbarSequence();
// Commands of the main (object) toolbar's picture table that the toolbar has no button for; the
// customisation lists them with that toolbar's buttons, so that a user can put them on a toolbar.
std::span<const int32_t> MainToolbarUnshown();
std::span<const int32_t> ObjectToolbarUnshown();

// The command's status-bar prompt and tooltip, "prompt\ntooltip"; empty for an unknown id.
QString CommandString(int32_t id);
// The resource id of the command's two-page button picture; 0 when it has none.
int32_t CommandImage(int32_t id);

}  // namespace morvak
