// The print-data entry dialog: manual rows, sheets of workbooks written by openpyxl, the template
// read back by openpyxl. Every result is read by python3's json module.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "data/dialogs/CButtonListCtrl.h"
#include "data/dialogs/CDataDlg.h"
#include "data/dialogs/CDataFilePage.h"
#include "data/dialogs/CDataFormPage.h"
#include "data/dialogs/CDataRecordList.h"
#include "tests/data/DataAccessTestSupport.h"
#include "tests/support/TestSupport.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"

namespace data_dlg_test {

using namespace morvak;

namespace {

QStringList Headers(const QAbstractItemView* table)
{
    const QAbstractItemModel* model = table->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers.append(model->headerData(column, Qt::Horizontal).toString());
    return headers;
}

QStringList Row(const CDataRecordList* list, int row)
{
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column) texts.append(list->CellText(row, column));
    return texts;
}

QStringList Column(const QAbstractItemView* table, int column)
{
    const QAbstractItemModel* model = table->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) texts.append(model->index(row, column).data().toString());
    return texts;
}

void ClickOk(CDataDlg& dialog)
{
    FindControl<QPushButton>(&dialog, 1)->click();
}

// Writes an .xlsx with openpyxl; sheets is a JSON list of [name, rows], the first row the header.
// A text "date:<ISO date>" is written as that date.
::testing::AssertionResult MakeWorkbook(const QString& path, const QString& sheets)
{
    const auto result = qdktest::RunCommand(
        qdktest::SystemPython(),
        {"-c",
         "import datetime,json,sys,openpyxl\n"
         "wb = openpyxl.Workbook(); wb.remove(wb.active)\n"
         "for name, rows in json.loads(sys.argv[2]):\n"
         "    ws = wb.create_sheet(name)\n"
         "    for row in rows: ws.append([datetime.date.fromisoformat(v[5:]) if str(v).startswith('date:') else v\n"
         "                                for v in row])\n"
         "wb.save(sys.argv[1])\n",
         path, sheets});
    if (result.exitCode == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "openpyxl: " << result.err;
}

TEST(DataDlg, ALabelWithoutFieldsGivesNumberedRecordsAndNoTemplate)
{
    FeedbackRecorder recorder;
    CDataDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "打印数据设置");
    dialog.SetFieldNames({});
    EXPECT_EQ(dialog.Tabs()->tabText(0), "手动录入");
    EXPECT_EQ(dialog.Tabs()->tabText(1), "文件导入");
    EXPECT_EQ(Headers(dialog.FormPage()->Records()), QStringList({"#"}));
    EXPECT_EQ(Headers(dialog.FilePage()->Records()), QStringList({"#"}));
    for (int i = 0; i < 3; ++i) dialog.FormPage()->AddButton()->click();
    dialog.FormPage()->ResetButton()->click();  // no edit row: nothing
    EXPECT_EQ(dialog.FormPage()->Records()->rowCount(), 3);
    dialog.FilePage()->OnMakeTemplate();
    EXPECT_EQ(recorder.Texts(), QStringList({"此标签为静态标签，无需使用模板！"}));

    dialog.open();
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(PythonJson(dialog.ResultText()), R"([{"#": 1}, {"#": 2}, {"#": 3}])");
}

TEST(DataDlg, ManualRowsTakeTheTypedValuesOnePerField)
{
    FeedbackRecorder recorder;
    recorder.answers = {false, true};
    CDataDlg dialog;
    dialog.SetFieldNames({"名称", "数量", "名称"});  // a field used twice is one column
    CDataFormPage* page = dialog.FormPage();
    CDataRecordList* records = page->Records();
    QTableWidget* edit = page->EditGrid();
    EXPECT_EQ(Headers(records), QStringList({"#", "名称", "数量"}));
    EXPECT_EQ(Column(edit, CDataFormPage::kNameColumn), QStringList({"名称", "数量"}));
    EXPECT_EQ(edit->horizontalHeader()->logicalIndex(0), CDataFormPage::kNameColumn) << "shown as 名称, 数值";
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    const auto type = [edit](int row, const char* text) {
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {},
                          edit->visualItemRect(edit->item(row, CDataFormPage::kNameColumn)).center());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "a click on a row edits its value";
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    type(0, "A1");
    type(1, "5");
    page->AddButton()->click();
    EXPECT_EQ(Row(records, 0), QStringList({"1", "A1", "5"}));
    EXPECT_EQ(Column(edit, CDataFormPage::kValueColumn), QStringList({"", ""}));
    type(0, "B2");
    page->ResetButton()->click();  // an empty record, and the typed value is gone
    EXPECT_EQ(Row(records, 1), QStringList({"2", "", ""}));
    EXPECT_EQ(Column(edit, CDataFormPage::kValueColumn), QStringList({"", ""}));
    type(1, "7");
    page->AddButton()->click();
    EXPECT_EQ(Row(records, 2), QStringList({"3", "", "7"}));

    // Deleting row 2 of 3 (No first, then Yes), then adding numbers the new row 3 again.
    const QPoint second = records->visualRect(records->model()->index(1, 0)).center();
    QTest::mouseClick(records->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(records->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(records->rowCount(), 3);
    QTest::mouseDClick(records->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(recorder.Texts(), QStringList({"您确定删除行[2]吗", "您确定删除行[2]吗"}));
    EXPECT_EQ(Column(records, 0), QStringList({"1", "3"}));
    page->AddButton()->click();
    EXPECT_EQ(Column(records, 0), QStringList({"1", "3", "3"}));

    ClickOk(dialog);
    EXPECT_EQ(PythonJson(dialog.ResultText()),
              R"([{"名称": "A1", "数量": "5"}, {"名称": "", "数量": "7"}, {"名称": "", "数量": ""}])");
}

TEST(DataDlg, SheetsReadTheirOwnWorkbookAndOnlyColumnsNamedLikeAField)
{
    QTemporaryDir folder;
    const QString first = folder.filePath("第一.xlsx");
    const QString second = folder.filePath("second.xlsx");
    ASSERT_TRUE(MakeWorkbook(first, R"([["Sheet1", [["名称", "备注", "NAME"], ["甲", "x", "y"], ["乙", "z", "w"]]]])"));
    ASSERT_TRUE(MakeWorkbook(second, R"([["Sheet1", [["名称"], ["丙"]]], ["其他", [["备注"], ["1"]]], ["空", []]])"));

    FeedbackRecorder recorder;
    CDataDlg dialog;
    dialog.SetFieldNames({"名称", "数量", "name"});
    CDataFilePage* page = dialog.FilePage();
    CDataRecordList* records = page->Records();
    EXPECT_EQ(Headers(page->Sheets()), QStringList({"Sheet名称"}));
    page->ImportWorkbook(first);
    page->ImportWorkbook(second);
    EXPECT_EQ(Column(page->Sheets(), 0), QStringList({"Sheet1", "Sheet1", "其他", "空"}));

    page->ReadSheet(0);
    ASSERT_EQ(records->rowCount(), 2);
    EXPECT_EQ(Row(records, 0), QStringList({"1", "甲", "", ""}));  // 备注 ignored, NAME is not name
    EXPECT_EQ(Row(records, 1), QStringList({"2", "乙", "", ""}));
    page->ReadSheet(2);  // no column of a field
    page->ReadSheet(3);  // no row
    EXPECT_EQ(records->rowCount(), 2);
    QFile::remove(second);  // the workbook imported last was read when imported
    page->ReadSheet(1);
    ASSERT_EQ(records->rowCount(), 1);
    EXPECT_EQ(Row(records, 0), QStringList({"1", "丙", "", ""}));
    page->ReadSheet(0);
    EXPECT_EQ(Row(records, 1), QStringList({"2", "乙", "", ""}));
    EXPECT_TRUE(recorder.entries.empty()) << recorder.Texts().join('|').toStdString();

    QFile::remove(first);
    page->ReadSheet(0);
    page->ImportWorkbook(folder.filePath("none.xlsx"));
    EXPECT_EQ(recorder.entries.size(), 2u);
    EXPECT_EQ(Column(page->Sheets(), 0).size(), 4);
    EXPECT_EQ(records->rowCount(), 2);

    dialog.Tabs()->setCurrentIndex(1);
    dialog.open();
    ClickOk(dialog);
    EXPECT_EQ(PythonJson(dialog.ResultText()),
              R"([{"name": "", "名称": "甲", "数量": ""}, {"name": "", "名称": "乙", "数量": ""}])");
}

namespace {

// The records of each of the first sheets of the file at path, read as imported last, then read
// again once another file ("名称" / "其他") was imported, so through the file's database; they must be
// the same.
std::vector<std::string> RecordsReadBothWays(CDataFilePage* page, const QString& path, int sheets)
{
    page->ImportWorkbook(path);
    std::vector<std::string> records;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        page->ReadSheet(sheet);
        records.push_back(page->GetRecordsJson());
    }
    const QString other = QFileInfo(path).dir().filePath("other.csv");
    QFile file(other);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("名称\n其他\n") > 0);
    file.close();
    page->ImportWorkbook(other);
    for (int sheet = 0; sheet < sheets; ++sheet) {
        page->ReadSheet(sheets);  // the other file's record, which the sheet's must replace
        page->ReadSheet(sheet);
        EXPECT_EQ(page->GetRecordsJson(), records[static_cast<size_t>(sheet)]) << "sheet " << sheet;
    }
    return records;
}

}  // namespace

// A .csv imported last is read straight from its text, with the records its database gives:
// values as written, quotes, empty rows, and columns without a field left out.
TEST(DataDlg, CsvRowsReadStraightFromTheTextEqualTheDatabasesRows)
{
    QTemporaryDir folder;
    const QString csv = folder.filePath("records.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF" "名称,数量,备注,code\r\n"
               "\"甲,\"\"一\"\"\",1e2,x,007\r\n"
               "\r\n"
               "乙,-0.5,,12\n"
               "\"丙\n行\",3,\"\",\r"
               ",,y,1\n");
    file.close();

    FeedbackRecorder recorder;
    CDataDlg dialog;
    dialog.SetFieldNames({"名称", "数量", "code", "无"});
    const std::vector<std::string> records = RecordsReadBothWays(dialog.FilePage(), csv, 1);
    EXPECT_EQ(PythonJson(records[0]),
              R"([{"code": "007", "名称": "甲,\"一\"", "数量": "1e2", "无": ""}, )"
              R"({"code": "", "名称": "", "数量": "", "无": ""}, )"
              R"({"code": "12", "名称": "乙", "数量": "-0.5", "无": ""}, )"
              R"({"code": "", "名称": "丙\n行", "数量": "3", "无": ""}, )"
              R"({"code": "1", "名称": "", "数量": "", "无": ""}])");
    EXPECT_TRUE(recorder.entries.empty()) << recorder.Texts().join('|').toStdString();
}

// Codes of 18 digits and decimals with trailing zeros, as Python's csv module writes them, give
// their written text, read from the text and through the database; so does a column of numbers.
TEST(DataDlg, CsvCodesAndDecimalsKeepTheirWrittenText)
{
    QTemporaryDir folder;
    const QString csv = folder.filePath("codes.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("条码,价格,名称,数量\r\n"
               "123456789012345678,9.90,苹果,2\r\n"
               "100000000000000001,1.50,梨,-0.25\r\n"
               "6901234567892,12,桃,123456789012345\r\n");
    file.close();

    FeedbackRecorder recorder;
    CDataDlg dialog;
    dialog.SetFieldNames({"条码", "价格", "名称", "数量"});
    const std::vector<std::string> records = RecordsReadBothWays(dialog.FilePage(), csv, 1);
    EXPECT_EQ(PythonJson(records[0]),
              R"([{"价格": "9.90", "名称": "苹果", "数量": "2", "条码": "123456789012345678"}, )"
              R"({"价格": "1.50", "名称": "梨", "数量": "-0.25", "条码": "100000000000000001"}, )"
              R"({"价格": "12", "名称": "桃", "数量": "123456789012345", "条码": "6901234567892"}])");
    EXPECT_TRUE(recorder.entries.empty()) << recorder.Texts().join('|').toStdString();
}

// The sheets of the workbook imported last are read from the cells read at import, with the
// records its database gives: numbers of REAL columns and numbers among texts, dates, logical
// values, empty rows and cells, repeated header names, and sheet names that differ only in case.
TEST(DataDlg, WorkbookRowsReadFromItsCellsEqualTheDatabasesRows)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("records.xlsx");
    ASSERT_TRUE(MakeWorkbook(path, R"([["Data", [[null], ["名称", "数量", "code", "名称", "日期", "真"],
                                                  ["甲", 100, "007", "x", "date:2024-03-05", true], [],
                                                  ["乙", -0.5, 12, null, null, false],
                                                  [null, 3, null, "y"]]],
                                        ["data", [["名称"], ["丙"]]]])"));

    FeedbackRecorder recorder;
    CDataDlg dialog;
    dialog.SetFieldNames({"名称", "数量", "code", "名称1", "日期", "真", "无"});
    const std::vector<std::string> records = RecordsReadBothWays(dialog.FilePage(), path, 2);
    EXPECT_EQ(Column(dialog.FilePage()->Sheets(), 0), QStringList({"Data", "data1", "other"}));
    EXPECT_EQ(PythonJson(records[0]),
              R"([{"code": "007", "名称": "甲", "名称1": "x", "数量": "100", "无": "", "日期": "2024/3/5", "真": "TRUE"}, )"
              R"({"code": "", "名称": "", "名称1": "", "数量": "", "无": "", "日期": "", "真": ""}, )"
              R"({"code": "12", "名称": "乙", "名称1": "", "数量": "-0.5", "无": "", "日期": "", "真": "FALSE"}, )"
              R"({"code": "", "名称": "", "名称1": "y", "数量": "3", "无": "", "日期": "", "真": ""}])");
    EXPECT_EQ(PythonJson(records[1]),
              R"([{"code": "", "名称": "丙", "名称1": "", "数量": "", "无": "", "日期": "", "真": ""}])");
    EXPECT_TRUE(recorder.entries.empty()) << recorder.Texts().join('|').toStdString();
}

TEST(DataDlg, OkTakesThePageOnScreenAndCancelNothing)
{
    CDataDlg dialog;
    dialog.SetFieldNames({"名称"});
    dialog.FormPage()->AddButton()->click();
    dialog.Tabs()->setCurrentIndex(1);
    dialog.open();
    ClickOk(dialog);
    EXPECT_EQ(PythonJson(dialog.ResultText()), "[]");

    CDataDlg cancelled;
    cancelled.SetFieldNames({"名称"});
    cancelled.FormPage()->AddButton()->click();
    cancelled.open();
    FindControl<QPushButton>(&cancelled, 2)->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_TRUE(cancelled.ResultText().empty());
}

TEST(DataDlg, TheTemplateHoldsTheFieldNamesInSheet1sFirstRow)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("template.xlsx");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    FeedbackRecorder recorder;
    CDataDlg dialog;
    dialog.SetFieldNames({"名称", "数量", "名称", "备注"});
    dialog.FilePage()->MakeTemplate(path);
    EXPECT_TRUE(recorder.entries.empty()) << recorder.Texts().join('|').toStdString();
    const auto read = qdktest::RunCommand(
        qdktest::SystemPython(),
        {"-c",
         "import datetime,json,sys,openpyxl\n"
         "wb = openpyxl.load_workbook(sys.argv[1])\n"
         "rows = [[c.value for c in row] for row in wb['Sheet1'].iter_rows()]\n"
         "sys.stdout.buffer.write(json.dumps([wb.sheetnames, rows], ensure_ascii=False).encode('utf-8'))\n",
         path});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, R"([["Sheet1"], [["名称", "数量", "备注"]]])");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"template.xlsx"}));

    // Our own import lists its sheet; it has no row, so the records stay as they are.
    dialog.FilePage()->ImportWorkbook(path);
    EXPECT_EQ(Column(dialog.FilePage()->Sheets(), 0), QStringList({"Sheet1"}));
    dialog.FilePage()->ReadSheet(0);
    EXPECT_EQ(dialog.FilePage()->Records()->rowCount(), 0);
    EXPECT_TRUE(recorder.entries.empty());

    dialog.FilePage()->MakeTemplate(folder.filePath("no/such/folder/t.xlsx"));
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_TRUE(recorder.entries[0].text.startsWith("生成Excel模板失败")) << recorder.entries[0].text.toStdString();
}

}  // namespace

}  // namespace data_dlg_test
