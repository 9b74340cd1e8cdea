#pragma once
// GDI+ font style bits and their source in a LOGFONTW.

#include "platform/LOGFONTW.h"

enum FontStyle : int {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8,
};

// Bold when lfWeight >= 700, plus italic, underline and strike-out when their bytes are not 0.
inline int FontStyleOf(const LOGFONTW& lf)
{
    return (lf.lfWeight >= 700 ? FontStyleBold : 0) | (lf.lfItalic ? FontStyleItalic : 0) |
           (lf.lfUnderline ? FontStyleUnderline : 0) | (lf.lfStrikeOut ? FontStyleStrikeout : 0);
}
