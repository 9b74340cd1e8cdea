#pragma once
// "请选择端口类型": a drop-down list of the caller's choices; after OK ChosenIndex() tells which.

#include <QDialog>
#include <QStringList>

class QComboBox;

namespace morvak {

class CNewPortWizard : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13005;
    static constexpr int kListId = 15398;

    explicit CNewPortWizard(const QStringList& choices, QWidget* parent = nullptr);

    int ChosenIndex() const { return chosen_; }
    QComboBox* List() const { return list_; }

    void accept() override;

private:
    QComboBox* list_;
    int chosen_ = -1;
};

}  // namespace morvak
