#pragma once
// A straight line from (x, y) to (x2, y2). Its handles are its two endpoints; it has no rotation
// of its own (angle is ignored): turning it turns its endpoints.

#include <memory>

#include "model/design/DElement.h"
#include "model/file/LineRecord.h"

namespace morvak {

class DLine : public DElement {
public:
    // Handle code of an endpoint; the hit's index says which: 0 the start, 1 the end.
    static constexpr int32_t kEndpointHandle = 8;

    explicit DLine(DPaper& paper);
    DLine(const DLine&) = default;  // keeps the id
    std::unique_ptr<DElement> Clone() const override { return std::make_unique<DLine>(*this); }
    bool SameAs(const DElement& other) const override { return SameFields(*this, other); }
    friend bool operator==(const DLine&, const DLine&) = default;

    // The line from start to end. While Shift is held the surface passes an end already made
    // horizontal or vertical.
    static std::unique_ptr<DLine> CreateAt(DPaper& paper, Point start, Point end);

    QString GetDisplayName() const override;
    // Each endpoint (px, py) becomes (label width − py, px), the label having turned already.
    void Rotate90() override;
    Rect GetBounds() const override;
    // The line becomes the diagonal from the top-left to the bottom-right corner.
    void SetBounds(const Rect& bounds) override;
    bool HitTest(Point point, HitResult& result, float zoom, bool begin) override;
    // Moves the grabbed endpoint by the drag's total; with Shift the line keeps its horizontal or
    // vertical course, whichever its extent favoured before the step.
    void ResizeByHandle(int32_t handle, int32_t index, int32_t row, int32_t stepDx, int32_t stepDy, int32_t totalDx,
                        int32_t totalDy, bool shift, const Rect& start) override;
    // Within three device pixels of the segment, the foot of the perpendicular strictly between
    // the endpoints; a zero-length line contains nothing.
    bool ContainsPoint(Point point, float scale) const override;
    void MoveBy(int32_t dx, int32_t dy) override;
    void Draw(QPainter& graphics, bool selected, bool hovered, float scale) const override;
    void DrawSelection(QPainter& graphics, const QPen& pen, const QBrush& brush, float scale) const override;

    LineRecord ToRecord() const;
    void FromRecord(const LineRecord& record);

    int32_t x2 = 0;  // end point
    int32_t y2 = 0;
    int32_t lineWidth = 20;  // 0.01 mm
    int32_t lineColor = 0;  // COLORREF 0x00BBGGRR
    int32_t lineStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot

private:
    DLine(DPaper& paper, Point start, Point end);
};

}  // namespace morvak
