#pragma once
// "打印设置": the user label library as a tree (categories without labels of their own left out),
// the label named in the add-in's ini file ("当前模板："), and "生成Excel模板". OK takes a label
// only, writes it into the ini file at once and, with the box ticked, reads the header the label
// wants from its field-name block; a label that cannot give one keeps the dialog open.
//
//   CQDKPrintSetting dialog(addinFolder, iniPath);
//   if (dialog.exec() == QDialog::Accepted) use dialog.ChosenPath(), MakeTemplate(), FieldNames();

#include <QDialog>
#include <QString>
#include <QStringList>

#include "ui/CategoryTree.h"

class QCheckBox;
class QLabel;
class QTreeWidget;

namespace morvak {

class CQDKPrintSetting : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 205;
    static constexpr int kTreeId = 206;
    static constexpr int kRefreshId = 207;
    static constexpr int kCurrentTemplateId = 209;
    static constexpr int kTemplateBoxId = 301;

    CQDKPrintSetting(const QString& addinFolder, const QString& iniPath, QWidget* parent = nullptr);

    QTreeWidget* Tree() const { return tree_; }
    QCheckBox* TemplateBox() const { return templateBox_; }
    QLabel* CurrentTemplate() const { return current_; }

    // Set by OK.
    const QString& ChosenPath() const { return chosenPath_; }
    bool MakeTemplate() const { return makeTemplate_; }
    // The header to write; filled only when MakeTemplate().
    const QStringList& FieldNames() const { return fieldNames_; }

    // Refills the tree from the library folder ("刷新").
    void Fill();
    void accept() override;

private:
    void ShowCurrentTemplate();
    // Reads the chosen label's header into fieldNames_; the message that refuses it, or empty.
    QString ReadFieldNames();

    QString libraryRoot_;
    QString iniPath_;
    QTreeWidget* tree_;
    QCheckBox* templateBox_;
    QLabel* current_;
    TreeItemMap itemMap_;
    QString chosenPath_;
    bool makeTemplate_ = false;
    QStringList fieldNames_;
};

}  // namespace morvak
