#include "printing/jobs/dialogs/PreviewDialogs.h"

#include "data/dialogs/CDataDlg.h"
#include "data/dialogs/CDataFormDlg.h"
#include "data/dialogs/CDataListDlg.h"
#include "data/dialogs/CSolutionDlg.h"
#include "printing/jobs/dialogs/CPrintSetting.h"

namespace morvak {

// The default implementations each build the real dialog on the stack and run it modally. Only on
// Accepted do they copy its result into the out argument.
bool PreviewDialogs::RunSolution(QWidget* parent, const QString& solutionFile, std::string& printData)
{
    CSolutionDlg dialog(solutionFile, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    printData = dialog.ResultText();
    return true;
}

bool PreviewDialogs::RunDataEntry(QWidget* parent, const QStringList& fieldNames, std::string& printData)
{
    CDataDlg dialog(parent);
    dialog.SetFieldNames(fieldNames);
    if (dialog.exec() != QDialog::Accepted) return false;
    printData = dialog.ResultText();
    return true;
}

bool PreviewDialogs::RunForm(QWidget* parent, FormInputMap& form)
{
    CDataFormDlg dialog(parent);
    // The form is copied into the dialog and copied back only when it is accepted.
    dialog.form = form;
    if (dialog.exec() != QDialog::Accepted) return false;
    form = dialog.form;
    return true;
}

bool PreviewDialogs::RunList(QWidget* parent, FormInputMapArray& rows)
{
    CDataListDlg dialog(parent);
    // The rows are moved into the dialog, so rows.maps is empty while it runs. They are moved back
    // after exec whichever button closed it, carrying whatever the dialog holds then.
    dialog.rows.maps = std::move(rows.maps);
    const bool ok = dialog.exec() == QDialog::Accepted;
    rows.maps = std::move(dialog.rows.maps);
    return ok;
}

bool PreviewDialogs::RunPrintSetting(QWidget* parent, const PrintTargetSettings& settings, const QString& currentTarget,
                                     QString& chosenTarget)
{
    CPrintSetting dialog(settings, 0, currentTarget, false, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // PortName() of the dialog is taken as the chosen target's name.
    chosenTarget = dialog.PortName();
    return true;
}

}  // namespace morvak
