/*
 * Builds and drives the text page of the 1-D barcode editor, which writes into the editor's shared
 * values as the user clicks. The constructor builds the controls, shows the stored values and
 * enables what the symbology allows. Only then does it connect the handlers, so filling the lists
 * writes nothing back. Each handler updates editor_->values, re-runs OnTypeChanged where enabling
 * depends on the change, and asks the editor for a new preview. Collect reads the final state from
 * the controls alone.
 */
#include "designer/editors/CBarcodeText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "designer/editors/CBarcodeEditor.h"
#include "designer/editors/LinearTypeRules.h"
#include "platform/LogFont.h"
#include "ui/ControlId.h"

namespace morvak {

namespace {

// The size list holds 7 to 20, so a size's list index is the size minus 7; Show and ReadFont both
// rely on this offset.
constexpr int kSmallestSize = 7;
constexpr int kLargestSize = 20;
const QString kArial = QStringLiteral("Arial");

QRadioButton* Radio(const QString& text, int id, QButtonGroup* group, QWidget* parent)
{
    auto* radio = WithControlId(new QRadioButton(text, parent), id);
    group->addButton(radio);
    return radio;
}

}  // namespace

CBarcodeText::CBarcodeText(CBarcodeEditor* editor) : editor_(editor)
{
    SetControlId(this, kPageId);
    Build();
    Show(editor_->values);
    OnTypeChanged(editor_->values.symbology);

    connect(noText_, &QRadioButton::clicked, this, [this] { OnPosition(false, false); });
    connect(below_, &QRadioButton::clicked, this, [this] { OnPosition(true, false); });
    connect(above_, &QRadioButton::clicked, this, [this] { OnPosition(true, true); });
    // Alignment codes are 0 left, 1 centre, 2 right and 3 spread; Show, Collect and OnAlignment
    // use the same numbering.
    connect(left_, &QRadioButton::clicked, this, [this] { OnAlignment(0); });
    connect(centre_, &QRadioButton::clicked, this, [this] { OnAlignment(1); });
    connect(right_, &QRadioButton::clicked, this, [this] { OnAlignment(2); });
    connect(spread_, &QRadioButton::clicked, this, [this] { OnAlignment(3); });
    connect(customFont_, &QCheckBox::clicked, this, &CBarcodeText::OnCustomFont);
    connect(size_, &QComboBox::currentIndexChanged, this, &CBarcodeText::OnFontList);
    connect(style_, &QComboBox::currentIndexChanged, this, &CBarcodeText::OnFontList);
    connect(face_, &QComboBox::currentTextChanged, this, &CBarcodeText::OnFontList);
}

void CBarcodeText::Build()
{
    auto* layout = new QVBoxLayout(this);
    auto* position = new QGroupBox(QStringLiteral("文字"), this);
    auto* positionRow = new QHBoxLayout(position);
    auto* positions = new QButtonGroup(this);
    noText_ = Radio(QStringLiteral("没有文字(&N)"), kNoTextId, positions, position);
    below_ = Radio(QStringLiteral("条码下方(&B)"), kBelowId, positions, position);
    above_ = Radio(QStringLiteral("条码上方(&A)"), kAboveId, positions, position);
    for (QRadioButton* radio : {noText_, below_, above_}) positionRow->addWidget(radio);
    layout->addWidget(position);

    auto* align = new QGroupBox(QStringLiteral("对齐"), this);
    auto* alignGrid = new QGridLayout(align);
    auto* alignments = new QButtonGroup(this);
    centre_ = Radio(QStringLiteral("居中对齐(&C)"), kCentreId, alignments, align);
    spread_ = Radio(QStringLiteral("两端对齐(&B)"), kSpreadId, alignments, align);
    left_ = Radio(QStringLiteral("左对齐(&L)"), kLeftId, alignments, align);
    right_ = Radio(QStringLiteral("右对齐(&R)"), kRightId, alignments, align);
    alignGrid->addWidget(centre_, 0, 0);
    alignGrid->addWidget(spread_, 0, 1);
    alignGrid->addWidget(left_, 1, 0);
    alignGrid->addWidget(right_, 1, 1);
    layout->addWidget(align);

    auto* style = new QGroupBox(QStringLiteral("样式"), this);
    auto* form = new QFormLayout(style);
    customFont_ = WithControlId(new QCheckBox(QStringLiteral("自定义字体(&C)"), style), kCustomFontId);
    face_ = WithControlId(new QFontComboBox(style), kFaceId);
    face_->setFontFilters(QFontComboBox::AllFonts);
    face_->setWritingSystem(QFontDatabase::Any);
    size_ = WithControlId(new QComboBox(style), kSizeId);
    for (int size = kSmallestSize; size <= kLargestSize; ++size) size_->addItem(QString::number(size));
    style_ = WithControlId(new QComboBox(style), kStyleId);
    style_->addItems({QStringLiteral("常规"), QStringLiteral("倾斜"), QStringLiteral("粗体"), QStringLiteral("粗体 倾斜")});
    // The font lists start disabled; OnTypeChanged enables them only when the text and the custom
    // font are both on.
    for (QWidget* list : std::initializer_list<QWidget*>{face_, size_, style_}) list->setEnabled(false);
    form->addRow(customFont_);
    form->addRow(QStringLiteral("字体："), face_);
    form->addRow(QStringLiteral("大小："), size_);
    form->addRow(QStringLiteral("字形："), style_);
    layout->addWidget(style);
    layout->addStretch(1);
}

void CBarcodeText::Show(const Barcode1DSettings& values)
{
    if (values.customFont) {
        // A stored height is clamped into the list's range before the offset is taken: 12 gives
        // index 5, 3 gives index 0 and 30 gives index 13 (size 20).
        size_->setCurrentIndex(std::clamp<int>(values.font.lfHeight, kSmallestSize, kLargestSize) - kSmallestSize);
        face_->setCurrentText(FaceName(values.font));
        customFont_->setChecked(true);
        // Style index bit 0 is italic and bit 1 is bold, matching the list order; a weight of 401
        // or more counts as bold, so weight 700 with italic gives index 3.
        style_->setCurrentIndex((values.font.lfItalic ? 1 : 0) + (values.font.lfWeight >= 401 ? 2 : 0));
    } else {
        // Without a custom font the lists show the default that Collect writes: Arial, size 9
        // (index 2), regular.
        size_->setCurrentIndex(9 - kSmallestSize);
        face_->setCurrentText(kArial);
        style_->setCurrentIndex(0);
        customFont_->setChecked(false);
    }
    (values.showText ? (values.textAbove ? above_ : below_) : noText_)->setChecked(true);
    const int align = values.textAlign;
    (align == 0 ? left_ : align == 2 ? right_ : align == 3 ? spread_ : centre_)->setChecked(true);
}

void CBarcodeText::OnTypeChanged(const QString& symbology)
{
    const LinearTypeRules rules = LinearTypeRules::For(symbology);
    // With Positions None all three position buttons are disabled; the above button also needs
    // Positions All.
    const bool positions = rules.positions != LinearTypeRules::Positions::None;
    noText_->setEnabled(positions);
    below_->setEnabled(positions);
    above_->setEnabled(rules.positions == LinearTypeRules::Positions::All);
    // Alignment and the custom-font box follow the stored showText, so hiding the text greys them
    // out without changing their state.
    const bool alignment = rules.alignment && editor_->values.showText;
    for (QWidget* control : std::initializer_list<QWidget*>{centre_, spread_, left_, right_, customFont_}) {
        control->setEnabled(alignment);
    }
    const bool lists = alignment && editor_->values.customFont;
    for (QWidget* list : std::initializer_list<QWidget*>{face_, size_, style_}) list->setEnabled(lists);
}

void CBarcodeText::OnPosition(bool shown, bool above)
{
    Barcode1DSettings& values = editor_->values;
    // Nothing changes when the text stays hidden, whatever above says, or stays shown on the same
    // side; choosing no text keeps the previous textAbove.
    if (values.showText == shown && (!shown || values.textAbove == above)) return;
    values.showText = shown;
    if (shown) values.textAbove = above;
    // Enabling is re-run because the alignment and font controls depend on showText.
    OnTypeChanged(values.symbology);
    editor_->UpdatePreview();
}

void CBarcodeText::OnAlignment(int align)
{
    if (editor_->values.textAlign == align) return;
    editor_->values.textAlign = align;
    RedrawWhenShown();
}

void CBarcodeText::OnCustomFont()
{
    // Only the flag is stored; values.font keeps whatever OnFontList last wrote.
    editor_->values.customFont = customFont_->isChecked();
    OnTypeChanged(editor_->values.symbology);
    editor_->UpdatePreview();
}

void CBarcodeText::ReadFont(LOGFONTW& font) const
{
    const int style = style_->currentIndex();
    // A list with no selection (index -1) reads as weight 400, not italic, and size 9; an empty
    // face falls back to Arial.
    font.lfWeight = style >= 0 && (style & 2) ? 700 : 400;
    font.lfItalic = style >= 0 && (style & 1) ? 1 : 0;
    const int size = size_->currentIndex();
    font.lfHeight = size >= 0 ? kSmallestSize + size : 9;
    SetFaceName(font, face_->currentText().isEmpty() ? kArial : face_->currentText());
}

void CBarcodeText::OnFontList()
{
    // Starting from the stored font keeps the members ReadFont does not set, so the byte
    // comparison sees only changes made in the lists, and only such a change redraws.
    LOGFONTW font = editor_->values.font;
    ReadFont(font);
    if (std::memcmp(&font, &editor_->values.font, sizeof font) == 0) return;
    editor_->values.font = font;
    RedrawWhenShown();
}

void CBarcodeText::RedrawWhenShown()
{
    // A preview is requested only while the text is shown.
    if (editor_->values.showText) editor_->UpdatePreview();
}

void CBarcodeText::Collect(Barcode1DSettings& values) const
{
    values.showText = !noText_->isChecked();
    values.textAbove = !below_->isChecked();
    // A checked box that is disabled, because the symbology has no alignment or the text is
    // hidden, collects as no custom font.
    values.customFont = customFont_->isEnabled() && customFont_->isChecked();
    // The font is rebuilt from zero rather than kept, with weight 400 as the base; the default
    // case adds Arial at size 9.
    values.font = LOGFONTW{};
    values.font.lfWeight = 400;
    if (values.customFont) {
        ReadFont(values.font);
    } else {
        values.font.lfHeight = 9;
        SetFaceName(values.font, kArial);
    }
    // With none of left, right or spread checked the alignment is 1, centre.
    values.textAlign = left_->isChecked() ? 0 : right_->isChecked() ? 2 : spread_->isChecked() ? 3 : 1;
}

}  // namespace morvak
