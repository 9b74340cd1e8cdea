// The data-link manager on real files: listing, adding, editing, deleting and testing data links
// (the SQLite ODBC driver, checked against isql), and the read-only text window.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "data/dialogs/CDataSourceDlg.h"
#include "data/dialogs/CDataSourceFormat.h"
#include "data/dialogs/OdbcLinkDialog.h"
#include "tests/data/DataSetTestSupport.h"
#include "tests/support/ModalDriver.h"
#include "ui/CFileNameDlg.h"
#include "ui/CFileNameEdit.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"
#include "ui/MarkedList.h"
#include "tests/support/TestSupport.h"

namespace data_source_dlg_test {

using namespace morvak;

namespace {

const QString kNoRow = "请选择一个数据源！";
const QString kGone = "选中的数据源不存在，是否从列表中移除此项？";

QByteArray Utf16Le(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

class DataSourceDialog : public datasettest::DataSetFolders {
protected:
    // A dialog as exec() opens it.
    static std::unique_ptr<CDataSourceDlg> Open()
    {
        auto dialog = std::make_unique<CDataSourceDlg>();
        dialog->OnInitDialog();
        dialog->show();
        return dialog;
    }

    // A file of other tools: a byte-order mark, the text in UTF-16LE.
    QString WriteForeign(const QString& fileName, const QString& text) const
    {
        const QString path = DataLinkFolder() + "/" + fileName;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xFF\xFE", 2) + Utf16Le(text));
        return path;
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QStringList Rows(const CDataSourceDlg& dialog)
    {
        QStringList rows;
        for (int row = 0; row < dialog.List()->RowCount(); ++row) {
            const QTreeWidgetItem* item = dialog.List()->topLevelItem(row);
            rows << item->text(0) + "|" + item->text(1);
        }
        return rows;
    }

    static void Mark(CDataSourceDlg& dialog, const QString& name)
    {
        for (int row = 0; row < dialog.List()->RowCount(); ++row)
            if (dialog.List()->topLevelItem(row)->text(0) == name) return dialog.List()->SetSelectionMark(row);
        ADD_FAILURE() << "no row " << name.toStdString();
    }

    static void Click(const CDataSourceDlg& dialog, int id) { FindControl<QPushButton>(&dialog, id)->click(); }
};

}  // namespace

TEST_F(DataSourceDialog, ListsLinksByNameWithTheirStringsAndPasswordsMasked)
{
    const QString secret = WriteForeign("B.UDL", "[oledb]\r\n; c\r\nDSN=x;PWD=secret;\r\n");
    WriteForeign("多行.udl", "[oledb]\r\n; c\r\nA=1;\r\n\r\nPassword={s;e}}c};B=2;\r\n");
    WriteForeign("旧.udl", "x\r\n;c\r\nOld=1\r\n;d\r\nProvider=P;\r\n");
    WriteForeign("note.txt", "[oledb]\r\n; c\r\nDSN=txt;\r\n");
    QDir(DataLinkFolder()).mkpath("dir.udl");
    auto dialog = Open();
    EXPECT_EQ(Rows(*dialog), QStringList({"B|DSN=x;PWD=******;", "多行|A=1;Password=******;B=2;",
                                          "旧|Provider=P;", "货品|" + ConnectionString()}));
    EXPECT_FALSE(dialog->List()->topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(Bytes(secret).contains(Utf16Le("PWD=secret;")));

    QFile::remove(secret);
    Click(*dialog, CDataSourceDlg::kRefreshId);
    EXPECT_EQ(dialog->List()->RowCount(), 3);

    QDir(DataLinkFolder()).removeRecursively();
    Click(*dialog, CDataSourceDlg::kRefreshId);
    EXPECT_EQ(dialog->List()->RowCount(), 0);
}

// The data-link dialog, then the name prompt; the folder is made where a file stood.
TEST_F(DataSourceDialog, AddWritesTheDataLinkFile)
{
    QDir(DataLinkFolder()).removeRecursively();
    QFile placeholder(DataLinkFolder());
    ASSERT_TRUE(placeholder.open(QIODevice::WriteOnly));
    placeholder.close();
    auto dialog = Open();
    EXPECT_EQ(dialog->List()->RowCount(), 0);

    const QString string = "Driver={SQLite3};Database=/数据/a b.db;PWD=secret;";
    qdktest::OnNextModal<OdbcLinkDialog>([&](OdbcLinkDialog* link) {
        qdktest::OnNextModal<CFileNameDlg>([](CFileNameDlg* names) {
            names->Edit()->setText("新");
            names->OkButton()->click();
        });
        FindControl<QLineEdit>(link, OdbcLinkDialog::kConnectionStringId)->setText(string);
        link->accept();
    });
    Click(*dialog, CDataSourceDlg::kAddId);
    EXPECT_EQ(Rows(*dialog), QStringList({"新|Driver={SQLite3};Database=/数据/a b.db;PWD=******;"}));

    const QString path = DataLinkFolder() + "/新.udl";
    ASSERT_TRUE(QFileInfo(DataLinkFolder()).isDir());
    EXPECT_TRUE(Bytes(path).startsWith("\xFF\xFE"));
    const qdktest::CommandResult text = qdktest::RunCommand("iconv", {"-f", "UTF-16LE", "-t", "UTF-8", path});
    EXPECT_EQ(text.out, "\xEF\xBB\xBF[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" +
                            string.toStdString() + "\r\n");
    const qdktest::CommandResult kind = qdktest::RunCommand("file", {"-b", path});
    EXPECT_NE(kind.out.find("UTF-16, little-endian text"), std::string::npos) << kind.out;
}

TEST_F(DataSourceDialog, AddAsksForAFreeNameAndWritesNothingWhenCancelled)
{
    auto dialog = Open();
    const QStringList before = QDir(DataLinkFolder()).entryList(QDir::Files);
    int prompts = 0;
    QString answer;
    dialog->promptNew = [&](QWidget*, QString& text) {
        ++prompts;
        text = answer;
        return !answer.isNull();
    };
    {
        datasettest::NoModalExpected none;
        Click(*dialog, CDataSourceDlg::kAddId);  // cancelled
        answer = "";
        Click(*dialog, CDataSourceDlg::kAddId);  // an empty string
    }
    EXPECT_EQ(prompts, 2);

    answer = "DSN=x;";
    FeedbackRecorder recorder;
    qdktest::OnNextModal<CFileNameDlg>([&](CFileNameDlg* names) {
        names->Edit()->setText("货品");
        names->OkButton()->click();
        names->Edit()->setText("X");
        names->close();  // the close box
    });
    Click(*dialog, CDataSourceDlg::kAddId);
    ASSERT_EQ(recorder.entries.size(), 1u);
    EXPECT_EQ(recorder.entries[0].text, "名称已存在！");
    EXPECT_EQ(QDir(DataLinkFolder()).entryList(QDir::Files), before);
    EXPECT_EQ(dialog->List()->RowCount(), 1);
}

// The name check ignores case, as the listing does; a pasted name that would leave the folder is
// never written.
TEST_F(DataSourceDialog, NamesAreCheckedBeforeWriting)
{
    WriteForeign("Ab.UDL", "[oledb]\r\n; c\r\nDSN=x;\r\n");
    auto dialog = Open();
    dialog->promptNew = [](QWidget*, QString& text) {
        text = "DSN=y;";
        return true;
    };
    FeedbackRecorder recorder;
    qdktest::OnNextModal<CFileNameDlg>([&](CFileNameDlg* names) {
        names->Edit()->setText("aB");
        names->OkButton()->click();
        EXPECT_TRUE(names->isVisible());
        names->Edit()->setText("../x");
        names->OkButton()->click();  // the prompt refuses it already
        EXPECT_TRUE(names->isVisible());
        names->reject();
    });
    Click(*dialog, CDataSourceDlg::kAddId);
    EXPECT_EQ(recorder.Texts(), QStringList({"名称已存在！", CFileNameEdit::RefusedCharacterTip()}));
    EXPECT_FALSE(QFile::exists(root_.filePath("x.udl")));
    EXPECT_EQ(dialog->List()->RowCount(), 2);
}

// Several lines after the comment: the list joins them, the editor gets them with LF; OK rewrites
// the file in our layout and the row at once.
TEST_F(DataSourceDialog, ModifyHandsTheLinesToTheEditorAndRewritesTheFile)
{
    const QString path = WriteForeign("多行.UDL", "[oledb]\r\n; c\r\nA=1;\r\n\r\nB=2;\r\n");
    auto dialog = Open();
    Mark(*dialog, "多行");
    EXPECT_EQ(dialog->List()->currentItem()->text(1), "A=1;B=2;");

    QString handed;
    dialog->promptEdit = [&](QWidget*, QString& text) {
        handed = text;
        return false;
    };
    Click(*dialog, CDataSourceDlg::kModifyId);
    EXPECT_EQ(handed, "A=1;\n\nB=2;\n");
    EXPECT_EQ(Bytes(path), QByteArray("\xFF\xFE", 2) + Utf16Le("[oledb]\r\n; c\r\nA=1;\r\n\r\nB=2;\r\n"));

    // The data-link dialog itself: it opens on the whole string, and its OK string is stored.
    dialog->promptEdit = &OdbcLinkDialog::PromptEdit;
    qdktest::OnNextModal<OdbcLinkDialog>([&](OdbcLinkDialog* link) {
        auto* edit = FindControl<QLineEdit>(link, OdbcLinkDialog::kConnectionStringId);
        EXPECT_EQ(edit->text(), "A=1;B=2;");
        edit->setText("DSN=new;PWD=secret;");
        link->accept();
    });
    Click(*dialog, CDataSourceDlg::kModifyId);
    EXPECT_EQ(Bytes(path), DataLinkFile::Bytes("DSN=new;PWD=secret;"));
    EXPECT_EQ(Rows(*dialog), QStringList({"多行|DSN=new;PWD=******;", "货品|" + ConnectionString()}));
}

TEST_F(DataSourceDialog, CommandsWithoutARowOrWithoutItsFile)
{
    auto dialog = Open();
    FeedbackRecorder recorder;
    for (int id : {CDataSourceDlg::kModifyId, CDataSourceDlg::kDeleteId, CDataSourceDlg::kTestId}) Click(*dialog, id);
    EXPECT_EQ(recorder.Texts(), QStringList({kNoRow, kNoRow, kNoRow}));
    EXPECT_EQ(recorder.entries[0].objectName, "id15036");

    // Delete asks first; No keeps the file.
    recorder.entries.clear();
    Mark(*dialog, "货品");
    Click(*dialog, CDataSourceDlg::kDeleteId);
    EXPECT_EQ(recorder.Texts(), QStringList({"您确定删除数据源[货品]？"}));
    EXPECT_TRUE(QFile::exists(linkPath_));

    // Gone under the dialog: edit asks and No keeps the row; test asks, Yes removes the row, and
    // the test still runs.
    ASSERT_TRUE(QFile::remove(linkPath_));
    recorder.entries.clear();
    recorder.answers = {false, true};
    dialog->promptEdit = [](QWidget*, QString&) {
        ADD_FAILURE() << "the editor opened on a missing file";
        return false;
    };
    Click(*dialog, CDataSourceDlg::kModifyId);
    Click(*dialog, CDataSourceDlg::kTestId);
    ASSERT_EQ(recorder.Texts().size(), 3);
    EXPECT_EQ(recorder.Texts()[0], kGone);
    EXPECT_EQ(recorder.Texts()[1], kGone);
    EXPECT_EQ(recorder.Texts()[2], "连接失败！\n数据源文件“货品.udl”不存在。");
    EXPECT_EQ(dialog->List()->RowCount(), 0);

    // Delete of a row whose file went: the row goes, with no error.
    WriteLink("甲");
    WriteLink("乙");
    Click(*dialog, CDataSourceDlg::kRefreshId);
    ASSERT_TRUE(QFile::remove(DataLinkFolder() + "/甲.udl"));
    recorder.entries.clear();
    recorder.answers = {true, true};
    Mark(*dialog, "甲");
    Click(*dialog, CDataSourceDlg::kDeleteId);
    Mark(*dialog, "乙");
    Click(*dialog, CDataSourceDlg::kDeleteId);
    EXPECT_EQ(recorder.Texts(), QStringList({"您确定删除数据源[甲]？", "您确定删除数据源[乙]？"}));
    EXPECT_FALSE(QFile::exists(DataLinkFolder() + "/乙.udl"));
    EXPECT_EQ(dialog->List()->RowCount(), 0);
}

// The same strings through isql: it connects to the database and fails on the driver alike.
TEST_F(DataSourceDialog, TestConnectionOpensAndReportsTheDriverManagersDiagnostic)
{
    const QString bad = "Driver={No Such Driver};Database=x;";
    EXPECT_TRUE(DataLinkFile::Write(DataLinkFolder() + "/坏.udl", bad));
    auto dialog = Open();
    FeedbackRecorder recorder;
    Mark(*dialog, "货品");
    Click(*dialog, CDataSourceDlg::kTestId);
    Mark(*dialog, "坏");
    Click(*dialog, CDataSourceDlg::kTestId);
    ASSERT_EQ(recorder.Texts().size(), 2);
    EXPECT_EQ(recorder.Texts()[0], "连接成功！");
    const QString failure = recorder.Texts()[1];
    EXPECT_TRUE(failure.startsWith("连接失败！\n[01000][unixODBC][Driver Manager]")) << failure.toStdString();

    if (!qdktest::HaveTool("isql")) QDK_SKIP_MISSING_TOOL() << "isql (unixodbc) missing";
    const qdktest::CommandResult good = qdktest::RunCommand("isql", {"-v", "-k", ConnectionString()});
    EXPECT_EQ(good.exitCode, 0) << good.out << good.err;
    EXPECT_NE(good.out.find("Connected!"), std::string::npos) << good.out;
    const qdktest::CommandResult unknown = qdktest::RunCommand("isql", {"-v", "-k", bad});
    EXPECT_NE(unknown.exitCode, 0);
    const std::string diagnostic = failure.mid(QString("连接失败！\n").size()).toStdString();
    EXPECT_NE((unknown.out + unknown.err).find(diagnostic), std::string::npos) << unknown.out << unknown.err;
}

// A string written over several lines with an empty line between is tested whole, as listed:
// the database of its second part is the one opened.
TEST_F(DataSourceDialog, TestConnectionOpensTheWholeStringOfALinkOverSeveralLines)
{
    QTemporaryDir folder;
    const QString csv = folder.filePath("codes.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("code\n007\n") > 0);
    file.close();
    const QString database = folder.filePath("shop.db");
    WriteForeign("表.udl", "[oledb]\r\n; c\r\nDriver={QDK Workbook};\r\n\r\nDBQ=" + csv + "\r\n");
    WriteForeign("库.udl", "[oledb]\r\n; c\r\nDriver={SQLite3};\r\n\r\nDatabase=" + database + ";\r\n");
    auto dialog = Open();
    FeedbackRecorder recorder;
    Mark(*dialog, "表");
    Click(*dialog, CDataSourceDlg::kTestId);
    Mark(*dialog, "库");
    Click(*dialog, CDataSourceDlg::kTestId);
    EXPECT_EQ(recorder.Texts(), QStringList({"连接成功！", "连接成功！"}));
    EXPECT_TRUE(QFile::exists(database));
    EXPECT_TRUE(Rows(*dialog).contains("库|Driver={SQLite3};Database=" + database + ";"));
}

// 修改 of a link written over several lines: OK without a change keeps the file's bytes, a change
// writes the whole new string, and the link still opens the database named on its later line.
TEST_F(DataSourceDialog, ModifyKeepsAndWritesTheWholeStringOfALinkOverSeveralLines)
{
    QTemporaryDir folder;
    const QString database = folder.filePath("shop.db");
    const QString text = "[oledb]\r\n; c\r\nDriver={SQLite3};\r\n\r\nDatabase=" + database + ";\r\n";
    const QString path = WriteForeign("库.udl", text);
    const QByteArray written = Bytes(path);
    auto dialog = Open();
    FeedbackRecorder recorder;
    const auto modify = [&](const QString& typed) {
        QString shown;
        qdktest::OnNextModal<OdbcLinkDialog>([&](OdbcLinkDialog* link) {
            shown = link->ConnectionString();
            if (!typed.isEmpty()) link->SetConnectionString(typed);
            link->accept();
        });
        Mark(*dialog, "库");
        Click(*dialog, CDataSourceDlg::kModifyId);
        return shown;
    };
    const auto connects = [&] {
        recorder.entries.clear();
        QFile::remove(database);
        Mark(*dialog, "库");
        Click(*dialog, CDataSourceDlg::kTestId);
        return recorder.Texts() == QStringList{"连接成功！"} && QFile::exists(database);
    };

    const QString whole = "Driver={SQLite3};Database=" + database + ";";
    EXPECT_EQ(modify({}), whole);
    EXPECT_EQ(Bytes(path), written);
    EXPECT_TRUE(connects());

    const QString changed = whole + "Timeout=2000;";
    EXPECT_EQ(modify(changed), whole);
    EXPECT_EQ(Bytes(path), DataLinkFile::Bytes(changed));
    EXPECT_TRUE(Rows(*dialog).contains("库|" + changed));
    EXPECT_TRUE(connects()) << recorder.Texts().join('|').toStdString();
}

TEST(DataSourceFormat, ShowsTheTextUnchangedAndReadOnly)
{
    const QString json = "[\n   {\n      \"name\" : \"品名\",\n      \"value\" : \"a\\tb <&>\"\n   }\n]\n";
    CDataSourceFormat window;
    window.text = json;
    qdktest::OnNextModal<CDataSourceFormat>([&](CDataSourceFormat* shown) {
        EXPECT_EQ(shown->Edit()->toPlainText(), json);
        EXPECT_TRUE(shown->Edit()->isReadOnly());
        QTest::keyClick(shown->Edit(), Qt::Key_X);
        EXPECT_EQ(shown->Edit()->toPlainText(), json);
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    EXPECT_EQ(window.exec(), QDialog::Rejected);
    EXPECT_EQ(window.windowTitle(), "数据源格式");
}

}  // namespace data_source_dlg_test
