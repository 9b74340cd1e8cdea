#pragma once
// "复制标签": asks for a new label name when a copied label would meet a label of the same name
// in the target folder. After OK, ResultPath() names a file that did not exist at OK.

#include <QDialog>
#include <QString>

class QPushButton;

namespace morvak {

class CFileNameEdit;

class CCopyDlg : public QDialog {
    Q_OBJECT
public:
    // fileName: the copied label's file name; the edit starts with it up to its last full stop.
    CCopyDlg(const QString& targetFolder, const QString& fileName, QWidget* parent = nullptr);

    const QString& ResultPath() const { return resultPath_; }
    CFileNameEdit* Edit() const { return edit_; }
    QPushButton* OkButton() const { return ok_; }

    void accept() override;

private:
    QString targetFolder_;
    QString fileName_;
    QString resultPath_;
    CFileNameEdit* edit_;
    QPushButton* ok_;
};

}  // namespace morvak
