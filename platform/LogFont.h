#pragma once
// LOGFONTW to QFont and back, and the face-name field.

#include <QFont>
#include <QString>
#include <QStringList>

#include "platform/LOGFONTW.h"

// The face name up to its first NUL (at most 32 units).
QString FaceName(const LOGFONTW& lf);
// Stores a face name, cut to 31 units, NUL-filled.
void SetFaceName(LOGFONTW& lf, const QString& face);

// Windows meaning of lfHeight: below 0 the em height in pixels, above 0 the cell height (ascent +
// descent) in pixels, 0 the default size. The face is resolved through the alias table (unknown
// faces give the fallback family); weight, italic, underline and strike-out are kept.
QFont LogFontToQFont(const LOGFONTW& lf);
// lfHeight = -(em height in pixels; a point size counts at 96 dpi), face = the first family,
// weight, italic, underline and strike-out; every other member 0.
LOGFONTW LogFontFromQFont(const QFont& font);

// A font whose lfHeight is a line height in 0.01 mm. A negative lfHeight (an em height in pixels,
// as old files keep it) becomes the line height of that em size at 96 pixels per inch, in 0.01 mm.
// Both label models take stored fonts through this.
LOGFONTW WithLineHeight(const LOGFONTW& font);
