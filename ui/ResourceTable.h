#pragma once
// The program's pictures by numeric resource id. The table is the Qt resource file
// resources/toolkit.qrc: each picture sits at ":/res/<id>". Nothing is cached; callers load a
// picture on every paint.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

namespace morvak {

// ":/res/<id>".
QString ResourcePath(uint32_t id);
// The stored bytes; empty when there is no such resource.
QByteArray ResourceBytes(uint32_t id);
// The resource decoded by content (PNG, BMP, TIFF ...); null when missing or undecodable.
QImage LoadBitmapResource(uint32_t id);
// The PNG resource of that id, decoded; null when missing.
inline QImage LoadPngResource(uint32_t id)
{
    return LoadBitmapResource(id);
}
// A copy with alpha in which every pixel of colour key (alpha ignored) is fully transparent.
QImage WithTransparentKey(const QImage& image, QRgb key);

}  // namespace morvak
