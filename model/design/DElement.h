#pragma once
// Root of the editable objects of a label. Lengths are int32 in 0.01 mm from the label's top-left
// corner; `angle` turns the element clockwise in whole degrees about its anchor (x, y).
//
// Resize handles are numbered clockwise from the top-left corner: 0 top-left, 1 top middle,
// 2 top-right, 3 right middle, 4 bottom-right, 5 bottom middle, 6 bottom-left, 7 left middle.

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <typeinfo>

#include "model/design/DPaper.h"
#include "model/design/HitResult.h"
#include "model/file/RecordTypes.h"
#include "platform/Geometry.h"

namespace morvak {

class DElement {
public:
    virtual ~DElement() = default;

    int32_t GetId() const { return id; }

    // A copy of the same class with every field and the same id (undo snapshots). Pictures, icon
    // outlines and generated symbols stay shared; a grid's copy has no data rows.
    virtual std::unique_ptr<DElement> Clone() const = 0;
    // Clone() with another id (the duplicate command takes it from the paper's counter).
    std::unique_ptr<DElement> CloneWithId(int32_t newId) const;
    // Whether other is of the same class with every field equal but the paper it points to and
    // what it keeps from drawing, so that an undo snapshot may keep one copy for both. False for
    // a class that does not compare.
    virtual bool SameAs(const DElement& other) const;

    // Edges of the bounds that resize handles move, as bits.
    enum HandleEdge { kLeftEdge = 1, kTopEdge = 2, kRightEdge = 4, kBottomEdge = 8 };

    virtual void BeginResize(const Rect& bounds);
    virtual void EndResize(const Rect& bounds);
    // Fills a circle of the given radius around the centre with the brush, then outlines it with the pen.
    virtual void DrawHandleAt(QPainter& graphics, const QPen& pen, const QBrush& brush, int32_t centreX,
                              int32_t centreY, int32_t radius) const;
    virtual void DrawHandle(QPainter& graphics, const QPen& pen, const QBrush& brush, Point centre,
                            int32_t radius) const;
    virtual bool HasDataSource() const;
    virtual QString GetDisplayName() const;
    // Why the element cannot be drawn as designed (a code whose content its symbology refuses), for
    // the user; empty when it can.
    virtual QString Refusal() const { return {}; }
    // A quarter turn clockwise on the label, whose width is taken after the label itself turned.
    virtual void Rotate90();
    virtual Rect GetRotatedBounds() const;
    virtual Rect GetBounds() const;
    virtual void SetBounds(const Rect& bounds);
    // Finds the resize handle within three device pixels of the point; zoom is device pixels per
    // printer dot. On a hit fills result (starting the resize when begin is set).
    virtual bool HitTest(Point point, HitResult& result, float zoom, bool begin);
    // Follows a handle drag: step is the movement since the last call, total since the drag began,
    // start the bounds when it began.
    virtual void ResizeByHandle(int32_t handle, int32_t index, int32_t row, int32_t stepDx, int32_t stepDy,
                                int32_t totalDx, int32_t totalDy, bool shift, const Rect& start);
    // Whether the point lies on the body, edges included; scale is device pixels per 0.01 mm.
    virtual bool ContainsPoint(Point point, float scale) const;
    virtual void MoveBy(int32_t dx, int32_t dy);
    virtual void Draw(QPainter& graphics, bool selected, bool hovered, float scale) const;
    virtual void DrawSelection(QPainter& graphics, const QPen& pen, const QBrush& brush, float scale) const;
    // The translucent frame around a drawn rectangle (x, y, width, height in device pixels):
    // green when selected, else blue.
    virtual void DrawHighlightFrame(QPainter& graphics, const RectF& rect, bool selected) const;
    virtual void DrawHighlightRect(QPainter& graphics, int32_t x, int32_t y, int32_t width, int32_t height,
                                   bool selected) const;

    ElementType type;
    DPaper* paper;  // not owned
    int32_t id;
    int32_t selectionMark = 0;  // the design surface's selection number; 0 when not selected
    bool printable = true;
    int32_t angle = 0;
    int32_t x = 0;  // anchor: the top-left corner before rotation
    int32_t y = 0;

protected:
    // Radius of a selection handle, and how near a point hits a thin element, in device pixels.
    static constexpr int32_t kHandleRadius = 4;
    static constexpr float kHitPixels = 3.0f;

    // Takes the next id from the paper's counter.
    DElement(DPaper& paper, ElementType type);
    // Keeps the id (undo snapshots).
    DElement(const DElement&) = default;
    DElement& operator=(const DElement&) = default;

    // SameAs for a class T with a defaulted operator==.
    template <class T>
    static bool SameFields(const T& self, const DElement& other)
    {
        return typeid(self) == typeid(other) && self == static_cast<const T&>(other);
    }
    // The fields of this class: everything but the paper.
    friend bool operator==(const DElement& a, const DElement& b)
    {
        return a.type == b.type && a.id == b.id && a.selectionMark == b.selectionMark && a.printable == b.printable &&
               a.angle == b.angle && a.x == b.x && a.y == b.y;
    }

    // The edges that a resize handle carries, as a set of HandleEdge bits; none for other values.
    static int HandleEdges(int32_t handle);

    // A length in device pixels: length × scale in floats, rounded half away from zero.
    static int32_t ToDevice(int32_t length, float scale);
    // GetBounds() in device pixels, each side rounded on its own.
    Rect ScaledBounds(float scale) const;
    // Handle dots at the given points of `scaled`, turned by angle about its top-left corner.
    void DrawTurnedHandles(QPainter& graphics, const QPen& pen, const QBrush& brush, std::span<Point> points,
                           const Rect& scaled) const;
    // The point turned by -angle about the anchor, in floats.
    PointF TurnBack(Point point) const;
    // A vector turned by the given degrees about the origin, rounded to whole units.
    static Point TurnVector(Point v, int32_t degrees);
    // start with the sides that handle carries moved by d, never past the opposite side (at least
    // 1 unit wide and high).
    static Rect MoveHandleEdges(int32_t handle, Point d, const Rect& start);
    // Moves `moved` (resized from `start` in the unturned frame) so that the turned element keeps
    // its place on the label: its top-left corner follows the turned displacement.
    Rect KeepTurnedInPlace(const Rect& moved, const Rect& start) const;
};

}  // namespace morvak
