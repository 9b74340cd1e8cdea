#pragma once
// The page "文件导入" of the print-data entry dialog: "从Excel导入" (15034) lists the sheets of a
// workbook (.xlsx, .xls, .csv) below those listed before (15036, "Sheet名称"); a click on a sheet
// fills the record list from it, each sheet read from its own workbook: the columns named exactly
// like a data field, cells by VariantToDisplayText. The most recently imported workbook stays open,
// so its sheets are not read again. "生成Excel模板" (15035) writes an .xlsx whose
// first row holds the data-field names.

#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>

class QPushButton;
class QTableWidget;

namespace morvak {

class CDataRecordList;
class DbConnection;
class DbRecordset;

class CDataFilePage : public QWidget {
    Q_OBJECT
public:
    explicit CDataFilePage(QWidget* parent = nullptr);
    ~CDataFilePage() override;

    void SetFieldNames(const QStringList& names);
    std::string GetRecordsJson() const;

    QTableWidget* Sheets() const { return sheets_; }
    CDataRecordList* Records() const { return records_; }

    // The buttons: each asks for a file, then does the work below.
    void OnImport();
    void OnMakeTemplate();
    // Appends the workbook's sheets to the sheet list; a failure shows the reason.
    void ImportWorkbook(const QString& path);
    // Replaces the records with the rows of the listed sheet, when it has rows and at least one
    // column of a data field; a failure shows the reason (rows read before it stay).
    void ReadSheet(int row);
    // Writes the template; a failure shows the reason.
    void MakeTemplate(const QString& path);

private:
    // Replaces the records with the rows, when they have any and at least one column of a field.
    void TakeRows(DbRecordset& rows);

    QTableWidget* sheets_;
    CDataRecordList* records_;
    std::unique_ptr<DbConnection> workbook_;  // the last workbook imported
    QString workbookPath_;
};

}  // namespace morvak
