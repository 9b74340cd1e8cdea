// The data-set preview on SQLite through unixODBC: row limits, columns, values and errors.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "data/dialogs/CDataSetPreviewDlg.h"
#include "tests/data/DataSetTestSupport.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"

namespace data_set_preview_test {

using namespace morvak;

namespace {

class DataSetPreview : public datasettest::DataSetFolders {
protected:
    QString Link() const { return DataLinkFile::ConnectionText(linkPath_); }
};

QStringList Headers(const QTableWidget* grid)
{
    QStringList headers;
    for (int column = 0; column < grid->columnCount(); ++column) headers.append(grid->horizontalHeaderItem(column)->text());
    return headers;
}

QStringList RowTexts(const QTableWidget* grid, int row)
{
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column) texts.append(grid->item(row, column)->text());
    return texts;
}

}  // namespace

TEST(DataSetPreviewLimit, ComesFromTheRowCountText)
{
    const struct {
        const char* text;
        int rows;
    } cases[] = {{"0", 1},         {"", 1},      {"abc", 1},        {"12abc", 1}, {"5", 5},
                 {" 7 ", 7},       {"9999", 9999}, {"10000", 10000}, {"20000", 10000},
                 {"99999999999", 10000}, {"-1", 10000}, {"-2147483648", 10000}};
    for (const auto& row : cases) EXPECT_EQ(CDataSetPreviewDlg::RowLimit(row.text), row.rows) << row.text;
}

TEST_F(DataSetPreview, ShowsAsManyRowsAsTheCountAllows)
{
    CDataSetPreviewDlg preview(Link(), "SELECT n FROM big ORDER BY n");
    QTableWidget* grid = preview.Grid();
    const struct {
        const char* text;
        int rows;
    } cases[] = {{"0", 1}, {"", 1}, {"abc", 1}, {"5", 5}, {"10000", 10000}, {"20000", 10000}, {"-1", 10000}};
    for (const auto& row : cases) {
        preview.RowCountEdit()->setText(row.text);
        preview.LoadPreview();
        ASSERT_EQ(grid->rowCount(), row.rows) << row.text;
        EXPECT_EQ(Headers(grid), (QStringList{"#", "n"}));
        EXPECT_EQ(RowTexts(grid, row.rows - 1), (QStringList{QString::number(row.rows), QString::number(row.rows)}));
    }
    EXPECT_EQ(FindControl<QLineEdit>(&preview, CDataSetPreviewDlg::kMaxRowCountId)->text(), "10000");
}

TEST_F(DataSetPreview, RefreshRebuildsColumnsAndRowsFromTheStart)
{
    FeedbackRecorder recorder;
    CDataSetPreviewDlg preview(Link(), "SELECT a, b, c FROM items ORDER BY a");
    QTableWidget* grid = preview.Grid();
    EXPECT_EQ(preview.RowCountEdit()->text(), "200");
    preview.LoadPreview();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(Headers(grid), (QStringList{"#", "a", "b", "c"}));
    EXPECT_EQ(RowTexts(grid, 0), (QStringList{"1", "1", "苹果", "2.5"}));
    EXPECT_EQ(RowTexts(grid, 1), (QStringList{"2", "2", "", "3"}));  // NULL shows empty
    EXPECT_EQ(RowTexts(grid, 2), (QStringList{"3", "3", "x<y", ""}));
    EXPECT_EQ(grid->columnWidth(0), 30);
    EXPECT_EQ(grid->columnWidth(1), 60);

    preview.RowCountEdit()->setText("2");
    FindControl<QPushButton>(&preview, CDataSetPreviewDlg::kRefreshId)->click();
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(Headers(grid), (QStringList{"#", "a", "b", "c"}));
    EXPECT_EQ(RowTexts(grid, 0), (QStringList{"1", "1", "苹果", "2.5"}));
    EXPECT_TRUE(recorder.entries.empty());
}

TEST_F(DataSetPreview, NoRowsShowNoColumnAndTwoColumnsOfOneNameBothShow)
{
    CDataSetPreviewDlg empty(Link(), "SELECT * FROM empty");
    empty.LoadPreview();
    EXPECT_EQ(empty.Grid()->columnCount(), 0);
    EXPECT_EQ(empty.Grid()->rowCount(), 0);

    CDataSetPreviewDlg twice(Link(), "SELECT a, b AS a FROM items ORDER BY 1");
    twice.LoadPreview();
    EXPECT_EQ(Headers(twice.Grid()), (QStringList{"#", "a", "a"}));
    EXPECT_EQ(RowTexts(twice.Grid(), 0), (QStringList{"1", "1", "1"}));  // both the value of the first "a"
}

TEST_F(DataSetPreview, ErrorsShowTheDataSourceText)
{
    FeedbackRecorder recorder;
    CDataSetPreviewDlg badSql(Link(), "SELECT * FROM missing_table");
    badSql.LoadPreview();
    CDataSetPreviewDlg goneLink(DataLinkFile::ConnectionText(DataLinkFolder() + "/gone.udl"), "SELECT 1");
    goneLink.LoadPreview();
    ASSERT_EQ(recorder.entries.size(), 2u);
    EXPECT_TRUE(recorder.entries[0].text.contains("no such table")) << recorder.entries[0].text.toStdString();
    EXPECT_EQ(recorder.entries[1].kind, FeedbackRecorder::Kind::Message);
    EXPECT_TRUE(recorder.entries[1].text.contains("gone.udl")) << recorder.entries[1].text.toStdString();
    EXPECT_EQ(badSql.Grid()->columnCount(), 0);
}

}  // namespace data_set_preview_test
