#pragma once
// QPainter operations with GDI+ Graphics semantics: world transforms, render quality, exact fills.

#include <QBrush>
#include <QPainterPath>

#include "platform/GdiMatrix.h"
#include "platform/Geometry.h"

class QPainter;

// The painter's world transform as a GDI+ matrix.
GdiMatrix WorldTransform(const QPainter& painter);
// Composes m with the current world transform so that m applies first (GDI+ prepend order).
void PrependWorldTransform(QPainter& painter, const GdiMatrix& m);
// Replaces the world transform with m.
void SetWorldTransform(QPainter& painter, const GdiMatrix& m);
// Prepends a rotation by angle degrees (clockwise, y down) about center.
void RotateWorldAt(QPainter& painter, float angle, PointF center);

// Print rasters draw without antialiasing; the designer draws smoothly.
enum class RenderQuality { Print, Designer };
void SetRenderQuality(QPainter& painter, RenderQuality quality);

// Fills rect with no outline: without antialiasing an integer rectangle covers exactly its
// width × height pixels.
void FillRectangle(QPainter& painter, const QBrush& brush, const RectF& rect);
