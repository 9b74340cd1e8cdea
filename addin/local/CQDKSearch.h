#pragma once
// The search prompt "请输入搜索词": one edit box and the default button "搜索". OK with an empty
// box shows a tip at the box and keeps the prompt open; afterwards SearchText() is never empty.

#include <QDialog>
#include <QString>

class QLineEdit;

namespace morvak {

class CQDKSearch : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13453;
    static constexpr int kEditId = 14036;

    explicit CQDKSearch(QWidget* parent = nullptr);

    QLineEdit* Edit() const { return edit_; }
    // Empty until OK.
    const QString& SearchText() const { return searchText_; }

    void accept() override;

private:
    QLineEdit* edit_;
    QString searchText_;
};

}  // namespace morvak
