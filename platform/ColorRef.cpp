#include "platform/ColorRef.h"

QColor OpaqueColor(int32_t colorRef)
{
    const auto value = static_cast<uint32_t>(colorRef);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

int32_t ColorRefOf(const QColor& color)
{
    const QRgb rgb = color.rgb();
    return static_cast<int32_t>(static_cast<uint32_t>(qRed(rgb)) | static_cast<uint32_t>(qGreen(rgb)) << 8 |
                                static_cast<uint32_t>(qBlue(rgb)) << 16);
}
