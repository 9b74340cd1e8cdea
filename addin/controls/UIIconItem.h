#pragma once
// The item control of picture grids: its picture stretched into a square.

#include <QImage>

#include "addin/controls/IconRecord.h"
#include "ui/UIControl.h"

namespace morvak {

class UIIconItem : public UIControl {
public:
    explicit UIIconItem(UIBaseManager* manager) : UIControl(manager) {}

    // With a record and a picture: the whole picture stretched into the square whose side is the
    // rectangle's height less 4, from (left + 2, top + 2). Otherwise nothing.
    void DrawContent(QPainter& dc, const Rect& rect) override;

    QImage image;                        // a share of the adapter's picture; may be null
    const IconRecord* record = nullptr;  // the adapter's; not owned
};

}  // namespace morvak
