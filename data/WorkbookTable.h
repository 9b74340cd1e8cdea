#pragma once
// How a sheet becomes a table of the workbook's database: which rows, the columns' names and
// types, the SQL that makes and fills it, and the messages when it cannot.

#include <QSet>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Workbook.h"

namespace morvak {

struct WorkbookTable {
    QString name;            // the sheet's name, made unique among the workbook's tables
    int64_t headerRow = -1;  // -1: the sheet has no value
    int64_t lastRow = -1;
    int32_t width = 1;
    std::vector<QString> names;  // the header's texts until NameColumns, then the column names
    std::vector<bool> real;

    // Header names are kept first; repeated and empty ones then get names no other column has
    // ("F<n>", or the name with a number added). A column is REAL when it has numbers below the
    // header (numbers[c] > 0) and nothing else (others[c] false).
    void NameColumns(const std::vector<int64_t>& numbers, const std::vector<bool>& others);
    // Rows × columns are more than a table may have.
    bool TooManyCells() const;

    // The tables of the workbook's sheets, one per sheet; false with a message when one has too
    // many cells or all together more text than WorkbookDatabase::kMaxTextBytes.
    static bool OfWorkbook(const Workbook& workbook, std::vector<WorkbookTable>& tables, QString& error);
    // A cell's value as the text a TEXT column holds: a number not read from text as
    // WorkbookNumberText.
    static QString CellText(const WorkbookCell& cell);

    std::string CreateSql(const QString& quotedTable) const;
    std::string InsertSql(const QString& quotedTable) const;

    // The name, or the name with the smallest number added that no taken name (in any case) is.
    static QString UniqueName(const QString& name, QSet<QString>& taken);
    static QString Quoted(const QString& name);

    static QString TooManyCellsMessage(const QString& sheet);
    static QString TooMuchTextMessage(const QString& sheet);
    static QString UnreadableMessage(const QString& sheet, const QString& detail);
};

}  // namespace morvak
