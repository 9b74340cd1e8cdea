#pragma once
// "一维码向导": creates or edits a 1-D barcode. The page holds the content (filtered for the
// symbology as it is typed), its data binding, colours, border and rotation; the symbology and its
// drawing options are edited in CBarcodeEditor. OK enforces the EAN/UPC content lengths and the
// even length of Code 128 C.
//
//   CBarcodeWizard wizard(1, &fields, paper.dpi);
//   wizard.binding.otherFieldValues = ...;
//   if (wizard.exec() == QDialog::Accepted) ... wizard.settings, wizard.binding ...

#include <QString>

#include "designer/editors/Barcode1DSettings.h"
#include "designer/editors/BarcodeWizardBase.h"

namespace morvak {

class CBarcodeEdit;
class DBarcode;

class CBarcodeWizard : public BarcodeWizardBase {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13251;
    static constexpr int kTypeButtonId = 13000;

    CBarcodeWizard(int localStore, const DataFieldList* dataFields, int dpi);
    // The element's values; the resolution of its paper.
    CBarcodeWizard(int localStore, const DataFieldList* dataFields, const DBarcode& element);

    // The message for a content of `length` characters, or empty when the length fits. Names
    // compare exactly.
    static QString LengthError(const QString& symbology, bool checkDigit, qsizetype length);

    int dpi;  // handed to the editor's preview
    Barcode1DSettings settings;

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void OnEditType();

    CBarcodeEdit* edit_;
};

}  // namespace morvak
