#pragma once
// The item control of label lists: a picture with the record's number over its corner, the title
// and below it the subtitle; white text on the selected colour when selected.

#include <QImage>

#include "addin/controls/ListRecord.h"
#include "addin/controls/TextMeasurer.h"
#include "ui/UIControl.h"

namespace morvak {

class UIListItem : public UIControl {
public:
    explicit UIListItem(UIBaseManager* manager);

    // Only with a record: the ground (#0A246A selected, else #EDEDED), the picture stretched into
    // the square from (left + 2, top + 2) with the rectangle's height less 4 as side, the number in
    // white outlined in black at that corner, then title and subtitle cut at their rectangles.
    void DrawContent(QPainter& dc, const Rect& rect) override;
    // The title from x = left + height + 5, 2 below the top, at its measured size but no further
    // right than rect.
    Rect TitleRect(const Rect& rect) const;
    // Below the title with 5 pixels between them, from the same left.
    Rect SubtitleRect(const Rect& rect) const;

    bool selected = false;
    LOGFONTW titleFont;     // height 14, weight 700, "Arial"
    LOGFONTW subtitleFont;  // height 13, weight 400, "Arial"
    QImage picture;         // the adapter's
    const ListRecord* record = nullptr;
    const TextMeasurer* measurer = &TextMeasurer::Screen();
};

}  // namespace morvak
