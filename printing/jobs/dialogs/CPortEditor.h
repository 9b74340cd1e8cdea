#pragma once
// The shape of the target editors: a modal dialog on one section of the print-target settings,
// a form of rows, the remark edit, OK and Cancel. OK writes the section in the editor's key
// order and closes; a refused write tells the user and keeps the dialog open.

#include <QDialog>
#include <QString>
#include <vector>

#include "printing/jobs/PrintTargetSettings.h"

class QFormLayout;
class QLineEdit;

namespace morvak {

class CPortEditor : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNoteId = 13271;

    // The section the editor works on (for a creating editor: the one OK wrote).
    const QString& SectionName() const { return section_; }

protected:
    // settings: where the section is kept.
    CPortEditor(const QString& section, int dialogId, const QString& title, QWidget* parent,
                const PrintTargetSettings& settings);

    QFormLayout* Form() const { return form_; }
    // The remark row ("备注(N):" or "备注："), filled with the section's Note.
    QLineEdit* AddNoteRow(const QString& label, const QString& note);
    // Puts the OK and Cancel row under the form; call once the rows are in.
    void AddButtons();
    // Writes the values and closes with OK, or tells the user that nothing could be saved.
    void Store(const std::vector<IniValue>& values);

    PrintTargetSettings settings_;
    QString section_;

private:
    QFormLayout* form_;
};

}  // namespace morvak
