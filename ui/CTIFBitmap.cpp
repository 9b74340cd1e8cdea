/*
 * Keeps a copy of the picture bytes in an in-memory buffer read by a QImageReader, and decodes one
 * frame at a time into frame_, which Draw and DrawPart paint. FromBytes is the only way in, and it
 * keeps a bitmap only when frame 0 decodes.
 */
#include "ui/CTIFBitmap.h"

#include "ui/ResourceTable.h"

namespace morvak {

// bytes_ is declared before stream_, so the buffer points at the member copy, which lives as long
// as the object.
CTIFBitmap::CTIFBitmap(const QByteArray& bytes) : bytes_(bytes), stream_(&bytes_)
{
    stream_.open(QIODevice::ReadOnly);
    reader_.setDevice(&stream_);
    reader_.setDecideFormatFromContent(true);
    reader_.setAutoTransform(false);
}

CTIFBitmap::~CTIFBitmap() = default;

std::unique_ptr<CTIFBitmap> CTIFBitmap::FromBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty()) return nullptr;
    std::unique_ptr<CTIFBitmap> bitmap(new CTIFBitmap(bytes));
    if (!bitmap->SelectFrame(0)) return nullptr;
    return bitmap;
}

bool CTIFBitmap::SelectFrame(int index)
{
    if (index < 0) return false;
    const int count = reader_.imageCount();
    // A count that is not positive means the total is unknown, so the index is tried anyway.
    if (count > 0 && index >= count) return false;
    QImage frame;
    if (reader_.jumpToImage(index)) {
        frame = reader_.read();
    } else {
        // Without random access: read again from the first frame.
        stream_.seek(0);
        // Detaching and reattaching the device resets the reader to frame 0. For example, index 2
        // reads frames 0, 1 and 2 and keeps the last.
        reader_.setDevice(nullptr);
        reader_.setDevice(&stream_);
        for (int i = 0; i <= index; ++i) {
            frame = reader_.read();
            if (frame.isNull()) break;
        }
    }
    if (frame.isNull()) return false;
    frame_ = std::move(frame);
    return true;
}

bool CTIFBitmap::Draw(QPainter& g, const RectF& destination) const
{
    if (frame_.isNull()) return false;
    g.drawImage(QRectF(destination.x, destination.y, destination.width, destination.height), frame_);
    return true;
}

bool CTIFBitmap::DrawPart(QPainter& g, const RectF& destination, float sourceWidth, float sourceHeight) const
{
    if (frame_.isNull()) return false;
    g.drawImage(QRectF(destination.x, destination.y, destination.width, destination.height), frame_,
                QRectF(0, 0, sourceWidth, sourceHeight));
    return true;
}

std::unique_ptr<CTIFBitmap> LoadTifResource(uint32_t id)
{
    return CTIFBitmap::FromBytes(ResourceBytes(id));
}

}  // namespace morvak
