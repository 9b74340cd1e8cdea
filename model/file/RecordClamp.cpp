#include "model/file/RecordClamp.h"

#include "platform/LogFont.h"

namespace morvak {

int32_t StoredLineHeight(const LOGFONTW& font)
{
    return ClampFontLineHeight(WithLineHeight(font).lfHeight);
}

}  // namespace morvak
