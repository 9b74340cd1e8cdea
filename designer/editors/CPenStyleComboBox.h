#pragma once
// A drop-down list of line styles drawn as lines, not names: items 0 "实线" to 4 "双点虚线", each
// item's data its style (the label line styles of platform/GdiPen.h). The selected item is drawn
// on light blue; the text is never drawn.
//
//   auto* style = new CPenStyleComboBox(this);
//   style->AddLineStyles();
//   style->SelectStyle(element.lineStyle);     // out-of-range styles pick the nearest end
//   element.lineStyle = style->currentIndex(); // on OK

#include <QColor>
#include <QStringList>

#include "designer/editors/DrawnItemComboBox.h"

class QPainter;

namespace morvak {

class CPenStyleComboBox : public DrawnItemComboBox {
    Q_OBJECT
public:
    static constexpr int kItemWidth = 120;
    static constexpr int kItemHeight = 16;

    explicit CPenStyleComboBox(QWidget* parent = nullptr);

    // "实线", "虚线", "点线", "点虚线", "双点虚线": the styles 0 to 4 in order.
    static const QStringList& LineStyleNames();

    // Appends the five styles with their style as item data.
    void AddLineStyles();
    // Selects the item of style: beyond the last item the last, below 0 the first.
    void SelectStyle(int style);

    // One item in rect: filled with the selection colour or background, then two 1-px black lines
    // of the style from rect.left + 2 to rect.right - 2 (exclusive) at the middle row and the row
    // below it.
    static void DrawItem(QPainter& painter, const QRect& rect, int lineStyle, bool selected, const QColor& background);
    static QColor SelectionColor() { return QColor(180, 201, 233); }

protected:
    void DrawCurrent(QPainter& painter, const QRect& field, int data, bool selected,
                     const QColor& background) override;
};

}  // namespace morvak
