// qdkpro-addin's pieces end to end: the add-in library loaded into a sheet window over a file,
// its toolbar buttons pressed with the mouse, the print commands running over the file host with
// their dialogs faked (the preview receives the records, read back by Python's json).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include "addin/com/AddinPrintCommands.h"
#include "addin/com/AddinPrintUi.h"
#include "addin/com/IQDKProAddinCtrl.h"
#include "addin/host/AddinSession.h"
#include "addin/host/SheetWindow.h"
#include "addin/local/AddinIniPath.h"
#include "addin/local/PreviewRequest.h"
#include "data/WorkbookReader.h"
#include "foundation/CIniFile.h"
#include "tests/app/ScratchUser.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"

namespace addin_host_commands_test {

using namespace morvak;

namespace {

// The dialogs of the commands, faked: messages and previews are recorded, the print-setting
// dialog answers with a given choice, the designer records the id it was opened with.
class FakeDialogs : public AddinPrintUi, public AddinCommandHandler {
public:
    void ShowMessage(const QString& text) override { messages.append(text); }
    bool RunPrintSetting(const QString&, const QString&, PrintSettingChoice& out) override
    {
        out = choice;
        return true;
    }
    void RunPreview(const PreviewRequest& request) override { previews.push_back(request); }
    HRESULT Run(AddinCommand command, AddinCommandContext& context) override
    {
        if (command != AddinCommand::DesignLabel) return print.Run(command, context);
        designerIds.push_back(0);  // the local designer is made with id 0
        return S_OK;
    }

    AddinPrintCommands print{*this};
    QStringList messages;
    PrintSettingChoice choice;
    std::vector<PreviewRequest> previews;
    std::vector<int> designerIds;
};

// Records as Python's json reads them, written back compactly with sorted keys.
std::string PythonJson(const std::string& json)
{
    const qdktest::CommandResult result =
        qdktest::RunCommand(qdktest::SystemPython(),
                            {"-c",
                             "import json,sys; d=json.loads(sys.stdin.buffer.read().decode('utf-8'));"
                             "print(json.dumps(d, ensure_ascii=False, sort_keys=True, separators=(',',':')))"},
                            json);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return QString::fromStdString(result.out).trimmed().toStdString();
}

class AddinHostCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = user.Path("QDKProAddin.so");
        ASSERT_TRUE(QFile::copy(QStringLiteral(QDK_ADDIN_LIBRARY), library));
        ASSERT_TRUE(QDir().mkpath(user.Root()));
        label = user.Path("价签.vrl");
        QFile file(label);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("VRL label bytes");
        CIniFile(AddinIniPath(library)).WriteString("QDKProAddin", "LabelPath", label);
    }

    // Shows the file and connects the add-in with the fake dialogs.
    void Start(const QString& path)
    {
        QString error;
        ASSERT_TRUE(window.Open(path, error)) << error.toStdString();
        ASSERT_TRUE(session.Start(library, window, error)) << error.toStdString();
        session.Object()->SetCommandHandler(&dialogs);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void TearDown() override
    {
        if (session.Object() != nullptr) session.Object()->SetCommandHandler(nullptr);
        session.End();
    }

    // Presses the toolbar button of the ribbon id with the mouse.
    void Press(const char* id)
    {
        for (QAction* action : session.Buttons()) {
            if (action->objectName() != QLatin1String(id)) continue;
            QWidget* button = session.Ribbon()->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        FAIL() << "no button " << id;
    }

    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTableView& view = *window.Table();
        const QRect cell = view.visualRect(view.model()->index(row - 1, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    std::string LastRecords() const
    {
        return dialogs.previews.empty() ? std::string() : PythonJson(dialogs.previews.back().printData);
    }

    qdktest::ScratchUser user;
    QString library;
    QString label;
    FakeDialogs dialogs;
    SheetWindow window;
    AddinSession session;
};

QString WriteCsv(const qdktest::ScratchUser& user, const char* name, const QByteArray& bytes)
{
    const QString path = user.Path(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

}  // namespace

// The five buttons over a .csv: selected areas in the order chosen, the header row refused, the
// whole page, the template added to the file's header, the designer.
TEST_F(AddinHostCommands, FiveButtonsOverACsvFile)
{
    QByteArray csv = "品名,数量\r\n";
    for (int row = 2; row <= 10; ++row) csv += QStringLiteral("货%1,%1\r\n").arg(row).toUtf8();
    const QString path = WriteCsv(user, "货品.csv", csv);
    Start(path);

    ClickRow(3);
    ClickRow(4, Qt::ShiftModifier);
    ClickRow(8, Qt::ControlModifier);
    ClickRow(9, Qt::ControlModifier | Qt::ShiftModifier);
    Press("btnPrintSelect");
    ASSERT_EQ(dialogs.previews.size(), 1u);
    EXPECT_EQ(LastRecords(), PythonJson(R"([{"品名":"货3","数量":"3"},{"品名":"货4","数量":"4"},)"
                                        R"({"品名":"货8","数量":"8"},{"品名":"货9","数量":"9"}])"));
    EXPECT_EQ(dialogs.previews.back().labelPath, label);
    EXPECT_EQ(dialogs.previews.back().labelBytes.size(), 15u);

    ClickRow(1);
    Press("btnPrintLine");
    EXPECT_EQ(dialogs.messages, QStringList{"不能打印表头！"});
    EXPECT_EQ(dialogs.previews.size(), 1u);

    ClickRow(6);
    Press("btnPrintLine");
    EXPECT_EQ(LastRecords(), PythonJson(R"([{"品名":"货6","数量":"6"}])"));
    Press("btnPrintPage");
    ASSERT_EQ(dialogs.previews.size(), 3u);
    const std::string page = LastRecords();
    EXPECT_EQ(std::count(page.begin(), page.end(), '{'), 9);

    dialogs.choice = {user.Path("新.vrl"), true, {"条码", "$打印份数$", "$流水份数$"}};
    Press("btnPrintConfig");
    EXPECT_EQ(session.Object()->LabelPath(), user.Path("新.vrl"));
    // The names join the header in the file; its nine rows stay (read back by Python's csv).
    const qdktest::CommandResult saved = qdktest::RunCommand(
        qdktest::SystemPython(),
        {"-c", "import csv,sys; r=list(csv.reader(open(sys.argv[1],encoding='utf-8',newline='')));"
               "print(len(r) - 1, '|'.join(r[0]), '|'.join(r[9][:2]))",
         path});
    EXPECT_EQ(saved.out, "9 品名|数量|条码|$打印份数$|$流水份数$ 货10|10\n") << saved.err;
    EXPECT_FALSE(window.IsModified());

    Press("btnDesignLabel");
    EXPECT_EQ(dialogs.designerIds, std::vector<int>{0});
    EXPECT_EQ(dialogs.messages.size(), 1);
}

// Codes past 2^53, decimals with trailing zeros and exponents in a .csv print as written.
TEST_F(AddinHostCommands, CsvCodesAndDecimalsPrintAsWritten)
{
    Start(WriteCsv(user, "codes.csv",
                   "条码,价格,数量\r\n123456789012345678,9.90,1e2\r\n6901234567892,12,0.00001\r\n"));
    Press("btnPrintPage");
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(LastRecords(), PythonJson(R"([{"条码":"123456789012345678","价格":"9.90","数量":"1e2"},)"
                                        R"({"条码":"6901234567892","价格":"12","数量":"0.00001"}])"));
}

// The committed fixtures give the records their cells show (dates, logical values, cached
// formula results, codes kept as text); an error value stops the command.
TEST_F(AddinHostCommands, FixturesGiveTheirRecords)
{
    Start(QStringLiteral(QDK_FIXTURES_DIR "/sheets/gbk.csv"));
    const struct {
        const char* file;
        int sheet;
        int line;  // 0: the page
        const char* records;
        const char* message;
    } cases[] = {
        {"gbk.csv", 0, 0, R"([{"品名":"苹果","规格":"大,红","数量":"3"},{"品名":"梨","规格":"小","数量":"007"}])", ""},
        {"script.xlsx", 0, 0, R"([{"编号":"A-1","生产日期":"2024/3/5","合计":""}])", ""},
        {"office.xlsx", 0, 4,
         R"([{"品名":"苹果汁","数量":"1","单价":"0.1","金额":"0.1","日期":"1900/2/28","在售":"-1","检查":"苹果"}])",
         ""},
        {"office.xlsx", 0, 0, "", "单元格G2的值无效！"},
        {"office.xlsx", 1, 0, R"([{"编号":"7"}])", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " sheet " + std::to_string(c.sheet) + " line " + std::to_string(c.line));
        QString error;
        ASSERT_TRUE(window.Open(QStringLiteral(QDK_FIXTURES_DIR "/sheets/") + c.file, error)) << error.toStdString();
        ASSERT_TRUE(window.ShowSheet(c.sheet));
        dialogs.previews.clear();
        dialogs.messages.clear();
        if (c.line > 0) {
            ClickRow(c.line);
            Press("btnPrintLine");
        } else {
            Press("btnPrintPage");
        }
        if (*c.message != '\0') {
            EXPECT_EQ(dialogs.messages, QStringList{QString::fromUtf8(c.message)});
            EXPECT_TRUE(dialogs.previews.empty());
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join('|').toStdString();
            EXPECT_EQ(LastRecords(), PythonJson(c.records));
        }
    }
}

// A template over a workbook goes into a new .xlsx at the path picked, which reads back whole.
TEST_F(AddinHostCommands, TemplateOverAWorkbookIsANewWorkbook)
{
    const QString path = user.Path("价目.xlsx");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QDK_FIXTURES_DIR "/sheets/office.xlsx"), path));
    Start(path);
    const QString chosen = user.Path("价目-模板.xlsx");
    window.SetSavePathChooser([&](const QString& suggested) {
        EXPECT_EQ(suggested, chosen);
        return chosen;
    });
    dialogs.choice = {label, true, {"条码", "$打印份数$"}};
    Press("btnPrintConfig");
    EXPECT_EQ(window.FilePath(), chosen);
    Workbook book;
    QString error;
    ASSERT_TRUE(WorkbookReader::Read(chosen, book, error)) << error.toStdString();
    // The names follow the sheet's own header; its three rows stay.
    ASSERT_EQ(book.sheets[0].rows.size(), 4u);
    ASSERT_EQ(book.sheets[0].rows[0].size(), 9u);
    EXPECT_EQ(book.sheets[0].rows[0][6].text, "检查");
    EXPECT_EQ(book.sheets[0].rows[0][7].text, "条码");
    EXPECT_EQ(book.sheets[0].rows[0][8].text, "$打印份数$");
    EXPECT_EQ(book.sheets[0].rows[1][0].text, "苹果");
    EXPECT_EQ(book.sheets[1].rows[1][0].number, 7);  // the other sheet is kept
}

// A cancelled save-as leaves the header unsaved: commands that write nothing do not ask again,
// and closing the window asks (cancel keeps it open, discard closes it without a file).
TEST_F(AddinHostCommands, ADeclinedSaveIsAskedAgainOnlyOnClosing)
{
    const QString path = user.Path("货品.xlsx");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QDK_FIXTURES_DIR "/sheets/script.xlsx"), path));
    Start(path);
    int asked = 0;
    window.SetSavePathChooser([&](const QString&) {
        ++asked;
        return QString();
    });
    dialogs.choice = {label, true, {"条码"}};
    Press("btnPrintConfig");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.IsModified());
    EXPECT_TRUE(window.windowTitle().endsWith(" *"));

    ClickRow(2);
    for (const char* id : {"btnPrintPage", "btnPrintLine", "btnDesignLabel"}) Press(id);
    EXPECT_EQ(dialogs.previews.size(), 2u) << dialogs.messages.join(" ").toStdString();
    EXPECT_EQ(asked, 1);

    QString question;
    const auto closeAnswering = [&](const QString& button) {
        qdktest::OnNextModal<QMessageBox>([&, button](QMessageBox* box) {
            question = box->text();
            for (QAbstractButton* shown : box->buttons())
                if (shown->text() == button) shown->click();
        });
        window.windowHandle()->close();
        QCoreApplication::processEvents();
    };
    closeAnswering(QStringLiteral("取消"));
    EXPECT_EQ(question, QStringLiteral("表格“货品.xlsx”已改变，是否保存更改？"));
    EXPECT_TRUE(window.isVisible());
    closeAnswering(QStringLiteral("保存(&S)"));  // the save-as is declined again
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(window.isVisible());
    closeAnswering(QStringLiteral("不保存(&N)"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(QDir(user.Path("")).entryList({"*.xlsx"}), QStringList{"货品.xlsx"});
}

}  // namespace addin_host_commands_test
