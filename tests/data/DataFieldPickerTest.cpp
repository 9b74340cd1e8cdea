// The data-field picker over data-field files in a temporary data root and canned service replies,
// driven inside its modal loop.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <cstring>
#include <functional>

#include "data/DataFieldFile.h"
#include "data/dialogs/CDataItemDlg.h"
#include "foundation/DataService.h"
#include "tests/support/ModalDriver.h"
#include "ui/CLoadingDlg.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"
#include "ui/MarkedList.h"

namespace {

using morvak::CDataItemDlg;
using morvak::DataField;
using morvak::DataFieldList;
using morvak::FeedbackRecorder;
using morvak::FindControl;
using morvak::MarkedList;
using Entry = FeedbackRecorder::Entry;
using Kind = FeedbackRecorder::Kind;

QStringList Tabs(QWidget* dialog)
{
    const QTabBar* tabs = FindControl<QTabBar>(dialog, CDataItemDlg::kTabId);
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    return texts;
}

// The list's rows as "name|caption".
QStringList Rows(QWidget* dialog)
{
    const MarkedList* list = FindControl<MarkedList>(dialog, CDataItemDlg::kListId);
    QStringList rows;
    for (int row = 0; row < list->RowCount(); ++row)
        rows << list->topLevelItem(row)->text(0) + "|" + list->topLevelItem(row)->text(1);
    return rows;
}

void Click(QWidget* dialog, int id)
{
    QPushButton* button = FindControl<QPushButton>(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// Runs the picker's modal loop with act inside it; cancels when act left it open.
int RunPicker(CDataItemDlg& picker, const std::function<void(CDataItemDlg*)>& act)
{
    // The hook is set up before exec so that act runs inside the picker's modal loop; its last
    // argument is a predicate that is true only for CLoadingDlg windows.
    qdktest::OnNextModal<CDataItemDlg>(
        [&](CDataItemDlg* shown) {
            act(shown);
            // When act has not closed the picker, button 2 closes it so exec returns instead of
            // blocking the test; exec's return value is then the dialog's result.
            if (shown->isVisible()) Click(shown, 2);
        },
        5000, [](QWidget* modal) { return qobject_cast<morvak::CLoadingDlg*>(modal) != nullptr; });
    return picker.exec();
}

DataFieldList Fields(std::initializer_list<DataField> fields)
{
    DataFieldList list;
    // Each field is copied into its own unique_ptr, so the returned list owns its copies and the
    // initializer list can go away.
    for (const DataField& field : fields) list.push_back(std::make_unique<DataField>(field));
    return list;
}

std::vector<uint8_t> Bytes(const char* text)
{
    // The bytes are copied without the terminating NUL.
    return {text, text + std::strlen(text)};
}

class DataFieldPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        savedHome_ = qgetenv("QDK_HOME");
        // QDK_HOME points at the temporary root for each test; TearDown puts back the value saved
        // here.
        qputenv("QDK_HOME", root_.path().toUtf8());
        folder_ = root_.filePath("Files/DataFields");
    }
    void TearDown() override { qputenv("QDK_HOME", savedHome_); }

    void Write(const QString& name, const QByteArray& text)
    {
        // The folder is made on first use. These ASSERTs end only Write, not the calling test.
        ASSERT_TRUE(QDir().mkpath(folder_));
        QFile file(folder_ + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir root_;
    QByteArray savedHome_;
    QString folder_;
};

}  // namespace

TEST(DataFieldFileParse, KeepsNamedFieldsWithCaptions)
{
    const struct {
        const char* text;
        bool read;
        QStringList fields;  // "name/caption"
    } cases[] = {
        {R"([{"name": "品名", "desc": "商品名称"}])", true, {"品名/商品名称"}},
        {R"([1, "s", null, [], {"name": "a"}, {"desc": "d"}, {"name": "", "desc": "x"}, {"name": 5, "desc": "x"},
            {"name": "b", "desc": null}, {"name": "c", "desc": "", "extra": 1}, {"name": "d", "desc": "D"}])",
         true, {"c/", "d/D"}},
        {"[]", true, {}},
        {"null", true, {}},
        {R"({"name": "a", "desc": "b"})", false, {}},
        {R"("text")", false, {}},
        {"[{\"name\": \"a\", \"desc\": \"b\"}", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from a stale field, so the expected lists show that Parse replaces the
        // list on success and leaves it empty on failure. Only entries whose name is a non-empty
        // string and whose desc is a string, possibly empty, are kept; extra keys are ignored.
        DataFieldList fields = Fields({{"stale", ""}});
        EXPECT_EQ(morvak::DataFieldFile::Parse(c.text, fields), c.read);
        QStringList read;
        for (const auto& field : fields) read << field->name + "/" + field->caption;
        EXPECT_EQ(read, c.fields);
    }
}

TEST_F(DataFieldPicker, FilesBecomeTabsAfterTheLabelFields)
{
    Write("商品.json", R"([{"name": "品名", "desc": "商品名称"}])");
    Write("X.JSON", R"([{"name": "x", "desc": ""}])");
    Write("对象.json", R"({"name": "品名", "desc": "商品名称"})");
    Write("无描述.json", R"([{"name": "品名"}, {"name": "规格"}])");
    Write("坏.json", "[{");
    Write("空.json", "null");
    Write("说明.txt", R"([{"name": "t", "desc": "t"}])");
    // Only .json names become tabs, in either case. A folder with a .json name is skipped, and so
    // is each file with no kept field (an object, broken JSON, null, or entries without desc).
    ASSERT_TRUE(QDir().mkpath(folder_ + "/目录.json"));

    const DataFieldList label = Fields({{"编号", "Number"}});
    CDataItemDlg picker(1, &label, "品名");
    EXPECT_EQ(RunPicker(picker,
                  [](CDataItemDlg* shown) {
                      // The label's own group comes first as "默认", followed by one tab per file,
                      // named by its base name.
                      EXPECT_EQ(Tabs(shown), QStringList({"默认", "X", "商品"}));
                      EXPECT_EQ(Rows(shown), QStringList({"编号|Number"}));
                      // Changing the tab refills the list with that group's fields.
                      FindControl<QTabBar>(shown, CDataItemDlg::kTabId)->setCurrentIndex(2);
                      EXPECT_EQ(Rows(shown), QStringList({"品名|商品名称"}));
                      // Marking row 0 and clicking button 1 accepts with that field, so RunPicker
                      // does not cancel.
                      FindControl<MarkedList>(shown, CDataItemDlg::kListId)->SetSelectionMark(0);
                      Click(shown, 1);
                  }),
              QDialog::Accepted);
    EXPECT_EQ(picker.fieldName, "品名");
    ASSERT_EQ(picker.groups.size(), 3u);
    EXPECT_EQ(picker.groups[0]->fields[0]->name, "编号");  // a copy: the label's list stays the caller's
    // The first group holds a copy of the label field, at a different address from the caller's.
    EXPECT_NE(picker.groups[0]->fields[0].get(), label[0].get());

    // Without label fields the file groups stand alone.
    CDataItemDlg filesOnly(1, nullptr, QString());
    RunPicker(filesOnly, [](CDataItemDlg* shown) { EXPECT_EQ(Tabs(shown), QStringList({"X", "商品"})); });
}

TEST_F(DataFieldPicker, SearchFiltersTheShownGroupByNameOrCaption)
{
    Write("商品.json", R"([{"name": "条码", "desc": "Barcode"}, {"name": "数量", "desc": "Qty"},
                          {"name": "品名", "desc": "编码"}])");
    Write("其他.json", R"([{"name": "码", "desc": ""}, {"name": "批号", "desc": ""}])");
    CDataItemDlg picker(1, nullptr, QString());
    RunPicker(picker, [](CDataItemDlg* shown) {
        auto* tabs = FindControl<QTabBar>(shown, CDataItemDlg::kTabId);
        QLineEdit* search = FindControl<QLineEdit>(shown, CDataItemDlg::kSearchEditId);
        tabs->setCurrentIndex(Tabs(shown).indexOf("商品"));
        EXPECT_EQ(Rows(shown), QStringList({"品名|编码", "数量|Qty", "条码|Barcode"}));  // sorted by name
        const struct {
            const char* filter;
            QStringList rows;
        } cases[] = {
            {"码", {"品名|编码", "条码|Barcode"}},
            {"Bar", {"条码|Barcode"}},
            {"bar", {}},  // case counts
            {"", {"品名|编码", "数量|Qty", "条码|Barcode"}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.filter);
            search->setText(QString::fromUtf8(c.filter));
            // Each filter takes effect through the search button, so every setText is followed by
            // a click.
            Click(shown, CDataItemDlg::kSearchId);
            EXPECT_EQ(Rows(shown), c.rows);
        }
        // Another tab shows all its fields; the search text stays.
        search->setText("码");
        Click(shown, CDataItemDlg::kSearchId);
        tabs->setCurrentIndex(Tabs(shown).indexOf("其他"));
        // The new tab lists 批号 too, although it does not contain the search text still in the box.
        EXPECT_EQ(Rows(shown), QStringList({"批号|", "码|"}));
        EXPECT_EQ(search->text(), "码");
    });
}

TEST_F(DataFieldPicker, NothingToShowGivesOneEmptyTabAndOkAsksForAField)
{
    FeedbackRecorder recorder;
    const DataFieldList none;
    CDataItemDlg picker(1, &none, QString());
    EXPECT_EQ(RunPicker(picker,
                  [&](CDataItemDlg* shown) {
                      EXPECT_EQ(Tabs(shown), QStringList({"默认"}));
                      EXPECT_TRUE(Rows(shown).isEmpty());
                      // With no field chosen, OK leaves the picker open and records one message;
                      // RunPicker then cancels it, which gives Rejected.
                      Click(shown, 1);
                      EXPECT_TRUE(shown->isVisible());
                  }),
              QDialog::Rejected);
    EXPECT_EQ(recorder.entries, (std::vector<Entry>{{Kind::Message, "id14041", "请选择一个字段！"}}));
    EXPECT_TRUE(picker.fieldName.isEmpty());
}

TEST_F(DataFieldPicker, OnlineGroupsComeFromTheServiceReply)
{
    // Credentials are released so that the first picker runs with nobody signed in.
    morvak::DataService::Instance().ReleaseCredentials();
    Write("商品.json", R"([{"name": "品名", "desc": "商品名称"}])");  // not read online
    const DataFieldList label = Fields({{"编号", "Number"}});
    {
        // Nobody signed in: the service's message, and no tab at all.
        FeedbackRecorder recorder;
        // With 0 as first argument, the picker takes its groups from the service, so the local
        // 商品.json gives no tab here.
        CDataItemDlg picker(0, &label, QString());
        RunPicker(picker, [](CDataItemDlg* shown) { EXPECT_TRUE(Tabs(shown).isEmpty()); });
        EXPECT_EQ(recorder.Texts(), QStringList({"请先登录！"}));
    }
    FeedbackRecorder recorder;
    CDataItemDlg picker(0, &label, QString());
    morvak::HttpPostData reply;
    // With ret 0, each reply group becomes a tab after "默认", even "空组" with no fields, unlike a
    // local file without fields.
    reply.bytes = Bytes(R"({"ret": 0, "data": [{"FName": "商品", "FFields": [{"FName": "条码", "FDesc": "Barcode"}]},
                                               {"FName": "空组", "FFields": []}]})");
    // The reply is handed over directly, outside any modal loop, and the list still shows the
    // label group.
    picker.OnServiceMessage(morvak::WM_DATA_FIELD_REPLY, &reply);
    EXPECT_EQ(Tabs(&picker), QStringList({"默认", "商品", "空组"}));
    EXPECT_EQ(Rows(&picker), QStringList({"编号|Number"}));

    // A refused reply keeps the label's own group and says why.
    reply.bytes = Bytes(R"({"ret": 3, "msg": "无权限"})");
    // A non-zero ret drops the service groups, keeps "默认" and shows the reply's msg text.
    picker.OnServiceMessage(morvak::WM_DATA_FIELD_REPLY, &reply);
    EXPECT_EQ(Tabs(&picker), QStringList({"默认"}));
    EXPECT_EQ(recorder.Texts(), QStringList({"无权限"}));
}
