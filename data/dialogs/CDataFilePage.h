#pragma once
// The page "文件导入" of the print-data entry dialog: "从Excel导入" (15034) lists the sheets of a
// workbook (.xlsx, .xls, .csv) below those listed before (15036, "Sheet名称"); a click on a sheet
// fills the record list from it, each sheet read from its own workbook: the columns named exactly
// like a data field, cells by VariantToDisplayText. The most recently imported workbook stays in
// memory (its sheets' cells, or a .csv's text), so its sheets are read from there, as its database
// would give them, not again from the file. "生成Excel模板" (15035) writes an .xlsx whose first row
// holds the data-field names.

#include <QByteArray>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "data/WorkbookTable.h"

class QPushButton;
class QTableWidget;

namespace morvak {

class CDataRecordList;
class CsvTable;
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
    // Replaces the records with the rows, when they have any and at least one column of a field;
    // room for expectedRows (0: not known) is made at once.
    void TakeRows(DbRecordset& rows, int64_t expectedRows);
    void ImportCsv(const QString& path);
    void AddSheet(const QString& name, const QString& path);
    // Maps each column to its field's index (-1: none); false when no column has a field.
    bool FieldsOfColumns(const std::vector<QString>& names, std::vector<int>& fieldOf) const;
    void ReadCsvRows();
    void ReadWorkbookRows(size_t table);

    QTableWidget* sheets_;
    CDataRecordList* records_;
    // The last workbook imported: its sheets and their tables, or a .csv's text and table.
    std::unique_ptr<Workbook> workbook_;
    std::vector<WorkbookTable> workbookTables_;
    QByteArray csvText_;
    std::unique_ptr<CsvTable> csvTable_;
    QString workbookPath_;
};

}  // namespace morvak
