#pragma once
// "数据集配置": lists the data sets of the data-set folder with their data link and SQL, and adds,
// modifies (CDataSetEditorDlg), deletes and previews them. In choose mode "确定" ends it with the
// chosen data set's name and field list.
//
//   CDataSetDlg dialog(CDataSetDlg::kChooseMode, this);
//   if (dialog.exec() == QDialog::Accepted) bind(dialog.ChosenName(), dialog.Fields());

#include <QDialog>
#include <QString>
#include <QStringList>

#include "data/FieldTypeMap.h"

class QListView;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace morvak {

class CDataSetDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kManageMode = 0;
    static constexpr int kChooseMode = 1;
    static constexpr int kListId = 15045;
    static constexpr int kRefreshId = 15066;
    static constexpr int kAddId = 15067;
    static constexpr int kModifyId = 15068;
    static constexpr int kDeleteId = 15069;
    static constexpr int kPreviewId = 15070;
    static constexpr int kViewButtonId = 15091;
    // Commands of the view menu.
    static constexpr int kIconViewCommand = 20000;
    static constexpr int kReportViewCommand = 20001;

    explicit CDataSetDlg(int mode, QWidget* parent = nullptr);

    int exec() override;
    // Runs "确定" in choose mode; nothing in manage mode.
    void accept() override;
    // Computes the folders and fills the list.
    void OnInitDialog();
    void LoadList();

    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnPreview();
    void OnViewMode(int command);
    // "确定" in choose mode.
    void OnChoose();

    // The row of the selected data set, or -1.
    int SelectedRow() const;
    void SelectRow(int row);
    int RowCount() const;
    // The texts of a row: name, data link, SQL.
    QStringList RowTexts(int row) const;

    const QString& ChosenName() const { return chosenName_; }
    const FieldTypeMap& Fields() const { return fields_; }

    QTableView* ReportView() const { return reportView_; }
    QListView* IconView() const { return iconView_; }

private:
    QString RowName(int row) const;
    QStringList RowNames() const;
    // The data-set file of a row; false when it is gone (after offering to remove the row).
    bool RowFileExists(int row, QString& path);
    void RunEditor(const QString& path, const QString& name);

    int mode_;
    QString dataLinkFolder_;
    QString dataSetFolder_;
    QString chosenName_;
    FieldTypeMap fields_;

    QStandardItemModel* model_;
    QTableView* reportView_;
    QListView* iconView_;
    QToolButton* viewButton_;
};

}  // namespace morvak
