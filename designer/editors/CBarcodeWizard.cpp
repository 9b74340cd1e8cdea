/*
 * Edits a 1-D barcode on top of the shared wizard base, with a CBarcodeEdit as the content edit.
 * settings holds the symbology options that CBarcodeEditor changes. A successful OK copies the
 * content into binding only after the emptiness and length checks pass.
 */
#include "designer/editors/CBarcodeWizard.h"

#include <QPushButton>

#include "designer/editors/CBarcodeEdit.h"
#include "designer/editors/CBarcodeEditor.h"
#include "model/design/DBarcode.h"

namespace morvak {

CBarcodeWizard::CBarcodeWizard(int localStore, const DataFieldList* dataFields, int dpi)
    : BarcodeWizardBase({kDialogId, QStringLiteral("一维码向导"), QStringLiteral("条码对象"),
                         QStringLiteral("定义条码对象的内容和样式。"), QStringLiteral("前景颜色(&C)"), kTypeButtonId,
                         true},
                        new CBarcodeEdit, localStore, dataFields),
      dpi(dpi),
      edit_(static_cast<CBarcodeEdit*>(content_))
{
    connect(TypeButton(), &QPushButton::clicked, this, &CBarcodeWizard::OnEditType);
}

// The element's paper resolution goes to the delegated constructor before the symbology fields are
// copied into settings.
CBarcodeWizard::CBarcodeWizard(int localStore, const DataFieldList* dataFields, const DBarcode& element)
    : CBarcodeWizard(localStore, dataFields, element.paper->dpi)
{
    CopyCommon(element);
    settings.symbology = element.typeName;
    settings.printAsGraphics = element.printAsGraphic;
    settings.moduleWidth = element.moduleWidth;
    settings.barHeight = element.barHeight;
    settings.wideRatio = element.wideRatio;
    settings.showText = element.showText;
    settings.textAbove = element.textAbove;
    settings.customFont = element.customFont;
    settings.textAlign = element.textAlign;
    settings.font = element.font;
    settings.startStopInText = element.includeAsterisks;
    settings.checkDigit = element.checkDigit;
}

QString CBarcodeWizard::LengthError(const QString& symbology, bool checkDigit, qsizetype length)
{
    struct Rule {
        const char* name;
        int withCheck;
        int withoutCheck;
    };
    // Each entry gives the required length with and without the check digit: EAN 13 with
    // checkDigit needs 12 characters, so a length of 13 yields "[EAN 13]内容长度必须等于12".
    static constexpr Rule kRules[] = {{"EAN 8", 7, 8}, {"EAN 13", 12, 13}, {"UPC A", 11, 12}, {"UPC E", 7, 8}};
    for (const Rule& rule : kRules) {
        if (symbology != QLatin1String(rule.name)) continue;
        const int wanted = checkDigit ? rule.withCheck : rule.withoutCheck;
        if (length == wanted) return {};
        return QStringLiteral("[%1]内容长度必须等于%2").arg(symbology).arg(wanted);
    }
    // Reached only for names outside the table; Code 128 C rejects odd lengths such as 5 and
    // accepts any even one.
    if (symbology == QLatin1String("Code 128 C") && length % 2 != 0) {
        return QStringLiteral("[Code 128 C]内容长度必须为偶数");
    }
    return {};
}

void CBarcodeWizard::OnInitDialog()
{
    edit_->SetBarcodeType(settings.checkDigit, settings.symbology);
    edit_->setText(binding.content);
    InitCommon(settings.symbology);
}

void CBarcodeWizard::OnEditType()
{
    CBarcodeEditor editor(settings, dpi, this);
    // The editor works on a copy of settings; a cancel leaves settings and the content edit as
    // they were.
    if (editor.exec() != QDialog::Accepted) return;
    settings = editor.values;
    ShowSymbology(settings.symbology);
    edit_->SetBarcodeType(settings.checkDigit, settings.symbology);
}

bool CBarcodeWizard::OnOK()
{
    const QString text = edit_->text();
    // Checks run in order, empty content and then length; each failure shows a balloon on the edit
    // and keeps the dialog open.
    if (text.isEmpty()) {
        Balloon(edit_, QStringLiteral("内容不能为空"));
        return false;
    }
    const QString lengthError = LengthError(settings.symbology, settings.checkDigit, text.size());
    if (!lengthError.isEmpty()) {
        Balloon(edit_, lengthError);
        return false;
    }
    binding.content = text;
    return TakeCommon();
}

}  // namespace morvak
