/*
 * Builds and runs the label paper wizard, working on a copy of a DPaper. Every millimetre value
 * goes through AddLength, which records a member pointer, its box and the range a label file
 * keeps, in lengths_. OnInitDialog and OnOK then walk that list in the same order to show and take
 * each value. Counts, rotation, pattern, colour, DPI and language are handled one by one. OnOK
 * refuses values outside the kept range and corner radii above half the width or height. Import
 * fills DPI and size from a chosen printer's defaults.
 */
#include "designer/editors/CPaperWizard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

#include "designer/editors/CDevModeDlg.h"
#include "designer/editors/CFloatEdit.h"
#include "designer/editors/PrinterDefaults.h"
#include "foundation/Guid.h"
#include "model/file/RecordClamp.h"
#include "ui/ColorButton.h"
#include "ui/ControlId.h"
#include "ui/Stepper.h"

namespace morvak {

namespace {

// Lengths are in hundredths of a millimetre, so 100000 is 1000 mm.
constexpr int kMaxLength = 100000;  // 1000 mm
// Offsets may run from -100.00 to 100.00 mm.
constexpr int kMaxOffset = 10000;
// Also caps DPI, which uses the same count box.
constexpr int kMaxPaperCount = 1000;
// White, with all three colour bytes at 0xFF.
constexpr int32_t kWhite = 0x00FFFFFF;
// Index to degrees; the order matches kRotationIds and the button ids in rotations_.
constexpr int kRotations[4] = {0, 90, 180, 270};

QGroupBox* Group(const QString& title, QWidget* parent)
{
    return new QGroupBox(title, parent);
}

}  // namespace

// The combo shows this order, and OnInitDialog matches the saved language against it by prefix.
const QStringList& CPaperWizard::Languages()
{
    static const QStringList languages{
        "ZPLII",           "PPLA",           "PPLB",           "PPLE",           "IPL",           "ESC",
        "CPCL",            "TSPL",           "CPCL-HM",        "CPCL-HM-A300S",  "CPCL-SP-T11/L21",
        "CPCL-ZICOX-CC3",  "CPCL-IZM-ID332", "CPCL-ZPRT",      "TSPL-SP-T11/L21", "TSPL-GP-3120TU",
        "TSPL-HP-HT300"};
    return languages;
}

// Builds with an empty DPaper and then overwrites fields; this works because OnInitDialog reads
// paper only when the dialog opens. 6500 hundredths gives a width of 65.00 mm.
CPaperWizard::CPaperWizard(int localStore) : CPaperWizard(localStore, DPaper{}, nullptr)
{
    paper.width = 6500;
    paper.height = 4500;
    paper.backgroundColor = kWhite;
    paper.language = QStringLiteral("ZPLII");
    // If no GUID can be made, the label id is left empty rather than partly filled.
    if (!NewGuidString(paper.labelId)) paper.labelId.clear();
}

// localStore is not used by this constructor.
CPaperWizard::CPaperWizard(int /*localStore*/, const DPaper& original, QWidget* owner)
    : WizardBase({kDialogId, QStringLiteral("标签设置向导"), Band::Painted, QStringLiteral("标签尺寸"),
                  QStringLiteral("设置标签版面尺寸。")},
                 owner),
      paper(original)
{
    BuildControls();
}

// The box with its arrows and "毫米".
QWidget* CPaperWizard::AddLength(int editId, int spinId, int32_t DPaper::*value, int min, int max)
{
    // The box limits (min, max) and the kept range stored in lengths_ are separate; only the kept
    // range is enforced on OK. A negative min marks an offset, which gets a symmetric position
    // range, while the others get 0 up to the record length.
    Stepper* stepper = MakeStepper(spinId);
    CFloatEdit* box = MakeHundredthsBox(editId, min, max, stepper);
    // What a label file keeps of the value: offsets are positions, the rest lengths.
    const int32_t kept = min < 0 ? kMaxRecordPosition : kMaxRecordLength;
    // Entries keep call order, which is the order OnInitDialog shows and OnOK takes them.
    lengths_.push_back({value, box, min < 0 ? -kept : 0, kept});
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);  // the arrows sit on their box
    layout->addWidget(box, 1);
    layout->addWidget(stepper);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("毫米"), row));
    return row;
}

// The count box and its arrows are one spin box, named by the edit.
QSpinBox* CPaperWizard::MakeCount(int editId)
{
    // Counts start at 1, so no row, column or DPI value below 1 can be entered.
    auto* spin = WithControlId(new QSpinBox(this), editId);
    spin->setRange(1, kMaxPaperCount);
    return spin;
}

void CPaperWizard::BuildControls()
{
    QWidget* width = AddLength(kWidthId, 14111, &DPaper::width, 0, kMaxLength);
    // lengths_.back() is the entry AddLength just pushed, so this picks up its box.
    width_ = lengths_.back().box;
    QWidget* height = AddLength(kHeightId, 14112, &DPaper::height, 0, kMaxLength);
    height_ = lengths_.back().box;
    columns_ = MakeCount(kColumnsId);
    rows_ = MakeCount(kRowsId);
    QWidget* columnGap = AddLength(kColumnGapId, 13238, &DPaper::columnGap, 0, kMaxLength);
    QWidget* rowGap = AddLength(kRowGapId, 13240, &DPaper::rowGap, 0, kMaxLength);

    auto* size = new QFormLayout;
    size->addRow(QStringLiteral("宽度(&W)"), width);
    size->addRow(QStringLiteral("高度(&H)"), height);
    size->addRow(QStringLiteral("列数(&C)"), columns_);
    size->addRow(QStringLiteral("行数(&R)"), rows_);
    size->addRow(QStringLiteral("列间距(&X)"), columnGap);
    size->addRow(QStringLiteral("行间距(&Y)"), rowGap);

    auto* margins = Group(QStringLiteral("边距(&M)"), this);
    auto* marginForm = new QFormLayout(margins);
    marginForm->addRow(QStringLiteral("上(&T)"), AddLength(kTopId, 13227, &DPaper::topMargin, 0, kMaxLength));
    marginForm->addRow(QStringLiteral("下(&B)"), AddLength(kBottomId, 13231, &DPaper::bottomMargin, 0, kMaxLength));
    marginForm->addRow(QStringLiteral("左(&L)"), AddLength(kLeftId, 13233, &DPaper::leftMargin, 0, kMaxLength));
    marginForm->addRow(QStringLiteral("右(&R)"), AddLength(kRightId, 13235, &DPaper::rightMargin, 0, kMaxLength));

    auto* offsets = Group(QStringLiteral("偏移(&O)"), this);
    auto* offsetForm = new QFormLayout(offsets);
    offsetForm->addRow(QStringLiteral("水平(&H)"),
                       AddLength(kHorizontalOffsetId, 13242, &DPaper::horizontalOffset, -kMaxOffset, kMaxOffset));
    offsetForm->addRow(QStringLiteral("垂直(&V)"),
                       AddLength(kVerticalOffsetId, 13244, &DPaper::verticalOffset, -kMaxOffset, kMaxOffset));

    auto* pictures = Group(QStringLiteral("背景图(&I)"), this);
    auto* pictureRow = new QHBoxLayout(pictures);
    patterns_ = new QButtonGroup(this);
    const QString patternNames[4] = {QStringLiteral("无"), QStringLiteral("箱纹"), QStringLiteral("布纹"),
                                     QStringLiteral("墙纹")};
    // Each button id is the pattern index, so checkedId maps straight to backgroundPattern.
    for (int i = 0; i < 4; ++i) {
        auto* radio = WithControlId(new QRadioButton(patternNames[i], pictures), kPatternIds[i]);
        patterns_->addButton(radio, i);
        pictureRow->addWidget(radio);
    }

    auto* colour = Group(QStringLiteral("背景色(&C)"), this);
    color_ = MakeTextColorButton();
    color_->SetAutomatic(QStringLiteral("默认"), kWhite);
    (new QHBoxLayout(colour))->addWidget(color_);

    auto* corner = Group(QStringLiteral("圆角半径(&R)"), this);
    (new QHBoxLayout(corner))->addWidget(AddLength(kRadiusId, 14053, &DPaper::cornerRadius, 0, kMaxLength));
    radius_ = lengths_.back().box;

    auto* rotation = Group(QStringLiteral("旋转(&R)"), this);
    auto* rotationRow = new QHBoxLayout(rotation);
    rotations_ = new QButtonGroup(this);
    // Button ids 0 to 3 index kRotations in OnOK.
    for (int i = 0; i < 4; ++i) {
        auto* radio =
            WithControlId(new QRadioButton(QStringLiteral("%1°").arg(kRotations[i]), rotation), kRotationIds[i]);
        rotations_->addButton(radio, i);
        rotationRow->addWidget(radio);
    }

    auto* printer = Group(QStringLiteral("打印机(&P)"), this);
    auto* printerForm = new QFormLayout(printer);
    dpi_ = MakeCount(kDpiId);
    language_ = WithControlId(new QComboBox(printer), kLanguageId);
    auto* import = WithControlId(new QPushButton(QStringLiteral("导入打印机参数"), printer), kImportId);
    import->setAutoDefault(false);
    printerForm->addRow(QStringLiteral("DPI："), dpi_);
    printerForm->addRow(QStringLiteral("语言："), language_);
    printerForm->addRow(import);
    connect(import, &QPushButton::clicked, this, &CPaperWizard::OnImport);

    // The size form spans rows 0 and 1 of column 0, beside the margins and offsets.
    auto* grid = new QGridLayout;
    grid->addLayout(size, 0, 0, 2, 1);
    grid->addWidget(margins, 0, 1);
    grid->addWidget(offsets, 1, 1);
    grid->addWidget(pictures, 2, 0);
    grid->addWidget(colour, 2, 1);
    grid->addWidget(corner, 3, 0);
    grid->addWidget(rotation, 3, 1);
    grid->addWidget(printer, 4, 0, 1, 2);
    Body()->addLayout(grid);
}

void CPaperWizard::OnInitDialog()
{
    // Each box shows the paper member its entry points to.
    for (const Length& length : lengths_) ShowHundredths(length.box, paper.*length.value);
    // An angle not in kRotations falls back to index 0; for example, 90 selects index 1, while 45
    // shows 0°.
    int rotation = 0;
    for (int i = 0; i < 4; ++i) {
        if (paper.rotation == kRotations[i]) rotation = i;
    }
    rotations_->button(rotation)->setChecked(true);
    // A pattern out of range checks no radio, and OnOK then stores 0.
    if (paper.backgroundPattern >= 0 && paper.backgroundPattern < 4) {
        patterns_->button(paper.backgroundPattern)->setChecked(true);
    }
    columns_->setValue(paper.columns);
    rows_->setValue(paper.rows);
    dpi_->setValue(paper.dpi);
    color_->SetColor(paper.backgroundColor);

    // Cleared first so that reopening the dialog does not duplicate the list.
    language_->clear();
    language_->addItems(Languages());
    int selected = 0;
    if (!paper.language.isEmpty()) {
        for (int i = 0; i < language_->count(); ++i) {
            // Case-insensitive prefix match, first hit wins. For example, "cpcl" selects "CPCL" at
            // index 6 before "CPCL-HM"; an unknown or empty language selects index 0, "ZPLII".
            if (language_->itemText(i).startsWith(paper.language, Qt::CaseInsensitive)) {
                selected = i;
                break;
            }
        }
    }
    language_->setCurrentIndex(selected);
}

bool CPaperWizard::OnOK()
{
    // Values are written to paper as they pass, so a refusal leaves the earlier lengths already
    // updated.
    for (const Length& length : lengths_) {
        const int32_t value = length.box->GetValue();
        if (value < length.keptMin || value > length.keptMax) {
            Balloon(length.box, QStringLiteral("请输入 %1 至 %2 毫米之间的值")
                                    .arg(length.box->ValueText(length.keptMin), length.box->ValueText(length.keptMax)));
            return false;
        }
        paper.*length.value = value;
    }
    paper.rows = rows_->value();
    paper.columns = columns_->value();
    paper.dpi = dpi_->value();
    paper.backgroundColor = color_->GetColor();
    // checkedId is -1 when no radio is checked; the max turns that into index 0, 0°.
    paper.rotation = kRotations[std::max(0, rotations_->checkedId())];
    // Integer halving: a width of 6500 allows a radius up to 3250, and 6501 allows the same 3250.
    if (paper.width / 2 < paper.cornerRadius) {
        Balloon(radius_, QStringLiteral("圆角半径不能超过宽度的1/2"));
        return false;
    }
    if (paper.height / 2 < paper.cornerRadius) {
        Balloon(radius_, QStringLiteral("圆角半径不能超过高度的1/2"));
        return false;
    }
    // The combo is not made editable here, so the text is one of Languages().
    paper.language = language_->currentText();
    // -1 for no checked pattern becomes 0, "无".
    paper.backgroundPattern = std::max(0, patterns_->checkedId());
    return true;
}

void CPaperWizard::OnImport()
{
    // printerSource_ may be null, in which case the chooser is given null.
    CDevModeDlg chooser(printerSource_);
    if (chooser.exec() != QDialog::Accepted) return;
    const ImportedPaper imported = ImportPrinterDefaults(chooser.defaults);
    // Each imported value is applied only when present, so a partial import keeps the other boxes
    // unchanged.
    if (imported.dpi) dpi_->setValue(*imported.dpi);
    // A size beyond the box's range is refused by the box and leaves its value.
    if (imported.width) width_->SetValue(*imported.width);
    if (imported.height) height_->SetValue(*imported.height);
}

}  // namespace morvak
