#pragma once
// The "字体(F)" group of the text and word-art wizards: a read-only box (13205) showing the font as
// "<face>(<n>pt)" and "选择(S)..." (13206), which runs the font dialog on a copy of the font and
// takes the choice on OK. The group holds the font with an em height in pixels (negative); an
// element stores a line height in 0.01 mm, and FromElement/ToElement convert between the two so
// that a height round-trips.

#include <QGroupBox>

#include "platform/LOGFONTW.h"

class QLineEdit;
class QPushButton;

namespace morvak {

class WizardBase;

class FontGroup : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int kFontBoxId = 13205;
    static constexpr int kChooseId = 13206;

    explicit FontGroup(WizardBase* wizard);
    // The same group under another title and control ids.
    FontGroup(WizardBase* wizard, const QString& title, int boxId, int chooseId);

    // The font of a new text: 宋体, -12 (9 pt), weight 400.
    static LOGFONTW NewFont();
    // The element's font for the dialog: a positive line height becomes the em height in pixels
    // at 96 dpi of that face and style, as a negative height; other heights stay.
    static LOGFONTW FromElement(const LOGFONTW& stored);
    // The dialog's font for the element: a negative em height becomes the line height in 0.01 mm.
    static LOGFONTW ToElement(const LOGFONTW& chosen);
    // As ToElement, but an element's font the user left as FromElement gave it comes back as
    // stored, so that opening and confirming keeps its height exactly.
    static LOGFONTW ToElement(const LOGFONTW& chosen, const LOGFONTW& stored);

    void SetLogFont(const LOGFONTW& font);
    const LOGFONTW& LogFont() const { return font_; }

private:
    void OnChoose();

    WizardBase* wizard_;
    LOGFONTW font_;
    QLineEdit* box_;
    QPushButton* choose_;
};

}  // namespace morvak
