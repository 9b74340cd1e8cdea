/*
 * Answers a label document's prompts with modal dialogs; each Run and Choose method returns false
 * on cancel and then leaves its output arguments untouched, filling them only after OK.
 */
#include "app/shell/WidgetDocumentPrompts.h"

#include <QFileDialog>

#include "data/dialogs/CDataSetDlg.h"
#include "designer/editors/CPaperWizard.h"
#include "ui/CLabelEditorDlg.h"
#include "ui/UserFeedback.h"

namespace morvak {

// Messages and questions go through UserFeedback::Current() with parent_ rather than through a
// dialog of their own.
void WidgetDocumentPrompts::Message(const QString& text)
{
    UserFeedback::Current().message(text, parent_);
}

bool WidgetDocumentPrompts::AskYesNo(const QString& text)
{
    return UserFeedback::Current().ask(text, parent_);
}

bool WidgetDocumentPrompts::RunPaperWizard(int32_t mode, DPaper& paper)
{
    CPaperWizard wizard(mode);
    if (wizard.exec() != QDialog::Accepted) return false;
    paper = wizard.paper;
    return true;
}

bool WidgetDocumentPrompts::RunLabelEditor(const QString& root, LabelSavePlace& place)
{
    CLabelEditorDlg dialog(root, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Category folder, name and resulting path come from the dialog as one LabelSavePlace.
    place = LabelSavePlace{dialog.CategoryFolder(), dialog.Name(), dialog.ResultPath()};
    return true;
}

bool WidgetDocumentPrompts::ChooseSaveFile(const QString& defaultName, QString& path)
{
    QFileDialog dialog(parent_, QString(), defaultName, QStringLiteral("QDK文件 (*.vrl)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without suffix gets ".vrl"; an accepted dialog with no selected file still
    // counts as cancel.
    dialog.setDefaultSuffix(QStringLiteral("vrl"));
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().constFirst();
    return true;
}

bool WidgetDocumentPrompts::ChooseDataSet(QString& name, FieldTypeMap& fields)
{
    // Opened in choose mode; on OK both the chosen set's name and its field types are handed back.
    CDataSetDlg dialog(CDataSetDlg::kChooseMode, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    name = dialog.ChosenName();
    fields = dialog.Fields();
    return true;
}

}  // namespace morvak
