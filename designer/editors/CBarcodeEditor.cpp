/*
 * Hosts the 1-D barcode editor: the type tree gets the first 18 registry names, with three pages
 * that edit values. DrawSymbol asks the registry for a sample text that fits the symbology and
 * check-digit flag, and draws it at the label's dpi. accept takes the tree's selection if there is
 * one, then collects all three pages without any check.
 */
#include "designer/editors/CBarcodeEditor.h"

#include "barcode/BarcodeRegistry.h"
#include "designer/editors/CBarcodeCheck.h"
#include "designer/editors/CBarcodeGeneral.h"
#include "designer/editors/CBarcodeText.h"
#include "foundation/TextConversion.h"

#include <QCheckBox>

namespace morvak {

CBarcodeEditor::CBarcodeEditor(const Barcode1DSettings& settings, int dpi, QWidget* parent)
    : BarcodeEditorFrame({kDialogId, QStringLiteral("编辑条码"), kTabsId, BarcodeTypeNames().mid(0, 18)}, parent),
      values(settings),
      dpi(dpi),
      general_(new CBarcodeGeneral(this)),
      text_(new CBarcodeText(this)),
      check_(new CBarcodeCheck(this))
{
    AddPage(QStringLiteral("基本"), general_);
    AddPage(QStringLiteral("文字"), text_);
    AddPage(QStringLiteral("选项"), check_);
    Start(values.symbology, values.printAsGraphics);
    // Unlike the 2-D editor, no ApplyTypeRules call here; the "基本" and "选项" pages already applied
    // their type rules in their constructors.
    UpdatePreview();
}

void CBarcodeEditor::ApplyTypeRules()
{
    general_->OnTypeChanged(values.symbology);
    text_->OnTypeChanged(values.symbology);
    check_->OnTypeChanged(values.symbology);
}

bool CBarcodeEditor::DrawSymbol(QPainterPath& path, Size& size)
{
    const QString sample = SampleBarcodeText(values.checkDigit, values.symbology);
    // barHeight in hundredths of a millimetre becomes dots (2540 per inch), with an int64 product
    // against overflow; e.g. 1500 at 203 dpi gives 304500 / 2540 = 119.88, rounded to 120.
    const auto barDots = static_cast<int32_t>(RoundHalfAway((int64_t{values.barHeight} * dpi) / 2540.0));
    // The stored font is passed only when customFont is set; otherwise the drawer gets null.
    return DrawBarcode1D(path, size, values.symbology, sample, values.moduleWidth, barDots, values.textAlign,
                         values.checkDigit, values.startStopInText, values.showText, values.textAbove,
                         values.wideRatio, values.customFont ? &values.font : nullptr);
}

void CBarcodeEditor::accept()
{
    const QString selected = SelectedType();
    // With nothing selected the previous symbology is kept, unlike the 2-D editor, which refuses
    // to close.
    if (!selected.isEmpty()) values.symbology = selected;
    values.printAsGraphics = graphics->isChecked();
    general_->Collect(values);
    text_->Collect(values);
    check_->Collect(values);
    QDialog::accept();
}

}  // namespace morvak
