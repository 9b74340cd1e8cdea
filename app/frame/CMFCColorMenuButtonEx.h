#pragma once
// A toolbar colour button drawn with the program's picture: the picture (page 2 when disabled),
// a drop-down arrow at the right and a bar of the current colour below (an empty outline for
// none, -1). Its menu offers the palette's colours above the colour button's own entries.
// Clicking the button, or picking another colour from its menu, sends its command.
//
// The picture belongs to the main frame; without one the button draws as a ColorButton.

#include <cstdint>
#include <span>

#include "app/frame/FrameColorButton.h"

namespace morvak {

class CTIFBitmap;

class CMFCColorMenuButtonEx : public FrameColorButton {
    Q_OBJECT
public:
    CMFCColorMenuButtonEx(int32_t command, CTIFBitmap* image, std::span<const int32_t> palette,
                          QWidget* parent = nullptr);

    int32_t Command() const { return command_; }
    CTIFBitmap* Image() const { return image_; }

    // Draws a button of this rectangle: picture, arrow, highlight and the colour bar.
    static void Draw(QPainter& painter, const QRect& button, CTIFBitmap& image, int32_t colorRef, bool highlighted,
                     bool disabled);

    QSize sizeHint() const override;

signals:
    void commandSent(int32_t command);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t command_;
    CTIFBitmap* image_;
};

}  // namespace morvak
