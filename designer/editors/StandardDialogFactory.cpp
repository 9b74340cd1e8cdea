/*
 * Runs the real dialogs behind DialogFactory. Each method builds its dialog on the stack, seeds it
 * from the in values and runs it modally. It copies the dialog's results into the out values only
 * after Accepted, and otherwise returns false with them untouched. Standard hands out one shared
 * instance.
 */
#include "designer/editors/StandardDialogFactory.h"

#include <QFileDialog>

#include "data/dialogs/CDataItemDlg.h"
#include "data/dialogs/CEditComboDlg.h"
#include "data/dialogs/CEditDateDlg.h"
#include "data/dialogs/CFlowListDlg.h"
#include "data/dialogs/CFormatDlg.h"
#include "ui/LogFontDialog.h"

namespace morvak {

DialogFactory& DialogFactory::Standard()
{
    // A function-local static, built on first use and returned by reference from then on.
    static StandardDialogFactory factory;
    return factory;
}

bool StandardDialogFactory::PickDataField(int localStore, const DataFieldList* dataFields, QString& name,
                                          QWidget* parent)
{
    CDataItemDlg picker(localStore, dataFields, name, parent);
    if (picker.exec() != QDialog::Accepted) return false;
    name = picker.fieldName;
    return true;
}

bool StandardDialogFactory::EditFormat(int localStore, const FormatVariables& variables, uint8_t& formatKind,
                                       QString& formatText, QWidget* /*parent*/)
{
    CFormatDlg editor(localStore, FormatType(formatKind), formatText);
    // The variables are added before exec, in the given order, so the editor offers them in that
    // order.
    for (const auto& [name, sample] : variables) editor.AddVariable(name, sample);
    if (editor.exec() != QDialog::Accepted) return false;
    // The editor's format kind is narrowed back to the uint8_t the caller stores.
    formatKind = uint8_t(editor.formatKind);
    formatText = editor.formatText;
    return true;
}

bool StandardDialogFactory::ChooseFactor(int localStore, FactorChoice& choice, QWidget* /*parent*/)
{
    CFlowListDlg factors(localStore);
    if (factors.exec() != QDialog::Accepted) return false;
    // The whole choice is replaced, so id, name and sample always come from the same factor.
    choice = FactorChoice{factors.flowId, factors.flowName, factors.flowSample};
    return true;
}

bool StandardDialogFactory::ChooseFont(LOGFONTW& font, QWidget* parent)
{
    // Both the result and the changed font are whatever ChooseLogFont gives.
    return ChooseLogFont(font, parent);
}

bool StandardDialogFactory::EditListDefinition(QString& definition, QWidget* parent)
{
    CEditComboDlg editor(parent);
    // The current definition is put into the editor before it runs, so the user starts from it.
    editor.definition = definition;
    if (editor.exec() != QDialog::Accepted) return false;
    definition = editor.definition;
    return true;
}

bool StandardDialogFactory::EditDateDefinition(QString& definition, QWidget* parent)
{
    CEditDateDlg editor(definition, parent);
    if (editor.exec() != QDialog::Accepted) return false;
    definition = editor.definition;
    return true;
}

int StandardDialogFactory::RunModal(QDialog& dialog)
{
    // Returns exec's result unchanged, so callers compare it with QDialog::Accepted themselves.
    return dialog.exec();
}

QString StandardDialogFactory::ChoosePictureFile(QWidget* parent)
{
    // Only the listed picture types are offered.
    QFileDialog dialog(parent, QString(), QString(), QStringLiteral("图片(*.bmp *.jpg *.jpeg *.png *.gif)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    // Qt's own file dialog is used instead of the platform's native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Cancelling, or accepting with nothing selected, gives an empty string, which callers read as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace morvak
