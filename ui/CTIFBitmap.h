#pragma once
// A multi-frame picture (TIFF pages, GIF frames) kept with its bytes so that frames decode on demand.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstdint>
#include <memory>

#include "platform/Geometry.h"

namespace morvak {

class CTIFBitmap {
public:
    // Null when the bytes hold no readable picture. Frame 0 is active.
    static std::unique_ptr<CTIFBitmap> FromBytes(const QByteArray& bytes);
    CTIFBitmap(const CTIFBitmap&) = delete;
    CTIFBitmap& operator=(const CTIFBitmap&) = delete;
    virtual ~CTIFBitmap();

    // Makes frame index (from 0) the active one; false when there is no such frame or it does not
    // decode, leaving the active frame as it was.
    bool SelectFrame(int index);
    // The active frame scaled into destination; false when there is no frame.
    bool Draw(QPainter& g, const RectF& destination) const;
    // The region (0, 0, sourceWidth, sourceHeight) of the active frame into destination.
    bool DrawPart(QPainter& g, const RectF& destination, float sourceWidth, float sourceHeight) const;

    const QImage& Frame() const { return frame_; }

private:
    explicit CTIFBitmap(const QByteArray& bytes);

    QByteArray bytes_;
    QBuffer stream_;
    QImageReader reader_;
    QImage frame_;
};

// The resource of that id (ResourceTable.h) as a multi-frame picture; null when missing or undecodable.
std::unique_ptr<CTIFBitmap> LoadTifResource(uint32_t id);

}  // namespace morvak
