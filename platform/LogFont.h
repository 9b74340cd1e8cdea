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
// The inverse: a positive lfHeight (a line height in 0.01 mm) becomes the negative em height in
// whole pixels at 96 pixels per inch of that face and style; other heights stay.
LOGFONTW WithEmHeight(const LOGFONTW& font);

// A point size (sign ignored, at most a million) as an em height in pixels at 96 pixels per inch,
// lfHeight = -MulDiv(|points|, 96, 72), as the font dialog keeps a size. WithLineHeight of the
// result is the line height a text of that size stores: 12 pt of Arial is 16 px, stored as 487.
LOGFONTW WithPointSize(const LOGFONTW& font, int32_t points);
// The whole point size a font shows: its em height in pixels at 96 pixels per inch (a line height
// converted through WithEmHeight first) × 72 / 96, rounded; 0 for lfHeight 0. The inverse of
// WithPointSize followed by WithLineHeight for every size up to the stored maximum.
int32_t PointSize(const LOGFONTW& font);
