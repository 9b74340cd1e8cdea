// What the workbook readers keep of a cell beyond its text (logical values, dates, errors,
// cached formula results) and choosing a sheet, over the committed fixtures in
// tests/fixtures/sheets (make-sheet-fixtures.py tells how each was made).
#include <gtest/gtest.h>

#include "data/WorkbookReader.h"

namespace workbook_kinds_test {

using namespace morvak;

namespace {

QString Fixture(const char* name)
{
    return QStringLiteral(QDK_FIXTURES_DIR "/sheets/") + QString::fromUtf8(name);
}

const WorkbookCell* CellAt(const WorkbookSheet& sheet, size_t row, int32_t column)
{
    if (row >= sheet.rows.size()) return nullptr;
    for (const WorkbookCell& cell : sheet.rows[row]) {
        if (cell.column == column) return &cell;
    }
    return nullptr;
}

struct Expected {
    const char* reference;  // A1 style, for the trace
    size_t row;             // 0-based
    int32_t column;         // 0-based
    WorkbookValueKind kind;
    bool isNumber;
    double number;
    const char* text;
};

void ExpectCells(const WorkbookSheet& sheet, std::initializer_list<Expected> cells)
{
    for (const Expected& e : cells) {
        SCOPED_TRACE(e.reference);
        const WorkbookCell* cell = CellAt(sheet, e.row, e.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->kind, e.kind);
        EXPECT_EQ(cell->isNumber, e.isNumber);
        EXPECT_DOUBLE_EQ(cell->number, e.number);
        if (!e.isNumber) {
            EXPECT_EQ(cell->text, QString::fromUtf8(e.text));
        }
    }
}

using K = WorkbookValueKind;

}  // namespace

// Saved by an office suite: formulas keep their cached results, custom date formats give dates
// (also before 1900-03-01, where the 1900 system counts a day that never was).
TEST(WorkbookKinds, OfficeSuiteWorkbook)
{
    Workbook workbook;
    QString error;
    ASSERT_TRUE(WorkbookReader::Read(Fixture("office.xlsx"), workbook, error)) << error.toStdString();
    ASSERT_EQ(workbook.sheets.size(), 2u);
    ExpectCells(workbook.sheets[0],
                {
                    {"A2", 1, 0, K::Plain, false, 0, "苹果"},
                    {"D2", 1, 3, K::Plain, true, 37.5, ""},
                    {"E2", 1, 4, K::DateTime, false, 45356, "2024/3/5"},
                    {"F2", 1, 5, K::Boolean, false, 1, "TRUE"},
                    {"G2", 1, 6, K::Error, false, 0, "#N/A"},
                    {"C3", 2, 2, K::Plain, true, 4.2, ""},
                    {"E3", 2, 4, K::DateTime, false, 45356 + (13 * 3600 + 4 * 60 + 5) / 86400.0, "2024/3/5 13:04:05"},
                    {"F3", 2, 5, K::Boolean, false, 0, "FALSE"},
                    {"G3", 2, 6, K::Error, false, 0, "#DIV/0!"},
                    {"A4", 3, 0, K::Plain, false, 0, "苹果汁"},
                    {"E4", 3, 4, K::DateTime, false, 60, "1900/2/28"},
                    {"G4", 3, 6, K::Plain, false, 0, "苹果"},
                });
}

// Written by a script library: the worksheet's relationship target is absolute, the formula has
// no cached value (nothing to show), and dates count from 1904.
TEST(WorkbookKinds, ScriptWorkbook)
{
    Workbook workbook;
    QString error;
    ASSERT_TRUE(WorkbookReader::Read(Fixture("script.xlsx"), workbook, error)) << error.toStdString();
    ASSERT_EQ(workbook.sheets.size(), 1u);
    const WorkbookSheet& sheet = workbook.sheets[0];
    ExpectCells(sheet, {
                           {"C1", 0, 2, K::Plain, false, 0, "合计"},
                           {"A2", 1, 0, K::Plain, false, 0, "A-1"},
                           {"B2", 1, 1, K::DateTime, false, 45356, "2024/3/5"},
                       });
    EXPECT_EQ(CellAt(sheet, 1, 2), nullptr);
}

TEST(WorkbookKinds, GbkCsvKeepsCodesAsText)
{
    Workbook workbook;
    QString error;
    ASSERT_TRUE(WorkbookReader::Read(Fixture("gbk.csv"), workbook, error)) << error.toStdString();
    ASSERT_EQ(workbook.sheets.size(), 1u);
    ExpectCells(workbook.sheets[0], {
                                        {"A1", 0, 0, K::Plain, false, 0, "品名"},
                                        {"B2", 1, 1, K::Plain, false, 0, "大,红"},
                                        {"C2", 1, 2, K::Plain, true, 3, ""},
                                        {"C3", 2, 2, K::Plain, false, 0, "007"},
                                    });
}

TEST(WorkbookKinds, SheetsByNameOrNumber)
{
    Workbook workbook;
    QString error;
    ASSERT_TRUE(WorkbookReader::Read(Fixture("office.xlsx"), workbook, error)) << error.toStdString();
    const struct {
        const char* name;
        int index;
    } cases[] = {{"价目", 0}, {"其他", 1}, {"#2", 1}, {"#1", 0}, {"其它", -1}, {"#3", -1}, {"#0", -1}, {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(workbook.SheetIndex(QString::fromUtf8(c.name)), c.index) << c.name;
    workbook.sheets[1].name = QStringLiteral("Data");
    EXPECT_EQ(workbook.SheetIndex(QStringLiteral("DATA")), 1);
}

}  // namespace workbook_kinds_test
