/*
 * Hosts the 2-D barcode editor: the frame's type tree gets the registry names from position 18 on,
 * and two pages edit values. The frame is started with the symbology and the graphics flag, then
 * the type rules and a first preview are applied. DrawSymbol renders a fixed sample text with the
 * current module size and QR parameters. accept refuses to close until a symbology is selected,
 * then gathers the type, the graphics flag and the module factors.
 */
#include "designer/editors/CBarcode2DEditor.h"

#include <QCheckBox>

#include "barcode/BarcodeRegistry.h"
#include "designer/editors/CBarcode2DDetail.h"
#include "designer/editors/CBarcode2DGeneral.h"
#include "ui/UserFeedback.h"

namespace morvak {

const QString CBarcode2DEditor::kSampleText = QStringLiteral("https://www.example.com/qdk");

CBarcode2DEditor::CBarcode2DEditor(const Barcode2DSettings& settings, QWidget* parent)
    : BarcodeEditorFrame({kDialogId, QStringLiteral("编辑二维码"), kTabsId, BarcodeTypeNames().mid(18)}, parent),
      values(settings),
      general_(new CBarcode2DGeneral(this)),
      detail_(new CBarcode2DDetail(this))
{
    AddPage(QStringLiteral("基本"), general_);
    AddPage(QStringLiteral("细节"), detail_);
    Start(values.symbology, values.printAsGraphics);
    // Brings both pages' enabled states in line with the starting symbology before the first
    // preview is drawn.
    ApplyTypeRules();
    UpdatePreview();
}

void CBarcode2DEditor::ApplyTypeRules()
{
    general_->OnTypeChanged(values.symbology);
    detail_->OnTypeChanged(values.symbology);
}

bool CBarcode2DEditor::DrawSymbol(QPainterPath& path, Size& size)
{
    // Only PDF 417 uses its own module height; the other symbologies are drawn with the width in
    // both directions.
    const bool pdf417 = values.symbology.compare(QStringLiteral("PDF 417"), Qt::CaseInsensitive) == 0;
    return DrawBarcode2D(path, size, values.symbology, kSampleText, values.moduleWidth,
                         pdf417 ? values.moduleHeight : values.moduleWidth, values.qrLevel, values.qrVersion, 1,
                         values.qrMask);
}

void CBarcode2DEditor::accept()
{
    const QString selected = SelectedType();
    if (selected.isEmpty()) {
        UserFeedback::Current().message(QStringLiteral("请选择条码类型！"), this);
        return;
    }
    values.symbology = selected;
    values.printAsGraphics = graphics->isChecked();
    // The "细节" values were already stored as they were chosen, so only the "基本" spin boxes are
    // read here.
    general_->Collect(values);
    QDialog::accept();
}

}  // namespace morvak
