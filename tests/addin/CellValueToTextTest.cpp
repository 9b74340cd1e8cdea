// Cell values as record text, and the in-memory sheet the add-in's commands are tested on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "addin/com/CellValueToText.h"
#include "addin/com/MemorySheetHost.h"

namespace cell_value_to_text_test {

using namespace morvak;

// Each row converts one value and compares the text. The text starts as stale, so an unwritten
// result would show.
TEST(CellValueToText, FixedZhCnRules)
{
    // A fraction of a day: 13:04:05 is 47045 of the 86400 seconds in a day.
    const double time130405 = (13 * 3600 + 4 * 60 + 5) / 86400.0;
    const struct {
        const char* name;
        CellValue value;
        const char* text;
    } rows[] = {
        {"empty", CellValue{}, ""},
        {"12.50", NumberCell(12.50), "12.5"},
        {"integral", NumberCell(100), "100"},
        {"negative half", NumberCell(-0.5), "-0.5"},
        {"negative zero", NumberCell(-0.0), "0"},
        {"15 digits rounded", NumberCell(0.1 + 0.2), "0.3"},
        {"15 digits kept", NumberCell(999999999999999.0), "999999999999999"},
        {"16 digits", NumberCell(1234567890123456.0), "1.23456789012346E+15"},
        {"1E+20", NumberCell(1e20), "1E+20"},
        {"small", NumberCell(0.0001), "0.0001"},
        {"smaller", NumberCell(0.00001), "1E-05"},
        {"date", DateCell(45356), "2024/3/5"},
        {"date and time", DateCell(45356 + time130405), "2024/3/5 13:04:05"},
        {"time alone", DateCell(0.5), "12:00:00"},
        {"true", BoolCell(true), "-1"},
        {"false", BoolCell(false), "0"},
        {"text", TextCell(QStringLiteral(" 品名 12.50 ")), " 品名 12.50 "},
    };
    // Numbers keep 15 significant digits. So 0.1 + 0.2 gives 0.3, and a 16-digit number switches
    // to exponent form. 0.0001 stays plain while 0.00001 becomes 1E-05, and booleans give -1 and
    // 0.
    for (const auto& row : rows) {
        QString text = QStringLiteral("stale");
        EXPECT_TRUE(CellValueToText(row.value, text)) << row.name;
        EXPECT_EQ(text.toStdString(), row.text) << row.name;
    }
}

TEST(CellValueToText, ValuesWithoutTextFail)
{
    // An error value, NaN, infinity, and dates of 3e6 and -700000 days have no text. Each must
    // return false and leave the text empty.
    const CellValue rows[] = {ErrorCell(QStringLiteral("#N/A")), NumberCell(std::numeric_limits<double>::quiet_NaN()),
                              NumberCell(INFINITY), DateCell(3e6), DateCell(-700000)};
    for (const CellValue& value : rows) {
        QString text = QStringLiteral("stale");
        EXPECT_FALSE(CellValueToText(value, text)) << value.number;
        EXPECT_TRUE(text.isEmpty());
    }
}

TEST(MemorySheetHost, CellsUsedRangeAndMenuButtons)
{
    auto* host = new MemorySheetHost;
    // The sheet is 100 rows by 10 columns, so the cell set at row 101 lies outside and does not
    // count in the used range.
    host->SetSheetSize(100, 10);
    host->SetCell(3, 5, NumberCell(1));
    host->SetCell(20, 2, TextCell(QStringLiteral("x")));
    host->SetCell(101, 1, TextCell(QStringLiteral("outside")));

    CellRange used;
    ASSERT_EQ(host->usedRange(used), S_OK);
    EXPECT_EQ(used.firstRow, 1);
    EXPECT_EQ(used.firstColumn, 1);
    // The used range starts at row 1, column 1 and reaches row 20 and column 5, the far corners of
    // the two cells set inside.
    EXPECT_EQ(used.rowCount, 20);
    EXPECT_EQ(used.columnCount, 5);

    CellValue value;
    EXPECT_EQ(host->cell(101, 1, value), E_INVALIDARG);
    EXPECT_EQ(host->cell(0, 1, value), E_INVALIDARG);
    ASSERT_EQ(host->cell(20, 2, value), S_OK);
    EXPECT_EQ(value.text, QStringLiteral("x"));
    // Only the successful read is recorded; the two refused reads are not.
    EXPECT_EQ(host->CellReads(), (std::vector<std::pair<int32_t, int32_t>>{{20, 2}}));

    ASSERT_EQ(host->setCellText(20, 2, QString()), S_OK);  // empty text empties the cell
    EXPECT_EQ(host->Cells().size(), 1u);

    int32_t row = 0;
    // activeCellRow fails on this host even before any call is made to fail.
    EXPECT_TRUE(Failed(host->activeCellRow(row)));
    host->SetFailing(MemorySheetHost::Call::Cell);
    EXPECT_EQ(host->cell(3, 5, value), E_FAIL);

    struct Sink : SheetMenuSink {
        void OnMenuClick() override { ++clicks; }
        int clicks = 0;
    } sink;
    SheetMenuButton* button = nullptr;
    ASSERT_EQ(host->addMenuButton(QStringLiteral("菜单"), QStringLiteral("打印本行"), QImage(), &sink, &button), S_OK);
    // The first click reaches the sink; after Disconnect, the second click does not, so clicks
    // ends at 1.
    host->Click(0);
    button->Disconnect();
    host->Click(0);
    EXPECT_EQ(sink.clicks, 1);
    button->Release();

    SheetHost* asked = QueryAs<SheetHost>(host);
    ASSERT_EQ(asked, host);
    // QueryAs added one reference, so releasing it leaves the original one.
    EXPECT_EQ(asked->Release(), 1u);
    EXPECT_EQ(host->Release(), 0u);  // deletes it; ASan reports a leak or a double free otherwise
}

}  // namespace cell_value_to_text_test
