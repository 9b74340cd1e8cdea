#pragma once
// "编辑条码": the 1-D symbology and its drawing options on the pages "基本" (CBarcodeGeneral),
// "文字" (CBarcodeText) and "选项" (CBarcodeCheck), with a preview of a sample symbol at the
// label's resolution. OK takes every value from the controls (no checks).
//
//   CBarcodeEditor editor(wizard.settings, wizard.dpi, &wizard);
//   if (editor.exec() == QDialog::Accepted) wizard.settings = editor.values;

#include "designer/editors/Barcode1DSettings.h"
#include "designer/editors/BarcodeEditorFrame.h"

namespace morvak {

class CBarcodeCheck;
class CBarcodeGeneral;
class CBarcodeText;

class CBarcodeEditor : public BarcodeEditorFrame {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13254;
    static constexpr int kTabsId = 13208;

    CBarcodeEditor(const Barcode1DSettings& settings, int dpi, QWidget* parent = nullptr);

    void accept() override;

    Barcode1DSettings values;
    int dpi;

protected:
    QString& Symbology() override { return values.symbology; }
    void ApplyTypeRules() override;
    bool DrawSymbol(QPainterPath& path, Size& size) override;

private:
    CBarcodeGeneral* general_;
    CBarcodeText* text_;
    CBarcodeCheck* check_;
};

}  // namespace morvak
