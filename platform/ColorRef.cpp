#include "platform/ColorRef.h"

QColor OpaqueColor(int32_t colorRef)
{
    const auto value = static_cast<uint32_t>(colorRef);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}
