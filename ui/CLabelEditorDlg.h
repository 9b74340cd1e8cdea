#pragma once
// "保存标签": the category (chosen with "选择" in the category picker) and the name under which a
// label is saved into the user label library. After OK: CategoryFolder(), Name() and
// ResultPath() = category folder + "/" + name + ".vrl", a file that did not exist at OK. The
// dialog writes nothing. The library root counts as a category ("我的标签"), so a fresh library
// without categories can be saved into.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace morvak {

class CFileNameEdit;

class CLabelEditorDlg : public QDialog {
    Q_OBJECT
public:
    // A new label: category and name start empty.
    explicit CLabelEditorDlg(const QString& rootFolder, QWidget* parent = nullptr);
    // An existing label file: its folder and its name without extension to start with.
    CLabelEditorDlg(const QString& rootFolder, const QString& labelPath, QWidget* parent = nullptr);

    const QString& CategoryFolder() const { return categoryFolder_; }
    const QString& Name() const { return name_; }
    const QString& ResultPath() const { return resultPath_; }

    QLineEdit* CategoryEdit() const { return categoryEdit_; }
    CFileNameEdit* NameEdit() const { return nameEdit_; }
    QPushButton* ChooseButton() const { return chooseButton_; }

    void accept() override;

private:
    void Build();
    void ChooseCategory();
    // The balloon tip that refuses the category folder; empty when it is a category.
    QString CategoryRefusal() const;

    QString rootFolder_;
    QString categoryFolder_;
    QString name_;
    QString resultPath_;
    QLineEdit* categoryEdit_ = nullptr;
    CFileNameEdit* nameEdit_ = nullptr;
    QPushButton* chooseButton_ = nullptr;
};

}  // namespace morvak
