#pragma once
// A drop-down list whose closed face shows the current item as a drawing instead of its text: the
// frame and arrow come from the style, the edit field from DrawCurrent with the item's data.

#include <QColor>
#include <QComboBox>

class QPainter;

namespace morvak {

class DrawnItemComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    // Draws the current item (its data as an int) into the edit field.
    virtual void DrawCurrent(QPainter& painter, const QRect& field, int data, bool selected,
                             const QColor& background) = 0;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace morvak
