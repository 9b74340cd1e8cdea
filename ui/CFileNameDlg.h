#pragma once
// The name prompt "请输入名称": one CFileNameEdit (id 15063) and "确定"; closing the window
// cancels. OK with an empty edit shows "名称不能为空！", with a name no file may have (pasted
// text included) the refused-character tip, with a taken name "名称已存在！", and the dialog stays
// open; otherwise it ends with Accepted and Name() holds the text.
//
//   CFileNameDlg dialog(initialName, this);
//   dialog.SetTakenNames(existing, Qt::CaseInsensitive);
//   if (dialog.exec() == QDialog::Accepted) use(dialog.Name());

#include <QDialog>
#include <QString>
#include <QStringList>

class QPushButton;

namespace morvak {

class CFileNameEdit;

class CFileNameDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFileNameDlg(const QString& name = QString(), QWidget* parent = nullptr);

    // The names that may not be chosen, and whether letter case tells names apart (it does by
    // default; callers whose names are matched without case pass Qt::CaseInsensitive).
    void SetTakenNames(const QStringList& names, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
    // The name shown at opening; after OK the name entered.
    const QString& Name() const { return name_; }

    CFileNameEdit* Edit() const { return edit_; }
    QPushButton* OkButton() const { return ok_; }

    void accept() override;

private:
    bool IsTaken(const QString& name) const;

    QString name_;
    QStringList taken_;
    Qt::CaseSensitivity sensitivity_ = Qt::CaseSensitive;
    CFileNameEdit* edit_;
    QPushButton* ok_;
};

}  // namespace morvak
