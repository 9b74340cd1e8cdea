/*
 * Builds the font group box and converts fonts between an element's stored line height and the
 * dialog's em height. The group keeps its own copy in font_, shown as text in a disabled read-only
 * box. OnChoose runs the wizard's font dialog on a copy, so a cancelled choice leaves font_
 * unchanged.
 */
#include "designer/editors/FontGroup.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

#include "designer/editors/DialogFactory.h"
#include "designer/editors/WizardBase.h"
#include "platform/LogFont.h"
#include "ui/ControlId.h"
#include "ui/LogFontDialog.h"

namespace morvak {

// Delegates with the default title and the ids 13205 and 13206.
FontGroup::FontGroup(WizardBase* wizard) : FontGroup(wizard, QStringLiteral("字体(&F)"), kFontBoxId, kChooseId) {}

FontGroup::FontGroup(WizardBase* wizard, const QString& title, int boxId, int chooseId)
    : QGroupBox(title, wizard),
      wizard_(wizard),
      font_(NewFont()),
      box_(WithControlId(new QLineEdit(this), boxId)),
      choose_(WithControlId(new QPushButton(QStringLiteral("选择(&S)..."), this), chooseId))
{
    box_->setReadOnly(true);
    box_->setEnabled(false);
    // With autoDefault off, the button does not become the wizard's default button when it has
    // focus.
    choose_->setAutoDefault(false);
    auto* row = new QHBoxLayout(this);
    row->addWidget(box_, 1);
    row->addWidget(choose_);
    connect(choose_, &QPushButton::clicked, this, &FontGroup::OnChoose);
    // Shows the initial font's text in the box.
    SetLogFont(font_);
}

LOGFONTW FontGroup::NewFont()
{
    LOGFONTW font;
    // A negative height is an em height in pixels.
    font.lfHeight = -12;
    font.lfWeight = 400;
    SetFaceName(font, QStringLiteral("宋体"));
    return font;
}

LOGFONTW FontGroup::FromElement(const LOGFONTW& stored)
{
    return WithEmHeight(stored);
}

LOGFONTW FontGroup::ToElement(const LOGFONTW& chosen)
{
    return WithLineHeight(chosen);
}

LOGFONTW FontGroup::ToElement(const LOGFONTW& chosen, const LOGFONTW& stored)
{
    const LOGFONTW shown = FromElement(stored);
    // The fonts are compared byte for byte. If any field differs from what FromElement gave, the
    // chosen font is converted afresh; otherwise the stored font comes back untouched.
    return std::memcmp(&shown, &chosen, sizeof(LOGFONTW)) == 0 ? stored : ToElement(chosen);
}

void FontGroup::SetLogFont(const LOGFONTW& font)
{
    font_ = font;
    box_->setText(FontSizeText(font_));
}

void FontGroup::OnChoose()
{
    LOGFONTW chosen = font_;
    if (!wizard_->Dialogs().ChooseFont(chosen, wizard_)) return;
    font_ = chosen;
    // A chosen font whose height is not negative leaves the box empty, though font_ still takes
    // it.
    box_->setText(chosen.lfHeight < 0 ? FontSizeText(chosen) : QString());
}

}  // namespace morvak
