#pragma once
// The closed shapes (ellipse, box, diamond, triangle): a box of width × height at the anchor, an
// outline of a given width, colour and dash style, and an optional fill. They share one drawing
// scheme and differ in their outline, their body test and (the triangle) their handles.

#include <QPainterPath>
#include <cstdint>

#include "model/design/DElement.h"
#include "model/design/ElementDrawing.h"
#include "model/file/RecordClamp.h"

namespace morvak {

class DShape : public DElement {
public:
    friend bool operator==(const DShape&, const DShape&) = default;
    Rect GetBounds() const override;
    void SetBounds(const Rect& bounds) override;
    // Turned by angle about the top-left corner: fill, outline, then the highlight frame.
    void Draw(QPainter& graphics, bool selected, bool hovered, float scale) const override;

    int32_t width = 0;
    int32_t height = 0;
    int32_t lineWidth = 20;  // 0.01 mm
    int32_t lineColor = 0;   // COLORREF 0x00BBGGRR
    int32_t fillColor = -1;  // COLORREF; negative = no fill
    int32_t lineStyle = 0;   // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot

protected:
    DShape(DPaper& paper, ElementType type, int32_t width, int32_t height);
    // The box spanned by a drag from a to b, in either direction.
    DShape(DPaper& paper, ElementType type, Point a, Point b);

    // The outline in device pixels inside box.
    virtual QPainterPath Outline(const DeviceBox& box, float scale) const = 0;

    // The fields that every shape record shares with the shape.
    template <class Record>
    void CopyToRecord(Record& record) const
    {
        record.printable = printable ? 1 : 0;
        record.x = x;
        record.y = y;
        record.width = width;
        record.height = height;
        record.angle = angle;
        record.lineWidth = lineWidth;
        record.lineColor = lineColor;
        record.fillColor = fillColor;
        record.lineStyle = lineStyle;
    }
    template <class Record>
    void CopyFromRecord(const Record& record)
    {
        printable = record.printable != 0;
        x = ClampPosition(record.x);
        y = ClampPosition(record.y);
        width = ClampLength(record.width);
        height = ClampLength(record.height);
        angle = record.angle;
        lineWidth = ClampLength(record.lineWidth);
        lineColor = record.lineColor;
        fillColor = record.fillColor;
        lineStyle = record.lineStyle;
    }
};

}  // namespace morvak
