/*
 * Implements the designer's prompts with modal Qt dialogs. Each method builds a dialog, runs it
 * with exec, and copies the result into the caller's arguments only when the dialog was accepted;
 * otherwise it returns false or an empty value. Most dialogs take host_ as their parent, but the
 * category manager, the data source text window, the preview and the setup dialog are built
 * without it. Message and AskYesNo go through the current UserFeedback rather than a dialog of
 * their own.
 */
#include "addin/local/WidgetLocalDesignerPrompts.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QFileDialog>
#include <memory>

#include "addin/local/CQDKAbout.h"
#include "addin/local/CQDKPreviewLocal.h"
#include "addin/local/CQDKSearch.h"
#include "addin/local/LocalMenu.h"
#include "data/dialogs/CDataSourceFormat.h"
#include "printing/jobs/dialogs/CPrintWizard.h"
#include "ui/CQDKSetup.h"
#include "designer/editors/CPaperWizard.h"
#include "ui/CClassListLocalDlg.h"
#include "ui/CFileNameDlg.h"
#include "ui/CFileNameEdit.h"
#include "ui/CLabelEditorDlg.h"
#include "ui/PictureFolder.h"
#include "ui/UserFeedback.h"

namespace morvak {

void WidgetLocalDesignerPrompts::Message(const QString& text)
{
    UserFeedback::Current().message(text, host_);
}

bool WidgetLocalDesignerPrompts::AskYesNo(const QString& text)
{
    return UserFeedback::Current().ask(text, host_);
}

bool WidgetLocalDesignerPrompts::RunPaperWizard(DPaper& paper)
{
    CPaperWizard wizard(1);
    // setParent resets the window flags, so Qt::Dialog is added back to keep the wizard a separate
    // dialog window rather than a child widget inside the host.
    if (host_ != nullptr) wizard.setParent(host_, wizard.windowFlags() | Qt::Dialog);
    if (wizard.exec() != QDialog::Accepted) return false;
    paper = wizard.paper;
    return true;
}

bool WidgetLocalDesignerPrompts::RunLabelEditor(const QString& root, const QString& labelPath,
                                                const QString& presetName, LibraryLabelPlace& place)
{
    // An empty labelPath opens the editor for a new label; otherwise the editor opens on that
    // existing file.
    std::unique_ptr<CLabelEditorDlg> dialog = labelPath.isEmpty()
                                                  ? std::make_unique<CLabelEditorDlg>(root, host_)
                                                  : std::make_unique<CLabelEditorDlg>(root, labelPath, host_);
    if (!presetName.isEmpty()) dialog->NameEdit()->setText(presetName);
    if (dialog->exec() != QDialog::Accepted) return false;
    // The place is filled only on acceptance, so a cancelled editor leaves the caller's place as
    // it was.
    place = {dialog->CategoryFolder(), dialog->Name(), dialog->ResultPath()};
    return true;
}

bool WidgetLocalDesignerPrompts::AskName(QString& name)
{
    // name is both the suggestion shown in the dialog and, on acceptance, the result.
    CFileNameDlg dialog(name, host_);
    if (dialog.exec() != QDialog::Accepted) return false;
    name = dialog.Name();
    return true;
}

int WidgetLocalDesignerPrompts::RunCategoryManager(const QString& root)
{
    CClassListLocalDlg dialog(root);
    // The change count is returned whether the dialog was accepted or not.
    dialog.exec();
    return dialog.ChangeCount();
}

void WidgetLocalDesignerPrompts::ShowText(const QString& text)
{
    CDataSourceFormat window;
    window.text = text;
    window.exec();
}

QString WidgetLocalDesignerPrompts::ChooseLabelFile()
{
    QFileDialog dialog(host_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("vrl"));
    dialog.setNameFilter(QStringLiteral("QDK设计文件(*.vrl)"));
    // A cancelled dialog or an empty selection yields an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QStringList WidgetLocalDesignerPrompts::ChoosePictureFiles()
{
    return morvak::ChoosePictureFiles(host_);
}

bool WidgetLocalDesignerPrompts::RunPrintWizard(UIBaseCanvas& canvas, const QString& name)
{
    CPrintWizard wizard(&canvas, name, host_);
    return wizard.exec() == QDialog::Accepted;
}

void WidgetLocalDesignerPrompts::ShowPreview(int32_t id, const PreviewRequest& request)
{
    CQDKPreviewLocal dialog(id, &request);
    dialog.exec();
}

void WidgetLocalDesignerPrompts::RunSetup(const QString& iniPath)
{
    CQDKSetup dialog(iniPath);
    dialog.exec();
}

void WidgetLocalDesignerPrompts::RunAbout()
{
    CQDKAbout dialog(host_);
    dialog.exec();
}

bool WidgetLocalDesignerPrompts::AskSearchText(QString& text)
{
    CQDKSearch dialog(host_);
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.SearchText();
    return true;
}

uint32_t WidgetLocalDesignerPrompts::TrackMenu(const LocalMenu& menu, Point screenPoint)
{
    QMenu popup(menu.title, host_);
    for (const LocalMenuItem& item : menu.items) {
        // An item id of 0 marks a separator, which also leaves 0 free to mean that no item was
        // chosen.
        if (item.id == 0) {
            popup.addSeparator();
            continue;
        }
        QAction* action = popup.addAction(item.text);
        action->setData(item.id);
        action->setEnabled(item.enabled);
    }
    const QAction* chosen = popup.exec(QPoint(screenPoint.x, screenPoint.y));
    // The command id travels in the action's data; a dismissed menu returns 0.
    return chosen != nullptr ? chosen->data().toUInt() : 0;
}

}  // namespace morvak
