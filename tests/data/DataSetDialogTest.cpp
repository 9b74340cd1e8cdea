// The data-set dialog on real files: its list, choosing, deleting, previewing and editing.
#include <gtest/gtest.h>

#include <QFile>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "data/dialogs/CDataSetDlg.h"
#include "data/dialogs/CDataSetEditorDlg.h"
#include "data/dialogs/CDataSetPreviewDlg.h"
#include "tests/data/DataSetTestSupport.h"
#include "tests/support/ModalDriver.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"

namespace data_set_dialog_test {

using namespace morvak;

namespace {

// Builds on datasettest::DataSetFolders, whose WriteDataSet, linkPath_ and folders the tests use.
// Each file is written before a dialog is opened unless the test says otherwise.
class DataSetDialog : public datasettest::DataSetFolders {
protected:
    // A dialog as exec() opens it.
    static std::unique_ptr<CDataSetDlg> Open(int mode)
    {
        auto dialog = std::make_unique<CDataSetDlg>(mode);
        // OnInitDialog runs before show, as exec() would do, but no modal loop starts, so the test
        // calls slots and clicks buttons directly.
        dialog->OnInitDialog();
        dialog->show();
        return dialog;
    }

    // Writes raw bytes, for broken or unusual files that WriteDataSet would never produce.
    QString WriteText(const QString& name, const QByteArray& text) const
    {
        const QString path = DataSetFolder() + "/" + name + ".json";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    static int RowOf(const CDataSetDlg& dialog, const QString& name)
    {
        // The first column of each row is the data-set name. A missing name records a failure and
        // gives -1.
        for (int row = 0; row < dialog.RowCount(); ++row)
            if (dialog.RowTexts(row).first() == name) return row;
        ADD_FAILURE() << "no row " << name.toStdString();
        return -1;
    }
    static void Select(CDataSetDlg& dialog, const QString& name) { dialog.SelectRow(RowOf(dialog, name)); }
};

}  // namespace

TEST_F(DataSetDialog, ListsDataSetsAndChoosesNameAndFields)
{
    WriteDataSet("好", linkPath_, "SELECT a, b FROM items", {{"a", 3}, {"b", 201}});
    WriteText("坏", "{ not json");
    WriteText("无字段", R"({"DataSource": 7, "SQL": "SELECT 1"})");
    auto dialog = Open(CDataSetDlg::kChooseMode);
    ASSERT_EQ(dialog->RowCount(), 3);
    // The middle column holds the name of the linked data source, which is taken from linkPath_.
    EXPECT_EQ(dialog->RowTexts(RowOf(*dialog, "好")), (QStringList{"好", "货品", "SELECT a, b FROM items"}));
    // A file that is not JSON still gets a row, holding only its name. A number DataSource shows
    // as an empty link while the SQL is kept.
    EXPECT_EQ(dialog->RowTexts(RowOf(*dialog, "坏")), (QStringList{"坏", "", ""}));
    EXPECT_EQ(dialog->RowTexts(RowOf(*dialog, "无字段")), (QStringList{"无字段", "", "SELECT 1"}));
    // Control 1 is the choose button, and it is visible only in choose mode.
    EXPECT_TRUE(FindControl<QPushButton>(dialog.get(), 1)->isVisible());

    const struct {
        const char* name;
        FieldTypeMap fields;
    } cases[] = {{"好", {{"a", 3}, {"b", 201}}}, {"坏", {}}, {"无字段", {}}};
    // A data set that cannot be read can still be chosen, and it yields an empty field map.
    for (const auto& chosen : cases) {
        auto again = Open(CDataSetDlg::kChooseMode);
        Select(*again, chosen.name);
        FindControl<QPushButton>(again.get(), 1)->click();
        EXPECT_EQ(again->result(), QDialog::Accepted) << chosen.name;
        EXPECT_EQ(again->ChosenName(), chosen.name);
        EXPECT_EQ(again->Fields(), chosen.fields) << chosen.name;
    }

    auto manage = Open(CDataSetDlg::kManageMode);
    EXPECT_FALSE(FindControl<QPushButton>(manage.get(), 1)->isVisible());
    // In manage mode accept() does not close the dialog.
    manage->accept();  // Enter in manage mode chooses nothing
    EXPECT_TRUE(manage->isVisible());
}

TEST_F(DataSetDialog, CommandsWithoutASelection)
{
    FeedbackRecorder recorder;
    WriteDataSet("好", linkPath_, "SELECT 1");
    auto dialog = Open(CDataSetDlg::kChooseMode);
    // Four commands give three messages: modify has its own wording, delete and preview share one,
    // and choosing with nothing selected shows nothing and keeps the dialog open.
    for (const int id : {CDataSetDlg::kModifyId, CDataSetDlg::kDeleteId, CDataSetDlg::kPreviewId, 1})
        FindControl<QPushButton>(dialog.get(), id)->click();
    EXPECT_EQ(recorder.Texts(), (QStringList{"请选中一个数据集！", "请选择一个数据集！", "请选择一个数据集！"}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->RowCount(), 1);
}

TEST_F(DataSetDialog, RowsWhoseFileHasGone)
{
    FeedbackRecorder recorder;
    for (const char* name : {"删", "改", "选", "留"}) WriteDataSet(name, linkPath_, "SELECT 1");
    auto dialog = Open(CDataSetDlg::kChooseMode);
    // The files go only after the list was built, so every row points to a file that no longer
    // exists.
    for (const char* name : {"删", "改", "选", "留"}) QFile::remove(DataSetFolder() + "/" + name + ".json");

    // The answers, in order: yes to the delete, yes to removing the row for modify and for choose,
    // and no for preview.
    recorder.answers = {true, true, true, false};
    Select(*dialog, "删");
    dialog->OnDelete();  // confirmed, then the row goes without a second message
    Select(*dialog, "改");
    dialog->OnModify();
    Select(*dialog, "选");
    dialog->OnChoose();
    Select(*dialog, "留");
    dialog->OnPreview();  // No keeps the row
    EXPECT_EQ(recorder.Texts(), (QStringList{"您确定要删除数据集【删】？", "选中的数据集不存在，是否从列表中移除此项？",
                                             "选中的数据集不存在，是否从列表中移除此项？",
                                             "选中的数据集不存在，是否从列表中移除此项？"}));
    ASSERT_EQ(dialog->RowCount(), 1);
    EXPECT_EQ(dialog->RowTexts(0).first(), "留");
    EXPECT_TRUE(dialog->isVisible());
    // Choosing a row whose file has gone chooses nothing.
    EXPECT_TRUE(dialog->ChosenName().isEmpty());
}

TEST_F(DataSetDialog, DeleteRemovesTheFileOnlyWhenConfirmed)
{
    FeedbackRecorder recorder;
    const QString path = WriteDataSet("好", linkPath_, "SELECT 1");
    auto dialog = Open(CDataSetDlg::kManageMode);
    // The first delete is answered No and keeps the file. The second is answered Yes and removes
    // both the file and its row.
    recorder.answers = {false, true};
    Select(*dialog, "好");
    dialog->OnDelete();
    EXPECT_TRUE(QFile::exists(path));
    dialog->OnDelete();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(dialog->RowCount(), 0);
}

TEST_F(DataSetDialog, PreviewChecksTheDataSetFirst)
{
    FeedbackRecorder recorder;
    WriteText("坏", "[1]");
    WriteText("非文本", R"({"DataSource": 1, "SQL": "SELECT 1"})");
    WriteDataSet("无源", DataLinkFolder() + "/gone.udl", "SELECT 1");
    WriteDataSet("空", linkPath_, "");
    WriteDataSet("好", linkPath_, "SELECT a FROM items ORDER BY a");
    auto dialog = Open(CDataSetDlg::kManageMode);
    // Each of these fails a check before any preview opens: not a data set, a non-text DataSource,
    // a missing link, and empty SQL.
    for (const char* name : {"坏", "非文本", "无源", "空"}) {
        Select(*dialog, name);
        dialog->OnPreview();
    }
    EXPECT_EQ(recorder.Texts(), (QStringList{"数据集配置格式不正确！", "数据集配置格式不正确！",
                                             "当前数据集所绑定的数据源不存在！", "当前数据集的SQL不正确！"}));

    int rows = -1;
    // The handler runs on the next CDataSetPreviewDlg to open modally, reads its grid, then closes
    // it.
    qdktest::OnNextModal<CDataSetPreviewDlg>([&](CDataSetPreviewDlg* preview) {
        rows = preview->Grid()->rowCount();
        preview->reject();
    });
    Select(*dialog, "好");
    FindControl<QPushButton>(dialog.get(), CDataSetDlg::kPreviewId)->click();
    EXPECT_EQ(rows, 3);
    // A good data set opens its preview without adding any message.
    EXPECT_EQ(recorder.entries.size(), 4u);
}

TEST_F(DataSetDialog, TheListReloadsOnlyAfterTheEditorSaved)
{
    FeedbackRecorder recorder;
    const QString path = WriteDataSet("好", linkPath_, "SELECT a FROM items");
    auto dialog = Open(CDataSetDlg::kManageMode);
    // This file appears only if the list reloads after the dialog was opened.
    WriteDataSet("后来", linkPath_, "SELECT 2");

    // An editor closed without saving leaves the list as it is, so "后来" stays hidden.
    qdktest::OnNextModal<CDataSetEditorDlg>([](CDataSetEditorDlg* editor) { editor->reject(); });
    FindControl<QPushButton>(dialog.get(), CDataSetDlg::kAddId)->click();
    EXPECT_EQ(dialog->RowCount(), 1);

    QString shown;
    qdktest::OnNextModal<CDataSetEditorDlg>([&](CDataSetEditorDlg* editor) {
        auto* sql = FindControl<QPlainTextEdit>(editor, CDataSetEditorDlg::kSqlEditId);
        shown = sql->toPlainText();
        sql->setPlainText("SELECT b FROM items");
        FindControl<QPushButton>(editor, CDataSetEditorDlg::kSaveId)->click();
        editor->reject();  // saved once: still Accepted
    });
    Select(*dialog, "好");
    FindControl<QPushButton>(dialog.get(), CDataSetDlg::kModifyId)->click();
    // The editor opens with the chosen data set's current SQL. After the save, the reload brings
    // in "后来" and the new SQL.
    EXPECT_EQ(shown, "SELECT a FROM items");
    ASSERT_EQ(dialog->RowCount(), 2);
    EXPECT_EQ(dialog->RowTexts(RowOf(*dialog, "好")), (QStringList{"好", "货品", "SELECT b FROM items"}));
}

TEST_F(DataSetDialog, ViewMenuSwitchesBetweenReportAndIcons)
{
    auto dialog = Open(CDataSetDlg::kManageMode);
    auto* views = FindControl<QStackedWidget>(dialog.get(), CDataSetDlg::kListId);
    auto* button = FindControl<QToolButton>(dialog.get(), CDataSetDlg::kViewButtonId);
    EXPECT_EQ(views->currentWidget(), dialog->ReportView());
    EXPECT_EQ(button->text(), "列表");
    const QList<QAction*> actions = button->menu()->actions();
    ASSERT_EQ(actions.size(), 2);
    // The first menu action shows the icon view and the second shows the report view, and the
    // button text follows the view.
    actions[0]->trigger();
    EXPECT_EQ(views->currentWidget(), dialog->IconView());
    EXPECT_EQ(button->text(), "图标");
    actions[1]->trigger();
    EXPECT_EQ(views->currentWidget(), dialog->ReportView());
    EXPECT_EQ(button->text(), "列表");
}

// In the icon view a data set picked with the mouse is the one every command takes.
TEST_F(DataSetDialog, IconClickedIsTheDataSetOfEveryCommand)
{
    FeedbackRecorder recorder;
    recorder.answers = {false};
    WriteDataSet("甲", linkPath_, "SELECT a FROM items", {{"a", 3}});
    WriteDataSet("乙", linkPath_, "SELECT a FROM items ORDER BY a", {{"a", 202}});
    auto dialog = Open(CDataSetDlg::kChooseMode);
    // The click below lands on the item only once the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    FindControl<QToolButton>(dialog.get(), CDataSetDlg::kViewButtonId)->menu()->actions()[0]->trigger();
    QListView* icons = dialog->IconView();
    const QModelIndex item = icons->model()->index(RowOf(*dialog, "乙"), 0);
    QTest::mouseClick(icons->viewport(), Qt::LeftButton, {}, icons->visualRect(item).center());
    ASSERT_TRUE(icons->selectionModel()->isSelected(item));

    int previewRows = -1;
    qdktest::OnNextModal<CDataSetPreviewDlg>([&](CDataSetPreviewDlg* preview) {
        previewRows = preview->Grid()->rowCount();
        preview->reject();
    });
    FindControl<QPushButton>(dialog.get(), CDataSetDlg::kPreviewId)->click();
    EXPECT_EQ(previewRows, 3);
    QString edited;
    qdktest::OnNextModal<CDataSetEditorDlg>([&](CDataSetEditorDlg* editor) {
        edited = FindControl<QPlainTextEdit>(editor, CDataSetEditorDlg::kSqlEditId)->toPlainText();
        editor->reject();
    });
    FindControl<QPushButton>(dialog.get(), CDataSetDlg::kModifyId)->click();
    EXPECT_EQ(edited, "SELECT a FROM items ORDER BY a");
    FindControl<QPushButton>(dialog.get(), CDataSetDlg::kDeleteId)->click();
    // Delete asks about "乙", the clicked icon, and is answered No, so "乙" stays and can still be
    // chosen with its own fields.
    EXPECT_EQ(recorder.Texts(), QStringList{"您确定要删除数据集【乙】？"});

    FindControl<QPushButton>(dialog.get(), 1)->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->ChosenName(), "乙");
    EXPECT_EQ(dialog->Fields(), (FieldTypeMap{{"a", 202}}));
}

}  // namespace data_set_dialog_test
