#pragma once
// The label document's messages and dialogs as the designer shows them: message boxes through
// UserFeedback, the label editor, the file dialog, and the data-set dialog.

#include <QPointer>
#include <QWidget>

#include "app/shell/DocumentPrompts.h"

namespace morvak {

class WidgetDocumentPrompts : public DocumentPrompts {
public:
    // parent centres the dialogs (may be null).
    explicit WidgetDocumentPrompts(QWidget* parent = nullptr) : parent_(parent) {}

    void Message(const QString& text) override;
    bool AskYesNo(const QString& text) override;
    bool RunPaperWizard(int32_t mode, DPaper& paper) override;
    bool RunLabelEditor(const QString& root, LabelSavePlace& place) override;
    bool ChooseSaveFile(const QString& defaultName, QString& path) override;
    bool ChooseDataSet(QString& name, FieldTypeMap& fields) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace morvak
