// The data-link dialog: the strings it builds from a driver or a workbook, its connection test,
// and editing the text a data link holds.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "data/ConnectionString.h"
#include "data/dialogs/OdbcLinkDialog.h"
#include "tests/data/DataSetTestSupport.h"
#include "tests/support/ModalDriver.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"

namespace odbc_link_dialog_test {

using namespace morvak;

namespace {

using OdbcLink = datasettest::DataSetFolders;

// The connection-string edit of the dialog.
QLineEdit* StringEdit(const OdbcLinkDialog& dialog)
{
    return FindControl<QLineEdit>(&dialog, OdbcLinkDialog::kConnectionStringId);
}

}  // namespace

// Choosing a driver writes its Driver attribute. Choosing a workbook writes a string that parses
// back to exactly the driver and the path.
TEST_F(OdbcLink, BuildsStringsThatReadBackAsChosen)
{
    OdbcLinkDialog dialog;
    auto* drivers = FindControl<QComboBox>(&dialog, OdbcLinkDialog::kDriverId);
    const int sqlite = drivers->findText("SQLite3");
    ASSERT_GE(sqlite, 0);
    // No driver is selected at first.
    EXPECT_EQ(drivers->currentIndex(), -1);
    // The activated signal is emitted directly, as a user's pick would emit it; setCurrentIndex
    // alone does not emit activated.
    emit drivers->activated(sqlite);
    EXPECT_EQ(dialog.ConnectionString(), "Driver={SQLite3};");

    const QString path = "/tmp/a;b}c {d}.xlsx";  // ";" and "}" cannot add or end an attribute
    dialog.UseWorkbook(path);
    // Exactly two attributes: the ";", "}" and braces in the path stayed inside the DBQ value
    // instead of splitting it.
    const std::vector<ConnectionAttribute> attributes = ParseConnectionString(dialog.ConnectionString());
    ASSERT_EQ(attributes.size(), 2u) << dialog.ConnectionString().toStdString();
    EXPECT_EQ(ConnectionAttributeValue(attributes, "Driver"), "QDK Workbook");
    EXPECT_EQ(ConnectionAttributeValue(attributes, "DBQ"), path);
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, OdbcLinkDialog::kWorkbookId)->text(), path);
}

// Three attempts in order: an empty string gives a balloon, the fixture's string succeeds, and an
// unknown driver fails with the driver's reason after the prefix.
TEST_F(OdbcLink, TestConnectionReportsTheOutcome)
{
    FeedbackRecorder recorder;
    OdbcLinkDialog dialog;
    EXPECT_FALSE(dialog.TestConnection());
    // The spaces around the fixture's connection string do not stop the test from succeeding.
    dialog.SetConnectionString(" " + ConnectionString() + " ");
    EXPECT_TRUE(dialog.TestConnection());
    dialog.SetConnectionString("Driver={No Such Driver};");
    // The Test button reports through the recorder just as a direct TestConnection call does.
    FindControl<QPushButton>(&dialog, OdbcLinkDialog::kTestId)->click();
    ASSERT_EQ(recorder.entries.size(), 3u);
    EXPECT_EQ(recorder.entries[0].kind, FeedbackRecorder::Kind::Balloon);
    EXPECT_EQ(recorder.entries[0].text, "请输入连接字符串！");
    EXPECT_EQ(recorder.entries[1].text, "测试连接成功。");
    EXPECT_TRUE(recorder.entries[2].text.startsWith("测试连接失败：\n")) << recorder.entries[2].text.toStdString();
    // Something more than the prefix has to follow, so the failure's reason is shown.
    EXPECT_GT(recorder.entries[2].text.size(), QString("测试连接失败：\n").size());
}

// The editor shows the whole string of a text over several lines; OK keeps the text unless the
// string was changed.
TEST_F(OdbcLink, PromptEditShowsTheWholeStringAndReplacesItOnlyWhenChanged)
{
    // The held text spreads the attributes over CRLF lines with a blank line between. The editor
    // shows them joined on one line.
    const QString read = "Driver={SQLite3};\r\n\r\nDatabase=/tmp/a.db;\r\n";
    const struct {
        const char* what;
        bool accept;
        QString typed;  // empty: leave the string as shown
        bool result;
        QString after;
    } cases[] = {
        {"cancel", false, {}, false, read},
        {"OK unchanged", true, {}, true, read},
        {"OK changed", true, "  DSN=b;  ", true, "DSN=b;"},
    };
    // In every case, cancelled or accepted, the editor first shows the whole string.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString text = read;
        QString shown;
        // The callback runs on the modal OdbcLinkDialog that PromptEdit opens, records what it
        // shows, then closes it.
        qdktest::OnNextModal<OdbcLinkDialog>([&](OdbcLinkDialog* dialog) {
            shown = StringEdit(*dialog)->text();
            if (!c.typed.isEmpty()) StringEdit(*dialog)->setText(c.typed);
            c.accept ? dialog->accept() : dialog->reject();
        });
        // PromptEdit returns whether OK was pressed, and changes the text only when the string was
        // edited.
        EXPECT_EQ(OdbcLinkDialog::PromptEdit(nullptr, text), c.result);
        EXPECT_EQ(shown, "Driver={SQLite3};Database=/tmp/a.db;");
        // Accepted unchanged, the original CRLF text stays as it was; accepted after an edit, the
        // typed string is stored trimmed ("  DSN=b;  " becomes "DSN=b;").
        EXPECT_EQ(text, c.after);
    }
}

}  // namespace odbc_link_dialog_test
