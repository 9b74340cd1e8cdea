#pragma once
// "编辑下拉列表项": edits the choices of a field entered from a drop-down list. The opener sets
// `definition` (a ComboInputDefinition text), runs exec() and, after Accepted, takes `definition`
// back; a definition that does not read opens with no rows, and Cancel leaves it as it was.

#include <QDialog>
#include <QString>

class QLineEdit;

namespace morvak {

class MarkedList;

class CEditComboDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15237;
    static constexpr int kTextEditId = 1000;
    static constexpr int kValueEditId = 1001;
    static constexpr int kAddId = 1002;
    static constexpr int kListId = 1003;
    static constexpr int kClearId = 1004;
    static constexpr int kDeleteId = 1005;
    static constexpr int kUpId = 1006;
    static constexpr int kDownId = 1007;

    explicit CEditComboDlg(QWidget* parent = nullptr);

    // Fills the list from `definition`, then runs the modal loop.
    int exec() override;
    // Refuses an empty list; otherwise writes the rows into `definition` and closes.
    void accept() override;

    QString definition;

private:
    void OnInitDialog();
    void OnAdd();
    void OnClear();
    void OnDelete();
    // Swaps the marked row with its neighbour step rows away; the mark and the highlight follow it.
    void MoveMarkedRow(int step);
    // The marked row, or -1 after telling the user to choose one.
    int RequireMarkedRow();

    QLineEdit* text_;
    QLineEdit* value_;
    MarkedList* list_;
};

}  // namespace morvak
