#pragma once
// "添加标识": one element of a GS1 element list: an application identifier from the table (with
// its decimal digit chosen as a multiplier) and a fixed value or a data-field name. The opener may
// preset type, code and value; after Accepted it reads all three.
//
//   CGsEditDlg edit(variables);
//   edit.code = "3102";
//   if (edit.exec() == QDialog::Accepted) Store(edit.type, edit.code, edit.value);

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace morvak {

class FormatVariableStore;
class MarkedList;

class CGsEditDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15340;
    static constexpr int kAiListId = 15341;
    static constexpr int kMultiplierId = 15342;
    static constexpr int kFixedRadioId = 15343;
    static constexpr int kFixedEditId = 15344;
    static constexpr int kFieldRadioId = 15345;
    static constexpr int kFieldComboId = 15346;

    // type 0, code and value empty. The active window becomes the dialog's transient parent.
    explicit CGsEditDlg(const FormatVariableStore& variables);

    // Shows the preset element, then runs the modal loop.
    int exec() override;
    // Checks the identifier, its multiplier and the data, in that order; stays open on a refusal.
    void accept() override;

    const FormatVariableStore& variables;
    int type = 0;  // 0 fixed value, 1 data field (in: any other value also names a field)
    QString code;
    QString value;

private:
    void OnInitDialog();
    void OnAiChanged(int row);
    void UpdateDataControls();

    MarkedList* ais_;
    QComboBox* multiplier_;
    QRadioButton* fixedRadio_;
    QLineEdit* fixed_;
    QRadioButton* fieldRadio_;
    QComboBox* field_;
};

}  // namespace morvak
