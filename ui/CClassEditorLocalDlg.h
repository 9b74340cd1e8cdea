#pragma once
// The category editor "类别编辑": the parent category (chosen with "选择" in the category picker)
// and the name. New form: title "新建类别", nothing excluded. Change form: title "编辑类别", the
// category itself and everything below it cannot become its parent. After OK, Path() is
// parent folder + "/" + name. The editor does not touch the disk.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace morvak {

class CFileNameEdit;

class CClassEditorLocalDlg : public QDialog {
    Q_OBJECT
public:
    // A new category below rootFolder.
    explicit CClassEditorLocalDlg(const QString& rootFolder, QWidget* parent = nullptr);
    // The category at categoryPath being changed.
    CClassEditorLocalDlg(const QString& rootFolder, const QString& categoryPath, QWidget* parent = nullptr);

    // The category's path as given; after OK the result path.
    const QString& Path() const { return path_; }
    const QString& ParentFolder() const { return parentFolder_; }

    QLineEdit* ParentEdit() const { return parentEdit_; }
    CFileNameEdit* NameEdit() const { return nameEdit_; }
    QPushButton* ChooseButton() const { return chooseButton_; }

    void accept() override;

private:
    void Build(const QString& title);
    void ChooseParent();

    QString rootFolder_;
    QString exclusionPath_;
    QString parentFolder_;
    QString path_;
    QLineEdit* parentEdit_ = nullptr;
    CFileNameEdit* nameEdit_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
};

}  // namespace morvak
