#pragma once
// Resource ids of the local designer's pictures (resources/toolkit.qrc): the backgrounds of its
// strips and panels, and the state pictures of every button, box and tool.

#include <cstdint>

namespace morvak::designerpictures {

inline constexpr uint32_t kToolbarBack = 16000;       // 250 × 38, nine-grid (14, 3, 28, 35)
inline constexpr uint32_t kStripBack = 16001;         // 100 × 15, nine-grid (0, 0, 18, 15)
inline constexpr uint32_t kTabBack = 16002;           // 35 × 35, nine-grid (2, 28, 33, 31)
inline constexpr uint32_t kColumnBack = 16003;        // 44 × 44, nine-grid (20, 20, 24, 24)
inline constexpr uint32_t kPaletteBack = 16004;       // 44 × 44, nine-grid (12, 12, 32, 32)
inline constexpr uint32_t kSearchHeaderBack = 16005;  // 20 × 18, nine-grid (5, 0, 15, 18)
inline constexpr uint32_t kArrangeBack = 16006;       // 27 × 55, nine-grid (0, 13, 27, 42)

struct ButtonPictures {
    uint32_t normal;
    uint32_t active;    // hovered, pressed or checked
    uint32_t disabled;
    uint32_t disabledChecked;  // check boxes only
};

// The pictures of a button or check box by its command id; the two column boxes are asked for as
// kLeftToggle and kRightToggle. All 0 for an id without pictures.
inline constexpr int32_t kLeftToggle = -1;
inline constexpr int32_t kRightToggle = -2;
ButtonPictures PicturesOf(int32_t id);

struct ToolPictures {
    uint32_t normal;
    uint32_t active;  // hovered or checked
    uint32_t disabled;
};

// The pictures of the tool palette's button at index (0 to 10).
ToolPictures ToolPicturesOf(int32_t index);

// Registers the pictures with the resource table; the designer calls it before it draws.
void LoadDesignerPictures();

}  // namespace morvak::designerpictures
