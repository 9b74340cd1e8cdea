/*
 * Builds the frame every object wizard shares and the controls several of them reuse. The
 * constructor picks the band, and exec() adds the button row once and refreshes the controls
 * before each modal loop. OnOK decides whether OK closes the dialog. Picture checks combine
 * otherPicturePixels, which the opener fills in, with the picture budget check.
 */
#include "designer/editors/WizardBase.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "designer/editors/CFloatEdit.h"
#include "designer/editors/DialogFactory.h"
#include "designer/editors/WizardBand.h"
#include "model/design/PicturePixels.h"
#include "model/file/PictureBudget.h"
#include "ui/ColorButton.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/HeaderBand.h"
#include "ui/Stepper.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// The outer layout has no margins or spacing, so the band sits flush against the dialog's top
// edge. The returned body layout has 11-pixel margins and takes all the stretch, so every widget a
// wizard adds goes below the band.
QVBoxLayout* AddBitmapBand(QWidget* dialog)
{
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new WizardBand(dialog));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(11, 11, 11, 11);
    outer->addLayout(body, 1);
    return body;
}

}  // namespace

WizardBase::WizardBase(const Design& design, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(design.caption);
    SetControlId(this, design.dialogId);
    // Either way body_ is the layout below the band, and Body() and exec() rely on it being set
    // here.
    body_ = design.band == Band::Bitmap ? AddBitmapBand(this) : HeaderBand::AddTo(this, design.title, design.subtitle);
    // With SetFixedSize the dialog always takes its layout's size hint, so it grows with the
    // controls added and cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

int WizardBase::exec()
{
    // The row is added on the first exec(), after the subclass constructor has filled Body(), so
    // OK/Cancel comes last; the flag keeps a second exec() from adding another row.
    if (!buttonsAdded_) {
        body_->addWidget(MakeOkCancelButtons(this));
        buttonsAdded_ = true;
    }
    // This runs on every exec(), so the controls show the public values as they are each time the
    // dialog opens.
    OnInitDialog();
    return QDialog::exec();
}

void WizardBase::accept()
{
    if (OnOK()) QDialog::accept();
}

DialogFactory& WizardBase::Dialogs() const
{
    // With no factory set, the standard one serves.
    return factory_ ? *factory_ : DialogFactory::Standard();
}

void WizardBase::Message(const QString& text)
{
    UserFeedback::Current().message(text, this);
}

bool WizardBase::PictureFits(const QImage& picture)
{
    // The new picture's pixel count is weighed together with otherPicturePixels; the message is
    // shown only on refusal.
    const PictureBudgetCheck check = CheckAddedPictures(otherPicturePixels, PicturePixels(picture));
    if (!check.Ok()) Message(check.AddingMessage());
    return check.Ok();
}

void WizardBase::Balloon(QWidget* control, const QString& text)
{
    control->setFocus();
    UserFeedback::Current().balloon(control, text);
}

ColorButton* WizardBase::MakeTextColorButton()
{
    return WithControlId(new ColorButton(this), kTextColorId);
}

ColorButton* WizardBase::MakeBackColorButton()
{
    auto* button = WithControlId(new ColorButton(this), kBackColorId);
    button->SetAutomatic(QStringLiteral("无"), -1);
    return button;
}

CFloatEdit* WizardBase::MakeHundredthsBox(int editId, int min, int max, Stepper* stepper)
{
    auto* box = WithControlId(new CFloatEdit(this), editId);
    box->SetScale(100);
    box->SetStep(10);
    box->SetRange(min, max);
    box->AttachStepper(stepper);
    return box;
}

Stepper* WizardBase::MakeStepper(int id, int stepLimit)
{
    auto* stepper = WithControlId(new Stepper(this), id);
    // The arrows' range is symmetric, so with the default stepLimit of 1000000 they step from
    // -1000000 to 1000000.
    stepper->SetRange(-stepLimit, stepLimit);
    return stepper;
}

void WizardBase::ShowHundredths(CFloatEdit* box, int value)
{
    // Clearing first means a value the box rejects leaves it empty, not holding the previous
    // value.
    box->clear();
    box->SetValue(value);
}

QGroupBox* WizardBase::RowGroup(const QString& title, std::initializer_list<QWidget*> widgets, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(group);
    bool first = true;
    for (QWidget* widget : widgets) {
        // Only the first widget gets stretch 1, so it takes the row's spare width and the rest
        // keep their size hints.
        row->addWidget(widget, first ? 1 : 0);
        first = false;
    }
    return group;
}

QPlainTextEdit* WizardBase::MultilineContentBox(QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setTabChangesFocus(true);
    box->setFixedHeight(64);
    return box;
}

}  // namespace morvak
