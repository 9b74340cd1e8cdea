// The sheet window and its file host over the committed fixtures of tests/fixtures/sheets: typed
// cells, the selection as areas in the order chosen, sheet tabs, reload, damaged and oversized
// files, and changes saved into a .csv in its encoding or into a new .xlsx.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cstring>

#include "addin/host/FileSheetHost.h"
#include "addin/host/SheetTableModel.h"
#include "addin/host/SheetWindow.h"
#include "data/WorkbookReader.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"
#include "ui/FeedbackRecorder.h"

namespace sheet_window_test {

using namespace morvak;

namespace {

QString Fixture(const char* name)
{
    // QDK_FIXTURES_DIR is a string literal joined to "/sheets/" at compile time.
    return QStringLiteral(QDK_FIXTURES_DIR "/sheets/") + QString::fromUtf8(name);
}

// A copy of a fixture in dir, writable.
QString CopyFixture(const QTemporaryDir& dir, const char* name, const char* as = nullptr)
{
    // QFile::copy does not overwrite an existing file, so any old copy is removed first; as, when
    // given, renames the copy.
    const QString copy = dir.filePath(QString::fromUtf8(as != nullptr ? as : name));
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(Fixture(name), copy));
    // The copy is made writable by its owner whatever the fixture's own mode, so that saving tests
    // can rewrite it.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return copy;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, which callers then assert on or compare
    // against.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // An ASSERT in a void helper returns only from the helper, so the calling test goes on after a
    // failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Makes the zip's local and central headers of entry claim an uncompressed size.
QByteArray ClaimSize(QByteArray zip, const QByteArray& entry, uint32_t size)
{
    // Writes size as four little-endian bytes starting at at, low byte first.
    const auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    };
    // Each local header is found by its signature, its file name starts at byte 30 and its
    // uncompressed size is at byte 22; the search then resumes 4 bytes on.
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4)) {
        if (zip.mid(at + 30, entry.size()) == entry) put(at + 22);
    }
    // Central directory headers keep their name at byte 46 and their uncompressed size at byte 24;
    // both copies are patched, so a reader going by either one sees the false size.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        if (zip.mid(at + 46, entry.size()) == entry) put(at + 24);
    }
    return zip;
}

CellValue HostCell(SheetHost& host, int32_t row, int32_t column)
{
    CellValue value;
    // A failing call is recorded as a test failure, but a default CellValue is still returned so
    // that the comparisons go on.
    EXPECT_EQ(host.cell(row, column, value), S_OK);
    return value;
}

// Clicks the cell of 1-based row in column A with the modifiers.
void ClickRow(QTableView& view, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Rows are 1-based here and model rows 0-based, so row 8 clicks model row 7 at the centre of
    // its cell.
    const QRect cell = view.visualRect(view.model()->index(row - 1, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, cell.center());
}

}  // namespace

// What the add-in reads of an office suite's workbook: typed cells, version 16.0, sheets as tabs.
TEST(SheetWindow, HostGivesTypedCellsOfTheShownSheet)
{
    SheetWindow window;
    QString error;
    ASSERT_TRUE(window.Open(Fixture("office.xlsx"), error)) << error.toStdString();
    SheetHost& host = *window.Host();
    QString version;
    EXPECT_EQ(host.applicationVersion(version), S_OK);
    EXPECT_EQ(version, "16.0");
    ASSERT_EQ(window.SheetTabs()->count(), 2);
    EXPECT_EQ(window.SheetTabs()->tabText(1), "其他");
    SheetKind kind = SheetKind::None;
    EXPECT_EQ(host.activeSheetKind(kind), S_OK);
    EXPECT_EQ(kind, SheetKind::Worksheet);

    using Kind = CellValue::Kind;
    const struct {
        int32_t row, column;
        Kind kind;
        double number;
        bool isDateTime, boolean;
        const char* text;
    } cells[] = {
        {1, 1, Kind::Text, 0, false, false, "品名"},  {2, 3, Kind::Number, 12.5, false, false, ""},
        {2, 4, Kind::Number, 37.5, false, false, ""}, {2, 5, Kind::Number, 45356, true, false, ""},
        {2, 6, Kind::Bool, 0, false, true, ""},       {3, 6, Kind::Bool, 0, false, false, ""},
        {2, 7, Kind::Error, 0, false, false, "#N/A"}, {4, 1, Kind::Text, 0, false, false, "苹果汁"},
        {5, 1, Kind::Empty, 0, false, false, ""},     {1, 200, Kind::Empty, 0, false, false, ""},
    };
    for (const auto& c : cells) {
        // ColumnName takes a 0-based column, so column 3 of row 2 is traced as "C2".
        SCOPED_TRACE(SheetTableModel::ColumnName(c.column - 1).toStdString() + std::to_string(c.row));
        const CellValue value = HostCell(host, c.row, c.column);
        EXPECT_EQ(value.kind, c.kind);
        EXPECT_DOUBLE_EQ(value.number, c.number);
        EXPECT_EQ(value.isDateTime, c.isDateTime);
        EXPECT_EQ(value.boolean, c.boolean);
        EXPECT_EQ(value.text, QString::fromUtf8(c.text));
    }
    CellRange used;
    EXPECT_EQ(host.usedRange(used), S_OK);
    // The used range is rows 1 to 4 and columns A to G, matching the last data row (4) and the
    // error cell in column 7.
    EXPECT_EQ(std::tie(used.firstRow, used.firstColumn, used.rowCount, used.columnCount), std::make_tuple(1, 1, 4, 7));
    CellValue value;
    // Row 0 lies outside the 1-based range and is refused.
    EXPECT_EQ(host.cell(0, 1, value), E_INVALIDARG);

    // Switching the tab changes which sheet the host reads from.
    window.SheetTabs()->setCurrentIndex(1);
    EXPECT_EQ(HostCell(host, 1, 1).text, "编号");
    EXPECT_EQ(HostCell(host, 2, 1).number, 7);
    // Header 27 (0-based) is "AB": A to Z take 0 to 25, and then AA is 26 and AB is 27.
    EXPECT_EQ(window.Model()->headerData(27, Qt::Horizontal).toString(), "AB");
}

// Ctrl+click adds areas; they reach the add-in in the order they were chosen.
TEST(SheetWindow, SelectionAreasInTheOrderChosen)
{
    SheetWindow window;
    QString error;
    ASSERT_TRUE(window.Open(Fixture("office.xlsx"), error)) << error.toStdString();
    window.show();
    QTableView& view = *window.Table();
    // Rows 8 and 9 form the first area; Ctrl adds row 3 as a new area, and Ctrl+Shift extends that
    // new area to row 4.
    ClickRow(view, 8);
    ClickRow(view, 9, Qt::ShiftModifier);
    ClickRow(view, 3, Qt::ControlModifier);
    ClickRow(view, 4, Qt::ControlModifier | Qt::ShiftModifier);
    std::vector<CellRange> areas;
    ASSERT_EQ(window.Host()->selectionAreas(areas), S_OK);
    ASSERT_EQ(areas.size(), 2u);
    // The areas come in the order they were chosen, 8–9 before 3–4, and are not sorted by row.
    EXPECT_EQ(std::tie(areas[0].firstRow, areas[0].rowCount, areas[0].firstColumn), std::make_tuple(8, 2, 1));
    EXPECT_EQ(std::tie(areas[1].firstRow, areas[1].rowCount, areas[1].columnCount), std::make_tuple(3, 2, 1));
    int32_t row = 0;
    EXPECT_EQ(window.Host()->activeCellRow(row), S_OK);
    // The active cell is the one clicked last, on row 4.
    EXPECT_EQ(row, 4);
}

// Damaged and oversized files are refused with the reason; the window keeps what it showed.
TEST(SheetWindow, RefusesDamagedAndOversizedFiles)
{
    QTemporaryDir dir;
    const QByteArray office = FileBytes(Fixture("office.xlsx"));
    ASSERT_FALSE(office.isEmpty());
    // Half the bytes of a valid workbook make a zip cut short; claim.xlsx says its first sheet
    // unpacks to 4,000,000,000 bytes, beyond the 256 MB limit in its message.
    WriteBytes(dir.filePath("cut.xlsx"), office.left(office.size() / 2));
    WriteBytes(dir.filePath("claim.xlsx"), ClaimSize(office, "xl/worksheets/sheet1.xml", 4000000000u));
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"cut.xlsx", "无法读取表格文件：工作簿“cut.xlsx”已损坏，无法读取（"},
        {"claim.xlsx", "无法读取表格文件：工作簿“claim.xlsx”中的“xl/worksheets/sheet1.xml”超过 256 MB，无法读取。"},
        {"gone.csv", "无法读取表格文件：无法打开工作簿“gone.csv”"},
    };
    SheetWindow window;
    QString error;
    // A good file is opened first so the test can check that each refused file leaves it on show.
    ASSERT_TRUE(window.Open(Fixture("gbk.csv"), error));
    for (const auto& c : cases) {
        EXPECT_FALSE(window.Open(dir.filePath(c.file), error)) << c.file;
        // Only the start of each message is compared; the one for cut.xlsx goes on after "（" with
        // more detail.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.message))) << error.toStdString();
    }
    EXPECT_EQ(window.FilePath(), Fixture("gbk.csv"));
    // The field holding a comma was quoted in the file and still reads back as a single cell.
    EXPECT_EQ(HostCell(*window.Host(), 2, 2).text, "大,红");
}

// Reload rereads the file, staying on the sheet of the same name; a failed reload is shown.
TEST(SheetWindow, ReloadSeesSavedChanges)
{
    QTemporaryDir dir;
    const QString path = CopyFixture(dir, "office.xlsx", "book.xlsx");
    SheetWindow window;
    QString error;
    ASSERT_TRUE(window.Open(path, error)) << error.toStdString();
    window.SheetTabs()->setCurrentIndex(1);
    // The file is replaced on disk by a different workbook while the window still has the old one
    // open.
    WriteBytes(path, FileBytes(Fixture("script.xlsx")));
    ASSERT_TRUE(window.Reload());
    // The new file has no sheet named "其他", so the window falls back to the first sheet.
    EXPECT_EQ(window.SheetNumber(), 0);  // no sheet "其他" any more
    EXPECT_EQ(HostCell(*window.Host(), 2, 1).text, "A-1");
    // A formula cell that carries no calculated value reads as Empty.
    EXPECT_EQ(HostCell(*window.Host(), 2, 3).kind, CellValue::Kind::Empty);  // a formula never calculated

    FeedbackRecorder recorder;
    // A zip signature followed by junk, so the reload fails while reading.
    WriteBytes(path, "PK\x03\x04 broken");
    EXPECT_FALSE(window.Reload());
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_TRUE(recorder.entries[0].text.startsWith("无法读取表格文件：")) << recorder.entries[0].text.toStdString();
    // After the failure, the previously loaded contents are still served.
    EXPECT_EQ(HostCell(*window.Host(), 2, 1).text, "A-1");
}

// What the add-in writes is saved into the .csv itself, in GBK as it was, with its line breaks.
TEST(SheetWindow, CsvChangesAreSavedInItsEncoding)
{
    QTemporaryDir dir;
    const QString path = CopyFixture(dir, "gbk.csv");
    SheetWindow window;
    QString error;
    ASSERT_TRUE(window.Open(path, error)) << error.toStdString();
    SheetHost& host = *window.Host();
    // This clears B1 and writes D1 past the end of the header row, which makes the first record
    // four fields long.
    EXPECT_EQ(host.setCellText(1, 2, QString()), S_OK);
    EXPECT_EQ(host.setCellText(1, 4, "价格"), S_OK);
    // The quotes inside this value have to be doubled when written, and the Python check reads
    // them back single.
    EXPECT_EQ(host.setCellText(3, 1, "梨\"甜\""), S_OK);
    EXPECT_TRUE(window.IsModified());
    EXPECT_EQ(window.Model()->index(0, 3).data().toString(), "价格");
    ASSERT_TRUE(window.SaveChanges());
    EXPECT_FALSE(window.IsModified());
    // Python's csv module decodes the file as GBK on its own, so the check does not rely on the
    // window's reader; "007" coming back shows the text was kept without being read as a number.
    const qdktest::CommandResult read = qdktest::RunCommand(
        qdktest::SystemPython(),
        {"-c", "import csv,sys; print(list(csv.reader(open(sys.argv[1], encoding='gbk', newline=''))))", path});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(QString::fromStdString(read.out).trimmed(),
              "[['品名', '', '数量', '价格'], ['苹果', '大,红', '3'], ['梨\"甜\"', '小', '007']]");
    // The CRLF line breaks of the fixture are kept on save.
    EXPECT_TRUE(FileBytes(path).contains("\r\n"));

    // A character GBK cannot hold is not saved as "?": the file stays as it was.
    FeedbackRecorder recorder;
    const QByteArray before = FileBytes(path);
    // The emoji has no GBK form; setting it succeeds, but saving is refused and the file's bytes
    // stay exactly the same.
    EXPECT_EQ(host.setCellText(2, 1, "😀"), S_OK);
    EXPECT_FALSE(window.SaveChanges());
    EXPECT_EQ(FileBytes(path), before);
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_TRUE(recorder.entries[0].text.startsWith("无法保存表格文件“gbk.csv”"))
        << recorder.entries[0].text.toStdString();
}

// An .xlsx is never rewritten: its changes go into a new workbook at the path the user picks,
// which our reader and Python's zipfile and xml modules read back.
TEST(SheetWindow, WorkbookChangesGoIntoANewWorkbook)
{
    QTemporaryDir dir;
    const QString path = CopyFixture(dir, "office.xlsx");
    const QByteArray original = FileBytes(path);
    SheetWindow window;
    QString error;
    ASSERT_TRUE(window.Open(path, error)) << error.toStdString();
    QString suggested;
    QString answer;  // declined first
    // The chooser receives the suggested path and returns answer; while answer is empty, the save
    // is declined.
    window.SetSavePathChooser([&](const QString& offered) {
        suggested = offered;
        return answer;
    });
    ASSERT_EQ(window.Host()->setCellText(1, 1, "名称"), S_OK);
    // A declined save fails and leaves the changes marked as unsaved.
    EXPECT_FALSE(window.SaveChanges());
    EXPECT_TRUE(window.IsModified());
    // The suggested name adds "-模板" to the original file's base name, in the same folder.
    EXPECT_EQ(suggested, dir.filePath("office-模板.xlsx"));

    answer = dir.filePath("新.xlsx");
    ASSERT_TRUE(window.SaveChanges());
    // The original workbook is untouched, and the window now works on the new file.
    EXPECT_EQ(FileBytes(path), original);
    EXPECT_EQ(window.FilePath(), answer);

    Workbook book;
    ASSERT_TRUE(WorkbookReader::Read(answer, book, error)) << error.toStdString();
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, "价目");
    // rows[1] is row 2 of the sheet; its 7 cells span columns A to G.
    const std::vector<WorkbookCell>& row2 = book.sheets[0].rows[1];
    ASSERT_EQ(row2.size(), 7u);
    EXPECT_EQ(book.sheets[0].rows[0][0].text, "名称");
    EXPECT_DOUBLE_EQ(row2[3].number, 37.5);
    EXPECT_EQ(row2[4].kind, WorkbookValueKind::DateTime);
    EXPECT_DOUBLE_EQ(row2[4].number, 45356);
    EXPECT_EQ(row2[5].kind, WorkbookValueKind::Boolean);

    // testzip returns None only when every entry's CRC checks out; the script prints the sheet
    // names, A1 looked up through the shared string table, and the type attribute of F2.
    const char* script = R"(
import sys, zipfile, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
shared = [''.join(t.text or '' for t in si.iter('{%s}t' % ns['m']))
          for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns)]
names = [s.get('name') for s in ET.fromstring(z.read('xl/workbook.xml')).iter('{%s}sheet' % ns['m'])]
sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
a1 = sheet.find(".//m:c[@r='A1']", ns)
print(names, shared[int(a1.find('m:v', ns).text)], sheet.find(".//m:c[@r='F2']", ns).get('t'))
)";
    const qdktest::CommandResult read = qdktest::RunCommand(qdktest::SystemPython(), {"-c", script, answer});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(QString::fromStdString(read.out).trimmed(), "['价目', '其他'] 名称 b");
}

// Closing with unsaved changes and answering 保存 writes them before the window goes.
TEST(SheetWindow, ClosingSavesWhenAsked)
{
    QTemporaryDir dir;
    const QString path = CopyFixture(dir, "gbk.csv");
    SheetWindow window;
    QString error;
    ASSERT_TRUE(window.Open(path, error)) << error.toStdString();
    window.show();
    // The window must be exposed before the close request can go through the window system.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.Host()->setCellText(1, 4, "价格"), S_OK);
    // Clicks the "保存(&S)" button on the next modal box, the one the close asks with.
    qdktest::OnNextModal<QMessageBox>([](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QStringLiteral("保存(&S)")) button->click();
    });
    // Closing through the window handle takes the path of a user closing the window, and
    // processEvents lets the close finish.
    window.windowHandle()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.IsModified());
    Workbook book;
    // The saved .csv is read back through WorkbookReader to confirm that the change reached the
    // disk.
    ASSERT_TRUE(WorkbookReader::Read(path, book, error)) << error.toStdString();
    EXPECT_EQ(book.sheets[0].rows[0][3].text, "价格");
}

}  // namespace sheet_window_test
