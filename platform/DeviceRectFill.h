#pragma once
// Fills rectangles of device pixels with one solid colour through a painter: straight into the
// image's bytes when the painter draws on a QImage with nothing that could change the written pixel
// (no clip, full opacity, an opaque colour drawn over or a colour copied), else through fillRect
// with the world transform reset. Either way each pixel becomes what an aliased fillPath of the
// rectangles writes.

#include <QColor>
#include <QRect>
#include <array>
#include <span>
#include <vector>

#include "platform/RectBands.h"

class QImage;
class QPainter;

class DeviceRectFill {
public:
    DeviceRectFill(QPainter& painter, const QColor& color);

    // False when the device transform left after resetting the world transform is not a scale and
    // move, so device rectangles cannot be given to the painter.
    bool Possible() const { return image_ != nullptr || throughPainter_; }

    // The pixels the rectangles cover under rule; parts outside the device are left out.
    void Fill(std::span<const DeviceRect> rects, Qt::FillRule rule) const;

private:
    void FillImageBand(int top, int bottom, std::span<const PixelSpan> spans) const;
    QRect DeviceBounds() const;

    QPainter& painter_;
    QColor color_;
    QImage* image_ = nullptr;        // set when writing bytes
    std::array<uchar, 16> pixel_{};  // one pixel in the image's format
    int pixelSize_ = 0;
    bool throughPainter_ = false;
    mutable std::vector<uchar> ink_, mask_, was_;  // one row of a band
};
