#pragma once
// "编辑二维码": QR Code, PDF 417 or Data Matrix with the module size on "基本" (CBarcode2DGeneral)
// and the QR Code version, mask and level on "细节" (CBarcode2DDetail), and a preview of a sample
// symbol. OK needs a symbology chosen in the tree.
//
//   CBarcode2DEditor editor(wizard.settings, &wizard);
//   if (editor.exec() == QDialog::Accepted) ... editor.values ...

#include "designer/editors/Barcode2DSettings.h"
#include "designer/editors/BarcodeEditorFrame.h"

namespace morvak {

class CBarcode2DDetail;
class CBarcode2DGeneral;

class CBarcode2DEditor : public BarcodeEditorFrame {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13378;
    static constexpr int kTabsId = 13263;
    static const QString kSampleText;

    CBarcode2DEditor(const Barcode2DSettings& settings, QWidget* parent);

    void accept() override;

    Barcode2DSettings values;

protected:
    QString& Symbology() override { return values.symbology; }
    void ApplyTypeRules() override;
    bool DrawSymbol(QPainterPath& path, Size& size) override;

private:
    CBarcode2DGeneral* general_;
    CBarcode2DDetail* detail_;
};

}  // namespace morvak
