#pragma once
// A toolbar colour button drawn with the program's picture: the picture (page 2 when disabled),
// a drop-down arrow at the right and a bar of the current colour below (an empty outline for
// none, -1). Clicking the button, or picking a colour from its menu, sends its command.
//
// The picture belongs to the main frame; without one the button draws as a ColorButton.

#include <cstdint>

#include "ui/ColorButton.h"

namespace morvak {

class CTIFBitmap;

class CMFCColorMenuButtonEx : public ColorButton {
    Q_OBJECT
public:
    CMFCColorMenuButtonEx(int32_t command, CTIFBitmap* image, QWidget* parent = nullptr);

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
