#pragma once
// What the program's toolbar buttons draw besides their picture: the highlight of a hovered,
// pressed or checked button, the drop-down arrow, and a picture page at its own size. Nothing is
// antialiased.

#include <QPainter>
#include <QPoint>
#include <QRect>

class QToolButton;

namespace morvak {

class CTIFBitmap;

// A drop-down button is highlighted while hovered, pressed, checked or showing its menu.
bool IsMenuButtonHighlighted(const QToolButton& button);
// Fills the button with translucent 0x500A246A and outlines it in 0xFF0A246A.
void DrawButtonHighlight(QPainter& painter, const QRect& button);
// The highlight's pen: 1 pixel of 0xFF0A246A.
QPen ButtonHighlightPen();
// A black downward triangle (left, top), (left + 5, top), (left + 2, top + 3).
void DrawDropDownArrow(QPainter& painter, int left, int top);
// A black rightward triangle (left, top), (left + 3, top + 3), (left, top + 6).
void DrawSideArrow(QPainter& painter, int left, int top);
// Page 0 (normal) or 1 (disabled) of the picture at its own size with its top-left corner at `at`;
// false when the page is missing.
bool DrawPicturePage(QPainter& painter, CTIFBitmap& picture, int page, QPoint at);

}  // namespace morvak
