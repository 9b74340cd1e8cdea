// The query-solution dialog on real files in a temporary data root: the list, the condition and
// parameter inputs, saving, loading and deleting solutions, and runs against SQLite through
// unixODBC.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "data/DataLinkFile.h"
#include "data/DataSetFile.h"
#include "data/ValueSet.h"
#include "data/dialogs/CArrayEditDlg.h"
#include "data/dialogs/CButtonListCtrl.h"
#include "data/dialogs/CSolutionDlg.h"
#include "foundation/CIniFile.h"
#include "tests/data/DataAccessTestSupport.h"
#include "tests/support/TestSupport.h"
#include "ui/CFileNameDlg.h"
#include "ui/CFileNameEdit.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"

namespace solution_dlg_test {

using namespace morvak;
using Kind = FeedbackRecorder::Kind;

namespace {

// Finds the control with the given id in the dialog, as type T.
template <class T>
T* Control(const QWidget& dialog, int id)
{
    return FindControl<T>(&dialog, id);
}

// Clicks any button-like control by id.
void Click(const QWidget& dialog, int id)
{
    Control<QAbstractButton>(dialog, id)->click();
}

// The ASSERT returns from this helper only, not from the test; the test goes on with the box's
// selection unchanged.
void Choose(const QWidget& dialog, int id, const QString& text)
{
    QComboBox* box = Control<QComboBox>(dialog, id);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
}

// Every item text of a combo box, in list order.
QStringList Items(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts.append(box->itemText(i));
    return texts;
}

QStringList ListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
    return texts;
}

// A cell with no item reads as an empty string, so rows always have one entry per column.
QStringList Row(const CButtonListCtrl* grid, int row)
{
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column)
        texts.append(grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return texts;
}

// Runs act on the next modal dialog of type T once it shows (from inside its event loop).
template <class T>
void WhenModal(std::function<void(T*)> act)
{
    // The caller is about to block in a modal exec, so a timer polls every 5 ms for the active
    // modal widget. The timer lives on the heap and is removed with deleteLater once the dialog is
    // found.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // Some other modal, or none yet, is showing: keep polling.
        if (dialog == nullptr) return;
        // Stopping before act runs means a modal opened by act cannot trigger this callback again.
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

// The text python3's configparser reads for a key ("<missing>" when absent).
std::string ConfigValue(const QString& path, const QString& section, const QString& key)
{
    // RawConfigParser does no interpolation, and optionxform = str keeps the keys' case. The value
    // is written as UTF-8 bytes so Python's console encoding does not matter.
    const auto result = qdktest::RunCommand(
        qdktest::SystemPython(),
        {"-c",
         "import configparser,sys; c = configparser.RawConfigParser(); c.optionxform = str; "
         "c.read(sys.argv[1], encoding='utf-8'); "
         "sys.stdout.buffer.write(c.get(sys.argv[2], sys.argv[3], fallback='<missing>').encode('utf-8'))",
         path, section, key});
    // A failed run gives "<error> " and stderr, which no expectation matches.
    return result.exitCode == 0 ? result.out : "<error> " + result.err;
}

// A label's files in a temporary data root: its data set, data link and solution file.
class SolutionFiles : public ::testing::Test {
protected:
    // Points QDK_HOME at the temporary root, so the dialog finds its Solution, DataSet and
    // DataSource folders there. TearDown puts back the old value.
    void SetUp() override
    {
        savedHome_ = qgetenv("QDK_HOME");
        qputenv("QDK_HOME", root_.path().toUtf8());
        for (const char* folder : {"Solution", "DataSet", "DataSource"}) QDir(root_.path()).mkpath(folder);
        link_ = root_.filePath("DataSource/货品.udl");
        ini_ = root_.filePath("Solution/label-1.ini");
    }
    void TearDown() override { qputenv("QDK_HOME", savedHome_); }

    // Writes the data set "货品" and the solution file: the binding section, then sections.
    void WriteLabel(const FieldTypeMap& fields, const QString& sql, const QStringList& binding,
                    const QByteArray& sections, bool writeLink = true)
    {
        // With writeLink false the link file is left absent, so the data set points at nothing.
        if (writeLink) DataLinkFile::Write(link_, linkString_);
        DataSetFile dataSet;
        dataSet.dataSource = link_;
        dataSet.sql = sql;
        dataSet.fields = fields;
        const QString dataSetPath = root_.filePath("DataSet/货品.json");
        ASSERT_TRUE(dataSet.Save(dataSetPath));
        // The binding is a flat list of pairs (element, field). For {"名称","名称"}, MappingCount is 1
        // and one ElementName0/FieldName0 pair follows.
        QByteArray text = "[默认方案]\nDataSet=" + dataSetPath.toUtf8() + "\nMappingCount=" +
                          QByteArray::number(binding.size() / 2) + "\n";
        // i + 1 < size leaves out a trailing odd entry.
        for (int i = 0; i + 1 < binding.size(); i += 2) {
            text += "ElementName" + QByteArray::number(i / 2) + "=" + binding[i].toUtf8() + "\n";
            text += "FieldName" + QByteArray::number(i / 2) + "=" + binding[i + 1].toUtf8() + "\n";
        }
        QFile file(ini_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The other solution sections follow the binding section, so the binding is the first
        // section in the file.
        file.write(text + sections);
    }

    QByteArray FileText() const
    {
        QFile file(ini_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir root_;
    QByteArray savedHome_;
    QString link_;
    QString ini_;
    // By default the link points at a database that does not exist. SolutionRuns sets a real one
    // before writing.
    QString linkString_ = "Driver={SQLite3};Database=/nonexistent.db;";
};

// Four fields, each with a different type code. The type decides which relations the dialog offers
// for a field.
const FieldTypeMap kFields = {{"名称", 202}, {"数量", 3}, {"编号", 72}, {"代码", 129}};

TEST_F(SolutionFiles, ListsTheBindingFirstThenSectionsInFileOrder)
{
    WriteLabel(kFields, "SELECT * FROM t", {"名称", "名称"}, "[方案乙]\nCount=0\n[方案甲]\nCount=0\n");
    FeedbackRecorder recorder;
    CSolutionDlg dialog(ini_);
    EXPECT_EQ(dialog.windowTitle(), "条件过滤");
    EXPECT_TRUE(recorder.entries.empty());
    // The solution list: the binding section first, then the other sections in file order, not
    // sorted.
    auto* list = Control<QListWidget>(dialog, 15086);
    EXPECT_EQ(ListTexts(list), QStringList({"默认方案", "方案乙", "方案甲"}));
    EXPECT_EQ(list->viewMode(), QListView::IconMode);
    EXPECT_EQ(list->iconSize(), QSize(32, 32));
    const QImage icon = list->item(1)->icon().pixmap(32, 32).toImage();
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "the red ground is masked out";
    // The field box lists the names in sorted order, not in the order they are written in kFields.
    EXPECT_EQ(Items(Control<QComboBox>(dialog, 15075)), QStringList({"代码", "名称", "数量", "编号"}));
    // The connection text is "File Name=" followed by the link file's path.
    EXPECT_EQ(dialog.ConnectionText(), "File Name=" + link_);
    EXPECT_EQ(dialog.DataSetSql(), "SELECT * FROM t");
    EXPECT_TRUE(dialog.CurrentName().isEmpty());

    auto* view = Control<QToolButton>(dialog, 15092);
    EXPECT_EQ(view->text(), "图标");
    // The list command switches the view to ListMode and relabels the button "列表".
    dialog.ApplyViewCommand(CSolutionDlg::kListViewCommand);
    EXPECT_EQ(view->text(), "列表");
    EXPECT_EQ(list->viewMode(), QListView::ListMode);
    // Command 0 puts the view back to icon mode but leaves the button's text as it was.
    dialog.ApplyViewCommand(0);  // the menu closed without a choice
    EXPECT_EQ(view->text(), "列表");
    EXPECT_EQ(list->viewMode(), QListView::IconMode);

    // Without a solution file: only the binding's item, no field to choose.
    CSolutionDlg bare(root_.filePath("Solution/none.ini"));
    EXPECT_EQ(ListTexts(Control<QListWidget>(bare, 15086)), QStringList({"默认方案"}));
    EXPECT_EQ(Control<QComboBox>(bare, 15075)->count(), 0);
    CSolutionDlg unsafe("");  // an unsafe label id gives no file
    EXPECT_EQ(ListTexts(Control<QListWidget>(unsafe, 15086)), QStringList({"默认方案"}));
    EXPECT_TRUE(recorder.entries.empty());
}

// A data set that cannot be used leaves the field list empty; some say why, once.
TEST_F(SolutionFiles, AnUnusableDataSetLeavesNoFields)
{
    // Each case breaks the data set a different way, after WriteLabel has written a good one.
    const QString dataSet = root_.filePath("DataSet/货品.json");
    const struct {
        const char* name;
        bool writeLink;
        QByteArray dataSetText;  // replaces the data set's file; "-" removes it
        QStringList messages;
    } cases[] = {
        {"missing data link", false, "", {"注意：当前数据集所绑定的数据源不存在！"}},
        {"missing data set", true, "-", {"数据集信息读取出错！"}},
        {"no SQL", true, "{ \"DataSource\" : \"" + link_.toUtf8() + "\" }", {}},
        {"SQL not text", true, "{ \"DataSource\" : \"" + link_.toUtf8() + "\", \"SQL\" : 5 }", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The link file is removed on each pass, so the case with writeLink false really has none.
        QFile::remove(link_);
        WriteLabel(kFields, "SELECT * FROM t", {"名称", "名称"}, "", c.writeLink);
        // "-" deletes the data set; an empty text keeps the file WriteLabel wrote.
        if (c.dataSetText == "-") {
            QFile::remove(dataSet);
        } else if (!c.dataSetText.isEmpty()) {
            QFile file(dataSet);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.dataSetText);
        }
        FeedbackRecorder recorder;
        CSolutionDlg dialog(ini_);
        // The first two cases say why, each with one message; the cases with no SQL or a non-text
        // SQL show nothing.
        EXPECT_EQ(recorder.Texts(), c.messages);
        EXPECT_EQ(Control<QComboBox>(dialog, 15075)->count(), 0);
        EXPECT_TRUE(dialog.ConnectionText().isEmpty());
        EXPECT_EQ(ListTexts(Control<QListWidget>(dialog, 15086)), QStringList({"默认方案"}));
    }
}

// Relations offered follow the field type. Each missing input gets its own balloon, the set editor
// writes a JSON array, and saving stores every row's keys by row index.
TEST_F(SolutionFiles, ConditionsFollowTheFieldTypeAndAreStoredAsTyped)
{
    WriteLabel(kFields, "SELECT * FROM t", {}, "");
    FeedbackRecorder recorder;
    CSolutionDlg dialog(ini_);
    auto* relations = Control<QComboBox>(dialog, 15074);
    auto* value = Control<QLineEdit>(dialog, 15077);
    auto* setBox = Control<QLineEdit>(dialog, 15095);
    auto* grid = Control<CButtonListCtrl>(dialog, 15087);

    // Add with no field chosen gives "请选择查询项目！" and adds no row.
    Click(dialog, 15079);
    Choose(dialog, 15075, "数量");
    EXPECT_EQ(Items(relations),
              QStringList({"等于", "不等于", "大于", "大于或等于", "小于", "小于或等于", "包含在集合内", "不包含在集合内", "为空", "不为空"}));
    Choose(dialog, 15075, "名称");
    EXPECT_EQ(Items(relations),
              QStringList({"等于", "不等于", "包含", "不包含", "包含在集合内", "不包含在集合内", "为空", "不为空"}));
    Choose(dialog, 15075, "编号");
    EXPECT_EQ(Items(relations), QStringList({"等于", "不等于", "包含在集合内", "不包含在集合内", "为空", "不为空"}));
    // Type 129 offers no relation at all.
    Choose(dialog, 15075, "代码");  // 129 offers no relation
    EXPECT_EQ(relations->count(), 0);
    // A field chosen but no relation: "请选择比较关系！".
    Click(dialog, 15079);

    Choose(dialog, 15075, "名称");
    Choose(dialog, 15074, "等于");
    // Relation 等于 with no value typed: "请输入比较值！".
    Click(dialog, 15079);
    // A set relation hides the value edit and shows a disabled set box, which only the set editor
    // can fill. Add then gives "请设置比较值！".
    Choose(dialog, 15074, "包含在集合内");
    EXPECT_TRUE(value->isHidden());
    EXPECT_FALSE(setBox->isHidden());
    EXPECT_FALSE(setBox->isEnabled());
    Click(dialog, 15079);
    EXPECT_EQ(recorder.Texts(),
              QStringList({"请选择查询项目！", "请选择比较关系！", "请输入比较值！", "请设置比较值！"}));
    EXPECT_EQ(grid->rowCount(), 0);

    // The set editor fills the set box with one line.
    WhenModal<CArrayEditDlg>([](CArrayEditDlg* editor) {
        editor->Lines()->setPlainText("甲\n乙\n甲");
        editor->accept();
    });
    // Button 14136 opens the set editor that WhenModal answers.
    Click(dialog, 14136);
    EXPECT_EQ(setBox->text(), R"(["甲","乙"])");
    Choose(dialog, 15072, ")");
    Choose(dialog, 15073, "或");
    Click(dialog, 15079);

    Choose(dialog, 15075, "数量");
    Choose(dialog, 15074, "为空");
    EXPECT_FALSE(value->isEnabled());
    // 为空 needs no value, so this row is added with an empty value column.
    Choose(dialog, 15071, "((");
    Choose(dialog, 15072, "");
    Choose(dialog, 15073, "与");
    Click(dialog, 15079);
    Choose(dialog, 15074, "大于");
    EXPECT_TRUE(value->isEnabled());
    value->setText("5");
    Choose(dialog, 15071, "");
    Choose(dialog, 15073, "");
    Click(dialog, 15079);

    // The four refused adds left no row; the three accepted ones are the rows below, in the order
    // added.
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(Row(grid, 0), QStringList({"", "名称", "包含在集合内", R"(["甲","乙"])", ")", "或"}));
    // A set value is shown as a browse cell, which the reload checks again below.
    EXPECT_TRUE(grid->IsBrowseCell(0, 3));
    EXPECT_EQ(Row(grid, 1), QStringList({"((", "数量", "为空", "", "", "与"}));
    EXPECT_EQ(Row(grid, 2), QStringList({"", "数量", "大于", "5", "", ""}));

    auto* parameterName = Control<QComboBox>(dialog, 15076);
    // Before anything is added, the parameter name box offers only the two built-in names.
    EXPECT_EQ(Items(parameterName), QStringList({"$打印份数$", "$流水份数$"}));
    auto* parameterValue = Control<QLineEdit>(dialog, 15078);
    recorder.entries.clear();
    // Four clicks: empty name, name without a value, the valid pair, then the same name again.
    // Only the third adds a parameter.
    Click(dialog, 15082);
    parameterName->setEditText("批次");
    Click(dialog, 15082);
    parameterValue->setText("B7");
    Click(dialog, 15082);
    parameterName->setEditText("批次");
    Click(dialog, 15082);
    EXPECT_EQ(recorder.Texts(), QStringList({"请输入或选择参数名！", "请输入参数值！", "参数名已存在！"}));

    // Saved under a new name, the rows come back as they were added.
    WhenModal<CFileNameDlg>([](CFileNameDlg* name) {
        name->Edit()->setText("新方案");
        name->OkButton()->click();
    });
    Click(dialog, 15089);
    const QString section = "新方案";
    // Each row's keys carry its index, e.g. FieldValue0 for row 0. Count gives how many rows a
    // reader takes.
    EXPECT_EQ(ConfigValue(ini_, section, "Count"), "3");
    EXPECT_EQ(ConfigValue(ini_, section, "FieldValue0"), R"(["甲","乙"])");
    EXPECT_EQ(ConfigValue(ini_, section, "PrefixRight0"), ")");
    EXPECT_EQ(ConfigValue(ini_, section, "ConnType0"), "或");
    // FieldType0 keeps the field's type code, 202 for 名称.
    EXPECT_EQ(ConfigValue(ini_, section, "FieldType0"), "202");
    EXPECT_EQ(ConfigValue(ini_, section, "FieldValue1"), "");
    EXPECT_EQ(ConfigValue(ini_, section, "PrefixLeft1"), "((");
    EXPECT_EQ(ConfigValue(ini_, section, "ParamName0"), "批次");
    EXPECT_EQ(ConfigValue(ini_, section, "ParamValue0"), "B7");
    // Loading the saved section has to bring back exactly what was on screen, including the browse
    // cell.
    const QuerySolution onScreen = dialog.SolutionOnScreen();
    dialog.LoadSolution(section);
    EXPECT_EQ(dialog.SolutionOnScreen(), onScreen);
    EXPECT_TRUE(grid->IsBrowseCell(0, 3));
    // The current-solution label names the section just loaded.
    EXPECT_EQ(Control<QLabel>(dialog, 15085)->text(), section);
}

TEST_F(SolutionFiles, SavingUnderTheBindingAsksANameAndRefusesTakenOnes)
{
    WriteLabel(kFields, "SELECT * FROM t", {}, "[Plan]\nCount=0\n");
    FeedbackRecorder recorder;
    CSolutionDlg dialog(ini_);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* list = Control<QListWidget>(dialog, 15086);
    // A click on item 0 makes the binding the current solution.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(dialog.CurrentName(), "默认方案");

    bool stayedOpen = true;
    // Three names are refused: the binding's name, "plan" (which matches the section "Plan"
    // ignoring case), and the empty string. The prompt has to stay open after each refusal before
    // 日报 is accepted.
    WhenModal<CFileNameDlg>([&stayedOpen](CFileNameDlg* name) {
        for (const char* taken : {"默认方案", "plan", ""}) {
            name->Edit()->setText(taken);
            name->OkButton()->click();
            stayedOpen = stayedOpen && name->isVisible();
        }
        name->Edit()->setText("日报");
        name->OkButton()->click();
    });
    Click(dialog, 15089);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(recorder.Texts(), QStringList({"名称已存在！", "名称已存在！", "名称不能为空！"}));
    EXPECT_EQ(ListTexts(list), QStringList({"默认方案", "Plan", "日报"}));
    EXPECT_EQ(dialog.CurrentName(), "默认方案") << "saving under a new name keeps the current one";
    // A solution with no rows is saved with both counts at zero.
    EXPECT_EQ(ConfigValue(ini_, "日报", "Count"), "0");
    EXPECT_EQ(ConfigValue(ini_, "日报", "ParamCount"), "0");

    // Closing the name prompt saves nothing.
    WhenModal<CFileNameDlg>([](CFileNameDlg* name) { name->reject(); });
    const QByteArray before = FileText();
    Click(dialog, 15089);
    EXPECT_EQ(FileText(), before);

    // A click beside the items leaves no current solution and empties the conditions.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->viewport()->rect().bottomRight() - QPoint(3, 3));
    EXPECT_TRUE(dialog.CurrentName().isEmpty());
}

TEST_F(SolutionFiles, AShorterSolutionKeepsHigherKeysThatReadersIgnore)
{
    // Five conditions whose FieldValue equals their index, 0 to 4, and one parameter.
    QByteArray five = "[五条]\nCount=5\n";
    for (int d = 0; d < 5; ++d) {
        const QByteArray n = QByteArray::number(d);
        five += "PrefixLeft" + n + "=\nFieldName" + n + "=数量\nCompareType" + n + "=大于\nFieldValue" + n + "=" + n +
                "\nPrefixRight" + n + "=\nConnType" + n + "=与\nFieldType" + n + "=3\n";
    }
    five += "ParamCount=1\nParamName0=$打印份数$\nParamValue0=2\n";
    WriteLabel(kFields, "SELECT * FROM t", {}, five);
    FeedbackRecorder recorder;
    CSolutionDlg dialog(ini_);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* list = Control<QListWidget>(dialog, 15086);
    // Item 1 is 五条, since item 0 is the binding.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    auto* grid = Control<CButtonListCtrl>(dialog, 15087);
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(Row(grid, 4), QStringList({"", "数量", "大于", "4", "", "与"}));
    EXPECT_EQ(Control<CButtonListCtrl>(dialog, 15088)->rowCount(), 1);
    // Row 3 is removed before row 1, so row 1 is still the original row 1. The rows left hold the
    // values 0, 2 and 4.
    for (const int row : {3, 1}) {
        grid->selectRow(row);
        Click(dialog, 15080);
    }
    Click(dialog, 15089);  // the current solution: no name asked

    EXPECT_EQ(ConfigValue(ini_, "五条", "Count"), "3");
    EXPECT_EQ(ConfigValue(ini_, "五条", "FieldValue1"), "2");
    EXPECT_EQ(ConfigValue(ini_, "五条", "FieldValue2"), "4");
    // Saving three rows rewrites keys 0 to 2 and Count=3; keys 3 and 4 of the five-row version
    // stay in the file. FieldValue3 keeps "3" and FieldValue4 keeps "4", and reloading reads only
    // Count rows.
    EXPECT_EQ(ConfigValue(ini_, "五条", "FieldValue3"), "3") << "left from the longer version";
    EXPECT_EQ(ConfigValue(ini_, "五条", "FieldValue4"), "4");
    dialog.LoadSolution("五条");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(Row(grid, 2)[3], "4");
    EXPECT_TRUE(recorder.entries.empty());
}

TEST_F(SolutionFiles, DeletingAsksAndRemovesTheSection)
{
    WriteLabel(kFields, "SELECT * FROM t", {"名称", "名称"}, "[甲]\nCount=0\n[乙]\nCount=0\n");
    FeedbackRecorder recorder;
    // The answers are taken in order: the first question gets no, the second yes.
    recorder.answers = {false, true};
    CSolutionDlg dialog(ini_);
    auto* list = Control<QListWidget>(dialog, 15086);
    Click(dialog, 15090);  // nothing selected: nothing asked
    list->item(1)->setSelected(true);
    // Answered no: the section 甲 stays in the file.
    Click(dialog, 15090);
    EXPECT_EQ(ConfigValue(ini_, "甲", "Count"), "0");
    // The same question again, answered yes: 甲 leaves both the list and the file.
    Click(dialog, 15090);
    EXPECT_EQ(recorder.Texts(), QStringList({"您确定要删除方案【甲】？", "您确定要删除方案【甲】？"}));
    EXPECT_EQ(ListTexts(list), QStringList({"默认方案", "乙"}));
    EXPECT_EQ(ConfigValue(ini_, "甲", "Count"), "<missing>");
    EXPECT_EQ(ConfigValue(ini_, "乙", "Count"), "0");
    // Deleting never touches the binding section.
    EXPECT_EQ(ConfigValue(ini_, "默认方案", "ElementName0"), "名称");
}

TEST_F(SolutionFiles, ALongSetSurvivesSavingAndLoading)
{
    WriteLabel(kFields, "SELECT * FROM t", {}, "");
    CSolutionDlg dialog(ini_);
    QStringList lines;
    // Sixty lines such as "批次-000-ABCDEF", the number padded to three digits. As a JSON array they
    // run past 600 characters.
    for (int i = 0; i < 60; ++i) lines.append(QStringLiteral("批次-%1-ABCDEF").arg(i, 3, 10, QLatin1Char('0')));
    Choose(dialog, 15075, "名称");
    Choose(dialog, 15074, "不包含在集合内");
    WhenModal<CArrayEditDlg>([&lines](CArrayEditDlg* editor) {
        editor->Lines()->setPlainText(lines.join('\n'));
        editor->accept();
    });
    Click(dialog, 14136);
    Click(dialog, 15079);
    // The set value as the dialog holds it, compared after the reload.
    const QString value = dialog.SolutionOnScreen().conditions.at(0).value;
    EXPECT_GE(value.size(), 600);

    WhenModal<CFileNameDlg>([](CFileNameDlg* name) {
        name->Edit()->setText("长集合");
        name->OkButton()->click();
    });
    Click(dialog, 15089);
    // A fixed line count for the whole file shows the long value was written as one line, not
    // wrapped over several.
    EXPECT_EQ(FileText().count('\n'), 4 + 9) << "one line per key";
    CSolutionDlg reopened(ini_);
    reopened.LoadSolution("长集合");
    ASSERT_EQ(reopened.SolutionOnScreen().conditions.size(), 1u);
    EXPECT_EQ(reopened.SolutionOnScreen().conditions[0].value, value);
    QStringList back;
    // ParseValueSet turns the stored JSON array back into the sixty original lines, in order.
    ASSERT_TRUE(ParseValueSet(value, back));
    EXPECT_EQ(back, lines);
}

// Runs against a SQLite database made with the sqlite3 CLI, through the SQLite ODBC driver.
class SolutionRuns : public SolutionFiles {
protected:
    // Same setup as the ODBC connection tests, with this fixture's own static state: a table t of
    // three rows, with a NULL 备注 in the first.
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        if (!qdktest::HaveTool("sqlite3")) {
            skip_ = "sqlite3 CLI missing";
            return;
        }
        skip_ = UseSqliteOdbcDriver(*folder_);
        if (!skip_.empty()) return;
        database_ = folder_->filePath("货品.db");
        const auto made = qdktest::RunCommand(
            "sqlite3", {database_,
                        "CREATE TABLE t (名称 TEXT, 数量 INTEGER, 单价 REAL, 批次 TEXT, 有效 BOOLEAN, 备注 TEXT);"
                        "INSERT INTO t VALUES ('苹果A', 3, 2.50, 'X1', 1, NULL);"
                        "INSERT INTO t VALUES ('香蕉', 7, 1.0, 'X2', 0, 'n');"
                        "INSERT INTO t VALUES ('青A', 5, 3.25, 'X3', 0, 'm');"});
        // A failed build is only recorded; SetUp skips the tests.
        if (made.exitCode != 0) skip_ = "sqlite3 failed: " + made.err;
    }
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override
    {
        if (!skip_.empty()) QDK_SKIP_MISSING_TOOL() << skip_;
        SolutionFiles::SetUp();
        // Set before Run calls WriteLabel, so the data link points at the real database.
        linkString_ = "Driver={SQLite3};Database=" + database_ + ";";
    }

    // Opens the dialog on the solution "方案" and presses OK.
    std::unique_ptr<CSolutionDlg> Run(FeedbackRecorder& recorder, const QByteArray& solution,
                                      const QStringList& binding, const QString& sql = "SELECT * FROM t")
    {
        // The data set declares four fields; bindings to other columns, such as 有效 and 备注, still
        // read from the query's rows.
        WriteLabel({{"名称", 202}, {"数量", 3}, {"单价", 5}, {"批次", 202}}, sql, binding, "[方案]\n" + solution);
        auto dialog = std::make_unique<CSolutionDlg>(ini_);
        EXPECT_TRUE(recorder.entries.empty());
        dialog->LoadSolution("方案");
        // open() shows the dialog modally without blocking, so clicking button 1 returns and the
        // dialog can be checked afterwards.
        dialog->open();
        Click(*dialog, 1);
        return dialog;
    }

    static std::unique_ptr<QTemporaryDir> folder_;
    static std::string skip_;
    static QString database_;
};

std::unique_ptr<QTemporaryDir> SolutionRuns::folder_;
std::string SolutionRuns::skip_;
QString SolutionRuns::database_;

// Pairs of (element, field). Element 数目 reads field 数量, so the records carry the key 数目.
const QStringList kBinding = {"名称", "名称", "单价", "单价", "有效", "有效", "备注", "备注", "数目", "数量"};

TEST_F(SolutionRuns, ContainsFindsRowsAndCellsBecomeText)
{
    FeedbackRecorder recorder;
    const auto dialog = Run(recorder,
                            "Count=1\nFieldName0=名称\nCompareType0=包含\nFieldValue0=A\nFieldType0=202\n"
                            "ParamCount=1\nParamName0=$打印份数$\nParamValue0=5\n",
                            kBinding);
    EXPECT_TRUE(recorder.entries.empty()) << recorder.Texts().join('|').toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // 包含 A matches 苹果A and 青A. The parameter adds "$打印份数$" as text to each record, NULL 备注 becomes
    // "", the boolean comes out as TRUE/FALSE, and 2.50 as "2.5".
    EXPECT_EQ(PythonJson(dialog->ResultText()),
              R"([{"$打印份数$": "5", "单价": "2.5", "名称": "苹果A", "备注": "", "数目": "3", "有效": "TRUE"}, )"
              R"({"$打印份数$": "5", "单价": "3.25", "名称": "青A", "备注": "m", "数目": "5", "有效": "FALSE"}])");
}

// The parameter 批次 replaces the bound column's value in every row: each record shows B7, not X1 to
// X3.
TEST_F(SolutionRuns, AParameterOverridesTheColumnItIsBoundTo)
{
    FeedbackRecorder recorder;
    const auto dialog =
        Run(recorder, "Count=0\nParamCount=1\nParamName0=批次\nParamValue0=B7\n", {"名称", "名称", "批次", "批次"});
    EXPECT_EQ(PythonJson(dialog->ResultText()),
              R"([{"名称": "苹果A", "批次": "B7"}, {"名称": "香蕉", "批次": "B7"}, {"名称": "青A", "批次": "B7"}])");
}

// A binding to a missing field asks once. No leaves the dialog open with no result; yes accepts it
// with an empty array.
TEST_F(SolutionRuns, AnUnresolvedBindingAsksAndYesGivesAnEmptyArray)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        FeedbackRecorder recorder;
        recorder.answers = {yes};
        const auto dialog = Run(recorder, "Count=0\n", {"名称", "不存在"});
        EXPECT_EQ(recorder.Texts(), QStringList({"标签与绑定的数据源映射关系异常，是否继续？"}));
        EXPECT_EQ(dialog->result() == QDialog::Accepted, yes);
        EXPECT_EQ(dialog->ResultText(), yes ? "[]\n" : "");
    }
}

TEST_F(SolutionRuns, DataSetSqlThatRunsInTheDatabasesShellRunsHere)
{
    // Spellings the sqlite3 shell accepts: trailing semicolons and spaces, line and block
    // comments, and a ';--' inside a string literal.
    const char* spellings[] = {
        "SELECT * FROM t;",
        "SELECT * FROM t WHERE 批次 <> 'X2' ;  \n",
        "SELECT * FROM t -- 全部",
        "SELECT * FROM t WHERE 名称 <> ';--'; -- 不含 ';'",
        "SELECT * FROM t WHERE 备注 IS NOT NULL /* 有备注 */; -- 两行",
    };
    for (const char* sql : spellings) {
        SCOPED_TRACE(sql);
        // The shell prints one row per line with columns split by '|', 名称 first. Those names give
        // the records the dialog must return.
        const auto shell = qdktest::RunCommand("sqlite3", {database_, sql});
        ASSERT_EQ(shell.exitCode, 0) << shell.err;
        QStringList names;
        for (const QString& line : QString::fromStdString(shell.out).split('\n', Qt::SkipEmptyParts))
            names.append("{\"名称\": \"" + line.section('|', 0, 0) + "\"}");
        ASSERT_FALSE(names.isEmpty());

        FeedbackRecorder recorder;
        const auto dialog = Run(recorder, "Count=0\n", {"名称", "名称"}, QString::fromUtf8(sql));
        EXPECT_TRUE(recorder.entries.empty()) << recorder.Texts().join('|').toStdString();
        EXPECT_EQ(QString::fromStdString(PythonJson(dialog->ResultText())), "[" + names.join(", ") + "]");
    }
}

// Each case shows one message and keeps the dialog open and unaccepted, with no result text. Field
// names that carry a quote or a statement only reach SQL as a missing column.
TEST_F(SolutionRuns, NoRowAndDataSourceErrorsKeepTheDialogOpen)
{
    const struct {
        const char* name;
        QByteArray solution;
        QString sql;
        QString message;  // the start of the message shown
    } cases[] = {
        {"no row", "Count=1\nFieldName0=名称\nCompareType0=等于\nFieldValue0=无\nFieldType0=202\n", "SELECT * FROM t",
         "查询不到相关数据！"},
        {"bad SQL", "Count=0\n", "SELEC * FROM t", "syntax error"},
        {"a quote in a field name",
         "Count=1\nFieldName0=名称\" = '' OR \"1\nCompareType0=为空\nFieldType0=202\n", "SELECT * FROM t",
         "no such column"},
        {"a statement in a field name", "Count=1\nFieldName0=名称; DROP TABLE t; --\nCompareType0=为空\n",
         "SELECT * FROM t", "no such column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FeedbackRecorder recorder;
        const auto dialog = Run(recorder, c.solution, kBinding, c.sql);
        // Exactly one message per case.
        ASSERT_EQ(recorder.entries.size(), 1u);
        EXPECT_EQ(recorder.entries[0].kind, Kind::Message);
        EXPECT_TRUE(recorder.entries[0].text.contains(c.message)) << recorder.entries[0].text.toStdString();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(dialog->ResultText().empty());
    }
    // After the two field-name cases, t is still the only table in the database.
    const auto tables = qdktest::RunCommand("sqlite3", {database_, ".tables"});
    EXPECT_EQ(tables.out, "t\n");
}

}  // namespace

}  // namespace solution_dlg_test
