/*
 * Connects a LOGFONTW to the non-native QFontDialog at a fixed 96 pixels per inch. DialogFont
 * turns the stored height into points for the dialog's starting font, and ChooseLogFont records
 * that start as the dialog matched it. DialogLogFont then writes into the original only the
 * attributes that differ between start and end, and every other field keeps its stored value.
 */
#include "ui/LogFontDialog.h"

#include <QFontDialog>

#include "platform/LogFont.h"
#include "platform/Rounding.h"

namespace morvak {

namespace {

constexpr double kPointsPerInch = 72.0;

}  // namespace

QString FontSizeText(const LOGFONTW& lf)
{
    // |h| × 72 / 96 without negating INT32_MIN: the divisor takes the sign instead.
    const int32_t points = MulDiv(lf.lfHeight, 72, lf.lfHeight < 0 ? -kLogPixelsY : kLogPixelsY);
    return QStringLiteral("%1(%2pt)").arg(FaceName(lf)).arg(points);
}

QFont DialogFont(const LOGFONTW& lf)
{
    QFont font = LogFontToQFont(lf);
    const int pixels = font.pixelSize();
    // A 16-pixel font opens at 16 × 72 / 96 = 12 pt.
    font.setPointSizeF(pixels * kPointsPerInch / kLogPixelsY);
    font.setItalic(lf.lfItalic != 0);
    return font;
}

LOGFONTW DialogLogFont(const QFont& chosen, const QFont& opened, const LOGFONTW& base)
{
    LOGFONTW lf = base;
    const LOGFONTW picked = LogFontFromQFont(chosen);
    if (chosen.family().compare(opened.family(), Qt::CaseInsensitive) != 0) SetFaceName(lf, chosen.family());
    if (chosen.pointSizeF() != opened.pointSizeF() || chosen.pixelSize() != opened.pixelSize())
        lf.lfHeight = picked.lfHeight;
    if (chosen.weight() != opened.weight()) lf.lfWeight = picked.lfWeight;
    if (chosen.italic() != opened.italic()) lf.lfItalic = picked.lfItalic;
    if (chosen.underline() != opened.underline()) lf.lfUnderline = picked.lfUnderline;
    if (chosen.strikeOut() != opened.strikeOut()) lf.lfStrikeOut = picked.lfStrikeOut;
    return lf;
}

bool ChooseLogFont(LOGFONTW& lf, QWidget* parent)
{
    QFontDialog dialog(parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setWindowTitle(QStringLiteral("字体"));
    dialog.setCurrentFont(DialogFont(lf));
    // Read back after setCurrentFont because the dialog may match the font to installed styles;
    // comparing with the requested font would count that matching as a user change.
    const QFont opened = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted) return false;
    lf = DialogLogFont(dialog.currentFont(), opened, lf);
    return true;
}

}  // namespace morvak
