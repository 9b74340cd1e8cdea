#pragma once
// "数据集编辑": composes one data set. The user picks a data link of the data-link folder (or makes
// or edits one through OdbcLinkDialog), browses its tables and a table's fields, writes the SQL
// with insert buttons, previews it, and saves the data set (DataSetFile.h) under its name. Saving
// a new data set asks for a name (not one of the taken names) and closes the editor with Accepted;
// an existing one is overwritten and the editor stays open. An editor that saved ends with
// Accepted however it is closed, so its opener reloads.
//
//   CDataSetEditorDlg editor(DataLinkFolder(), DataSetFolder(), path, name, this);
//   editor.SetTakenNames(namesInTheList);
//   if (editor.exec() == QDialog::Accepted) reload();

#include <QDialog>
#include <QString>
#include <QStringList>

#include "data/FieldTypeMap.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace morvak {

class CDataSetEditorDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNameLabelId = 15093;
    static constexpr int kPreviewId = 13232;
    static constexpr int kSaveId = 15060;
    static constexpr int kDataLinkListId = 15052;
    static constexpr int kReloadLinksId = 15098;
    static constexpr int kNewLinkId = 15053;
    static constexpr int kEditLinkId = 15054;
    static constexpr int kTableListId = 15036;
    static constexpr int kUserTablesId = 14127;
    static constexpr int kSystemTablesId = 14125;
    static constexpr int kAllTablesId = 14126;
    static constexpr int kInsertTableId = 15056;
    static constexpr int kFieldListId = 15037;
    static constexpr int kInsertFieldsId = 15057;
    static constexpr int kSqlEditId = 14024;
    static constexpr int kClearSqlId = 14128;

    // Empty path and name for a new data set.
    CDataSetEditorDlg(const QString& dataLinkFolder, const QString& dataSetFolder, const QString& dataSetPath,
                      const QString& dataSetName, QWidget* parent = nullptr);

    // The data-set names "保存" refuses for a new data set.
    void SetTakenNames(const QStringList& names) { takenNames_ = names; }

    int exec() override;
    // Closing: Accepted once a data set was saved, else Rejected.
    void reject() override;

    // Fills the controls: the data links, the name, the data set's link, tables and SQL.
    void OnInitDialog();
    void LoadDataLinks();
    void LoadDataSet(const QString& path);
    void LoadTables(const QString& connectionText);
    void LoadFields(const QString& connectionText, const QString& table);
    // The connection text of data-link item index; false (after offering to remove the item) when
    // its file is gone.
    bool GetConnectionString(int index, QString& connectionText);
    bool GetSelectedConnectionString(QString& connectionText);
    // Runs the SQL on the selected data link and takes its result columns.
    bool CollectFields(QString& connectionText, QString& sql, FieldTypeMap& fields);
    // Writes the data set of that name; 1 when saved, 0 after a message.
    int SaveDataSet(const QString& connectionText, const QString& sql, const FieldTypeMap& fields,
                    const QString& name);

    void OnNewDataSource();
    void OnEditDataSource();
    void OnPreview();
    void OnSave();
    void OnSaveAs();
    // Replaces the SQL edit's selection with text.
    void InsertSql(const QString& text);

    int TableFilter() const { return tableFilter_; }
    bool HasSaved() const { return saved_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void OnDataLinkChosen();
    void OnTableChosen();
    void OnFilterChosen(int filter);
    void InsertSelectedTable();
    void InsertSelectedFields();
    // Asks whether to drop the item of a data link whose file is gone, and drops it on Yes.
    void OfferToRemoveDataLink(int index);
    // Makes sure a folder exists where a file of its name may stand; false when it cannot be made.
    static bool MakeFolder(const QString& folder);

    QString dataLinkFolder_;
    QString dataSetFolder_;
    QString dataSetPath_;
    QString dataSetName_;
    QStringList takenNames_;
    int tableFilter_ = 1;
    bool saved_ = false;

    QLabel* nameLabel_ = nullptr;
    QComboBox* dataLinks_ = nullptr;
    QListWidget* tables_ = nullptr;
    QListWidget* fields_ = nullptr;
    QPlainTextEdit* sql_ = nullptr;
    QRadioButton* userTables_ = nullptr;
    QRadioButton* systemTables_ = nullptr;
    QRadioButton* allTables_ = nullptr;
};

}  // namespace morvak
