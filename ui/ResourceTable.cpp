#include "ui/ResourceTable.h"

#include <QFile>

#include "platform/BitmapCodec.h"

// Q_INIT_RESOURCE declares its function in the enclosing namespace, so it runs from here. The call
// also keeps the resource object in the link of a static library.
static void RegisterToolkitResources()
{
    Q_INIT_RESOURCE(toolkit);
}

namespace morvak {

QString ResourcePath(uint32_t id)
{
    return QStringLiteral(":/res/") + QString::number(id);
}

QByteArray ResourceBytes(uint32_t id)
{
    static const bool registered = (RegisterToolkitResources(), true);
    (void)registered;
    QFile file(ResourcePath(id));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QImage LoadBitmapResource(uint32_t id)
{
    const QByteArray bytes = ResourceBytes(id);
    return DecodeImage(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
}

QImage WithTransparentKey(const QImage& image, QRgb key)
{
    if (image.isNull()) return image;
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
    }
    return keyed;
}

}  // namespace morvak
