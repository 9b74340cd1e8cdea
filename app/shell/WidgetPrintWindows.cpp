#include "app/shell/WidgetPrintWindows.h"

#include "app/shell/CQDKClientApp.h"
#include "printing/jobs/dialogs/CPrintWizard.h"
#include "printing/jobs/dialogs/CQDKPreviewPro.h"

namespace morvak {

void WidgetPrintWindows::RunPreview(int32_t mode, const PrintRequest& request)
{
    CQDKPreviewPro window(mode, request, nullptr);
    window.exec();
}

bool WidgetPrintWindows::RunPrintWizard(UIBaseCanvas& canvas, const PrintWizardArgs& args)
{
    CPrintWizard wizard(&canvas, args.title);
    wizard.quantity = args.copies;
    wizard.restrictFlag = args.restrictFlag;
    return wizard.exec() == QDialog::Accepted;
}

int32_t WidgetPrintWindows::QuickEntry(int32_t window, const QString& labelPath, const QString& labelName,
                                       const QString& fieldsJson)
{
    return app_.CallSetDllFormPRec(window, labelPath, labelName, fieldsJson);
}

}  // namespace morvak
