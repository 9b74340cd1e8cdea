#pragma once
// The font dialog on a LOGFONTW. Sizes count at 96 pixels per inch whatever the screen, so that a
// height of -12 is always 9 pt and a font chosen on any monitor stores the same height.
//
//   box->setText(FontSizeText(font));          // "宋体(9pt)"
//   if (ChooseLogFont(font, this)) box->setText(FontSizeText(font));

#include <QFont>
#include <QString>

#include "platform/LOGFONTW.h"

class QWidget;

namespace morvak {

constexpr int kLogPixelsY = 96;

// "<face>(<n>pt)" with n = |lfHeight| × 72 / 96, rounded half away from zero.
QString FontSizeText(const LOGFONTW& lf);

// The font the dialog starts on: the face's installed family, the size in points at 96 dpi,
// weight, italic, underline and strike-out.
QFont DialogFont(const LOGFONTW& lf);

// base with what the user changed in the dialog, which opened on opened (DialogFont as the dialog
// matched it to the installed styles) and ended on chosen. A changed family replaces the face,
// a changed size sets lfHeight = -(points × 96 / 72), and weight, italic, underline and
// strike-out are taken when they changed. What the user left alone stays as in base, so that
// a face the dialog cannot show exactly (宋体 bold on a family with one style) survives OK.
LOGFONTW DialogLogFont(const QFont& chosen, const QFont& opened, const LOGFONTW& base);

// Runs the font dialog on a copy of lf; on OK lf takes the choice and the result is true, on
// cancel lf is left alone.
bool ChooseLogFont(LOGFONTW& lf, QWidget* parent);

}  // namespace morvak
