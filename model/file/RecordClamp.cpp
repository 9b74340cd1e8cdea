#include "model/file/RecordClamp.h"

#include "platform/LogFont.h"

namespace morvak {

int32_t StoredLineHeight(const LOGFONTW& font)
{
    return ClampFontLineHeight(WithLineHeight(font).lfHeight);
}

int32_t PointSizeLineHeight(const LOGFONTW& font, int32_t points)
{
    return StoredLineHeight(WithPointSize(font, points));
}

}  // namespace morvak
