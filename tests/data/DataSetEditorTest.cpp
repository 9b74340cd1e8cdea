// The data-set editor under QTest on real files: data links, tables and fields of SQLite through
// unixODBC, the SQL buttons, saving new and existing data sets, and data links made and edited
// through the data-link dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <sys/stat.h>

#include "data/dialogs/CDataSetEditorDlg.h"
#include "data/dialogs/OdbcLinkDialog.h"
#include "tests/data/DataSetTestSupport.h"
#include "tests/support/ModalDriver.h"
#include "ui/CFileNameDlg.h"
#include "ui/CFileNameEdit.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"

namespace data_set_editor_test {

using namespace morvak;
using Editor = CDataSetEditorDlg;
using Kind = FeedbackRecorder::Kind;

namespace {

QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) texts.append(list->item(row)->text());
    return texts;
}

QStringList Texts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts.append(box->itemText(i));
    return texts;
}

// A data-set file as python3's json reads it, keys sorted.
std::string DataSetJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return PythonJson(file.readAll().toStdString());
}

// A JSON string as python3's json writes it.
std::string Quoted(const QString& text)
{
    return PythonJson("\"" + text.toStdString() + "\"");
}

class DataSetEditor : public datasettest::DataSetFolders {
protected:
    // An editor as its opener shows it.
    std::unique_ptr<Editor> Open(const QString& path = {}, const QString& name = {})
    {
        auto editor = std::make_unique<Editor>(DataLinkFolder(), DataSetFolder(), path, name);
        editor->SetTakenNames({"旧"});
        editor->OnInitDialog();
        editor->show();
        return editor;
    }

    template <class T>
    static T* Control(const Editor& editor, int id)
    {
        T* control = FindControl<T>(&editor, id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static void Click(const Editor& editor, int id) { Control<QAbstractButton>(editor, id)->click(); }
    static QComboBox* Links(const Editor& editor) { return Control<QComboBox>(editor, Editor::kDataLinkListId); }
    static QListWidget* Tables(const Editor& editor) { return Control<QListWidget>(editor, Editor::kTableListId); }
    static QListWidget* Fields(const Editor& editor) { return Control<QListWidget>(editor, Editor::kFieldListId); }
    static QPlainTextEdit* Sql(const Editor& editor) { return Control<QPlainTextEdit>(editor, Editor::kSqlEditId); }

    static void ChooseLink(const Editor& editor, const QString& name)
    {
        const int index = Links(editor)->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        Links(editor)->setCurrentIndex(index);
    }
    static void ChooseTable(const Editor& editor, const QString& name)
    {
        const QList<QListWidgetItem*> found = Tables(editor)->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        found.first()->setSelected(true);
    }
};

}  // namespace

TEST_F(DataSetEditor, NewDataSetSavesUnderAnAcceptedNameAndCloses)
{
    FeedbackRecorder recorder;
    auto editor = Open();
    EXPECT_TRUE(Control<QRadioButton>(*editor, Editor::kUserTablesId)->isChecked());
    EXPECT_EQ(Links(*editor)->currentIndex(), -1);
    ChooseLink(*editor, "货品");
    EXPECT_EQ(Texts(Tables(*editor)), (QStringList{"items", "my table", "blobs", "big", "empty", "v"}));
    Sql(*editor)->setPlainText("SELECT a, b, c,\nb AS d FROM items");
    bool refused = false;
    qdktest::OnNextModal<CFileNameDlg>([&](CFileNameDlg* prompt) {
        prompt->Edit()->setText("旧");
        prompt->OkButton()->click();
        refused = prompt->isVisible();
        prompt->Edit()->setText("新");
        prompt->OkButton()->click();
    });
    Click(*editor, Editor::kSaveId);
    EXPECT_TRUE(refused);
    EXPECT_EQ(recorder.Texts(), QStringList{"名称已存在！"});
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Control<QLabel>(*editor, Editor::kNameLabelId)->text(), "新");
    // "DataSource" is exactly the path after "File Name="; TEXT columns are reported as long text.
    EXPECT_EQ(DataSetJson(DataSetFolder() + "/新.json"),
              "{\"DataSource\": " + Quoted(linkPath_) +
                  ", \"Fields\": [{\"FieldName\": \"a\", \"FieldType\": 3}, {\"FieldName\": \"b\", \"FieldType\": 201}, "
                  "{\"FieldName\": \"c\", \"FieldType\": 5}, {\"FieldName\": \"d\", \"FieldType\": 201}], "
                  "\"SQL\": \"SELECT a, b, c,\\nb AS d FROM items\"}");
}

TEST_F(DataSetEditor, ExistingDataSetIsOverwrittenAndTheEditorEndsAccepted)
{
    FeedbackRecorder recorder;
    const QString path = WriteDataSet("旧", linkPath_, "SELECT a FROM items", {{"a", 3}});
    auto editor = Open(path, "旧");
    EXPECT_EQ(Links(*editor)->currentText(), "货品");
    EXPECT_EQ(Tables(*editor)->count(), 6);
    EXPECT_EQ(Sql(*editor)->toPlainText(), "SELECT a FROM items");
    Sql(*editor)->setPlainText("SELECT p, q FROM blobs");  // only types data sets leave out
    {
        const datasettest::NoModalExpected noPrompt;
        Click(*editor, Editor::kSaveId);
    }
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(recorder.entries.empty());
    EXPECT_EQ(DataSetJson(path), "{\"DataSource\": " + Quoted(linkPath_) + ", \"SQL\": \"SELECT p, q FROM blobs\"}");
    QTest::keyClick(Control<QPushButton>(*editor, Editor::kPreviewId), Qt::Key_Return);
    QTest::keyClick(editor.get(), Qt::Key_Enter);
    EXPECT_TRUE(editor->isVisible());  // Enter outside the SQL box does not close it
    Click(*editor, 2);
    EXPECT_EQ(editor->result(), QDialog::Accepted);

    auto unsaved = Open(path, "旧");
    Click(*unsaved, 2);
    EXPECT_EQ(unsaved->result(), QDialog::Rejected);
}

TEST_F(DataSetEditor, DataSetSelectsItsDataLinkByTheWholeName)
{
    WriteLink("AB");
    const QString onA = WriteDataSet("甲", WriteLink("A"), "SELECT 1");
    auto editor = Open();
    {
        const QSignalBlocker quiet(Links(*editor));
        Links(*editor)->clear();
        Links(*editor)->addItems({"AB", "货品", "A"});
        Links(*editor)->setCurrentIndex(-1);
    }
    editor->LoadDataSet(onA);
    EXPECT_EQ(Links(*editor)->currentText(), "A");
    EXPECT_EQ(Tables(*editor)->count(), 6);
}

TEST_F(DataSetEditor, GoneDataLinkWarnsSelectsNoneAndShowsTheSql)
{
    FeedbackRecorder recorder;
    const QString path = WriteDataSet("旧", DataLinkFolder() + "/gone.udl", "SELECT 2");
    auto editor = Open(path, "旧");
    EXPECT_EQ(recorder.entries, (std::vector<FeedbackRecorder::Entry>{
                                    {Kind::Message, "id15053", "注意：当前数据集所绑定的数据源不存在！"}}));
    EXPECT_EQ(Links(*editor)->currentIndex(), -1);
    EXPECT_EQ(Tables(*editor)->count(), 0);
    EXPECT_EQ(Sql(*editor)->toPlainText(), "SELECT 2");
}

TEST_F(DataSetEditor, OnlyAnotherFilterReloadsTheTables)
{
    auto editor = Open();
    ChooseLink(*editor, "货品");
    ChooseTable(*editor, "items");
    EXPECT_EQ(Texts(Fields(*editor)), (QStringList{"*", "a", "b", "c"}));

    Click(*editor, Editor::kUserTablesId);  // the current filter: nothing reloads
    EXPECT_EQ(Fields(*editor)->count(), 4);
    EXPECT_EQ(Tables(*editor)->selectedItems().size(), 1);

    Click(*editor, Editor::kSystemTablesId);
    EXPECT_EQ(editor->TableFilter(), -1);
    EXPECT_EQ(Tables(*editor)->count(), 0);  // this driver lists no system table
    EXPECT_EQ(Fields(*editor)->count(), 0);

    Click(*editor, Editor::kAllTablesId);
    EXPECT_EQ(editor->TableFilter(), 0);
    EXPECT_EQ(Tables(*editor)->count(), 6);

    Links(*editor)->setCurrentIndex(-1);
    EXPECT_EQ(Tables(*editor)->count(), 0);
    Click(*editor, Editor::kUserTablesId);  // no data link: both lists stay empty
    EXPECT_EQ(editor->TableFilter(), 1);
    EXPECT_EQ(Tables(*editor)->count(), 0);
}

TEST_F(DataSetEditor, FieldsOfAQuotedTableAndTheInsertButtons)
{
    auto editor = Open();
    ChooseLink(*editor, "货品");
    ChooseTable(*editor, "my table");
    EXPECT_EQ(Texts(Fields(*editor)), (QStringList{"*", "x", "y y"}));

    ChooseTable(*editor, "items");
    QListWidget* fields = Fields(*editor);
    for (const int row : {2, 0, 1}) fields->item(row)->setSelected(true);
    Click(*editor, Editor::kInsertFieldsId);
    EXPECT_EQ(Sql(*editor)->toPlainText(), "*,a,b");

    Click(*editor, Editor::kClearSqlId);
    Click(*editor, 14129);
    Click(*editor, Editor::kInsertTableId);
    Click(*editor, 14132);
    EXPECT_EQ(Sql(*editor)->toPlainText(), " SELECT items LEFT JOIN  ON ");
    QTextCursor cursor = Sql(*editor)->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(7, QTextCursor::KeepAnchor);  // "SELECT" replaced
    Sql(*editor)->setTextCursor(cursor);
    Click(*editor, 14142);
    EXPECT_EQ(Sql(*editor)->toPlainText(), "  IS NOT NULL  items LEFT JOIN  ON ");
}

TEST_F(DataSetEditor, CommandsWithoutADataLinkOrSql)
{
    FeedbackRecorder recorder;
    recorder.answers = {true};
    auto editor = Open();
    QFile::remove(linkPath_);
    Click(*editor, Editor::kPreviewId);
    ChooseLink(*editor, "货品");  // its file has gone: Yes removes the item
    EXPECT_EQ(Links(*editor)->count(), 0);
    WriteLink("货品");
    Click(*editor, Editor::kReloadLinksId);
    ChooseLink(*editor, "货品");
    Click(*editor, Editor::kSaveId);
    EXPECT_EQ(recorder.Texts(), (QStringList{"请选择一个数据源！", "选中的数据源不存在，是否从列表中移除此项？",
                                             "SQL不能为空！"}));
}

TEST_F(DataSetEditor, CancellingTheLinkDialogWritesNothing)
{
    auto editor = Open();
    qdktest::OnNextModal<OdbcLinkDialog>([](OdbcLinkDialog* dialog) { dialog->reject(); });
    {
        const datasettest::NoModalExpected noPrompt("morvak::OdbcLinkDialog");
        Click(*editor, Editor::kNewLinkId);
    }
    EXPECT_EQ(ListDataFileNames(DataLinkFolder(), kDataLinkSuffix), QStringList{"货品"});
    EXPECT_EQ(Texts(Links(*editor)), QStringList{"货品"});
}

TEST_F(DataSetEditor, LinksMadeAndEditedThroughTheLinkDialog)
{
    auto editor = Open();
    ChooseLink(*editor, "货品");
    const QString made = "Driver={SQLite3};Database=" + databasePath_ + ";Timeout=500;";
    qdktest::OnNextModal<OdbcLinkDialog>([&](OdbcLinkDialog* dialog) {
        qdktest::OnNextModal<CFileNameDlg>([](CFileNameDlg* prompt) {
            prompt->Edit()->setText("新源");
            prompt->OkButton()->click();
        });
        FindControl<QLineEdit>(dialog, OdbcLinkDialog::kConnectionStringId)->setText(made);
        dialog->accept();
    });
    Click(*editor, Editor::kNewLinkId);
    const QString path = DataLinkFolder() + "/新源.udl";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), DataLinkFile::Bytes(made));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Texts(Links(*editor)), (QStringList{"货品", "新源"}));
    EXPECT_EQ(Links(*editor)->currentText(), "货品");  // the new one is not selected

    Links(*editor)->setCurrentIndex(1);
    QString shown;
    qdktest::OnNextModal<OdbcLinkDialog>([&](OdbcLinkDialog* dialog) {
        shown = dialog->ConnectionString();
        dialog->SetConnectionString(ConnectionString());
        dialog->accept();
    });
    Click(*editor, Editor::kEditLinkId);
    EXPECT_EQ(shown, made);
    QString text;
    ASSERT_TRUE(DataLinkFile::ReadEditorText(path, text));
    EXPECT_EQ(text, ConnectionString() + "\n");
}

}  // namespace data_set_editor_test
