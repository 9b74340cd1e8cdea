#pragma once
// A toolbar colour button: the frame's 32-colour palette as a grid of swatches, eight to a row,
// above the colour button's own entries ("无" where it has one, "其他...").

#include <cstdint>
#include <span>

#include "ui/ColorButton.h"

namespace morvak {

class FrameColorButton : public ColorButton {
public:
    // palette: COLORREFs, first first.
    FrameColorButton(std::span<const int32_t> palette, QWidget* parent = nullptr);

    // The swatches' actions, in palette order (each grid button triggers its own).
    const QList<QAction*>& PaletteActions() const { return swatches_; }

private:
    QList<QAction*> swatches_;
};

// The frame's palette for its colour buttons: 32 COLORREFs.
std::span<const int32_t> FramePalette();

}  // namespace morvak
