/*
 * Binds the print commands' user interface to the real message feedback, the print-setting dialog
 * and the local preview; each dialog runs modally without a parent window.
 */
#include <QDialog>

#include "addin/com/AddinPrintUi.h"
#include "addin/com/CQDKPrintSetting.h"
#include "addin/local/CQDKPreviewLocal.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

class Dialogs : public AddinPrintUi {
public:
    void ShowMessage(const QString& text) override { UserFeedback::Current().message(text); }

    bool RunPrintSetting(const QString& addinFolder, const QString& iniPath, PrintSettingChoice& choice) override
    {
        CQDKPrintSetting dialog(addinFolder, iniPath);
        // Cancel leaves the choice untouched, and only an accepted dialog copies its label path,
        // template flag and field names into it.
        if (dialog.exec() != QDialog::Accepted) return false;
        choice.labelPath = dialog.ChosenPath();
        choice.makeTemplate = dialog.MakeTemplate();
        choice.fieldNames = dialog.FieldNames();
        return true;
    }

    void RunPreview(const PreviewRequest& request) override
    {
        CQDKPreviewLocal dialog(0, &request);
        dialog.exec();
    }
};

}  // namespace

AddinPrintUi& AddinDialogs()
{
    static Dialogs dialogs;
    return dialogs;
}

}  // namespace morvak
