#pragma once
// A drop-down list of line widths drawn as black bars, not names: each item's data is its width in
// pixels and its bar is that many pixels high. The selected item is drawn on light blue; the text
// is never drawn.

#include <QColor>

#include "designer/editors/DrawnItemComboBox.h"

class QPainter;

namespace morvak {

class CPenWidthComboBox : public DrawnItemComboBox {
    Q_OBJECT
public:
    static constexpr int kItemWidth = 120;
    static constexpr int kItemHeight = 16;

    explicit CPenWidthComboBox(QWidget* parent = nullptr);

    // One item in rect: filled with the selection colour or background, then a black bar of
    // `width` rows from rect.left + 2 to rect.right - 2 (exclusive) whose top is the middle row
    // less width / 2.
    static void DrawItem(QPainter& painter, const QRect& rect, int width, bool selected, const QColor& background);
    static QColor SelectionColor() { return QColor(180, 201, 233); }

protected:
    void DrawCurrent(QPainter& painter, const QRect& field, int data, bool selected,
                     const QColor& background) override;
};

}  // namespace morvak
