// The GS1 page of the format editor, its element dialog and the identifier table, offscreen with
// feedback recorded.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidgetItem>
#include <json/reader.h>

#include "barcode/Code128Encoder.h"
#include "data/Gs1AiTable.h"
#include "data/dialogs/CFormatGsPage.h"
#include "data/dialogs/CGsEditDlg.h"
#include "foundation/ValueFormat.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestSupport.h"
#include "ui/ControlId.h"
#include "ui/FeedbackRecorder.h"
#include "ui/MarkedList.h"

namespace gs1_element_editor_test {

namespace {

using morvak::CFormatGsPage;
using morvak::CGsEditDlg;
using morvak::FeedbackRecorder;
using morvak::FindControl;
using morvak::FormatVariableStore;
using morvak::Gs1AiTable;
using morvak::MarkedList;
using Entry = FeedbackRecorder::Entry;
using Kind = FeedbackRecorder::Kind;

TEST(Gs1AiTable, RowsAreTheIdentifiersInTableOrder)
{
    // These are the expected codes in table order. A code ending in n covers a family whose last
    // digit comes from the chosen multiplier, as the FindCode and CodeWithMultiplier checks show.
    const QStringList codes = QStringLiteral(
        "00, 01, 02, 10, 11, 12, 13, 15, 17, 20, 21, 22, 23, 240, 241, 242, 243, 250, 251, 253, 254, 255, 30, "
        "310n, 311n, 312n, 313n, 314n, 315n, 316n, 320n, 321n, 322n, 323n, 324n, 325n, 326n, 327n, 328n, 329n, "
        "330n, 331n, 332n, 333n, 334n, 335n, 336n, 337n, 340n, 341n, 342n, 343n, 344n, 345n, 346n, 347n, 348n, "
        "349n, 350n, 351n, 352n, 353n, 354n, 355n, 356n, 357n, 360n, 361n, 362n, 363n, 364n, 365n, 366n, 367n, "
        "368n, 369n, 37, 390n, 391n, 392n, 393n, 400, 401, 402, 403, 410, 411, 412, 413, 414, 415, 420, 421, 422, "
        "423, 424, 425, 426, 427, 7001, 7002, 7003, 7004, 7030, 7031, 7032, 7033, 7034, 7035, 7036, 7037, 7038, "
        "7039, 710, 711, 712, 8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 8017, 8018, 8019, 8020, 8100, 8101, "
        "8102, 8110, 8200, 90, 9012K, 9012Q, 91, 92, 93, 94, 95, 96, 97, 98, 99")
                                .split(QStringLiteral(", "));
    ASSERT_EQ(codes.size(), Gs1AiTable::kRowCount);
    int withDigit = 0;
    for (int row = 0; row < Gs1AiTable::kRowCount; ++row) {
        EXPECT_EQ(Gs1AiTable::Code(row), codes[row]) << row;
        EXPECT_FALSE(Gs1AiTable::Description(row).isEmpty()) << row;
        // Only the codes ending in n have a decimal digit. The families 310n–316n, 320n–329n,
        // 330n–337n, 340n–357n, 360n–369n and 390n–393n give 7+10+8+18+10+4 = 57 rows.
        withDigit += Gs1AiTable::HasDecimalDigit(row);
    }
    EXPECT_EQ(withDigit, 57);

    const std::pair<const char*, const char*> titles[] = {
        {"00", "SSCC-18 Serial Shipping Container Code"}, {"02", "物流单元中所含货物的项目代码 (GTIN)"},
        {"17", "到期日期(安全)(YYMMDD)"}, {"310n", "净重(千克)"}, {"390n", "应付金额(单一货币区)"},
        {"7035", "带 3 位 ISO 国家/地区代码的处理器的审批号"}, {"9012K", "SCAC/PRO 格式"}, {"9012Q", "保费"},
        {"97", "公司内部信息"}};
    for (const auto& [code, title] : titles)
        EXPECT_EQ(Gs1AiTable::Description(int(codes.indexOf(QString::fromLatin1(code)))), QString::fromUtf8(title));

    // Entry 0 is the prompt. Entries 1 to 10 run from "x 1" to "x 0.000000001", so entry k sets
    // the digit k−1.
    EXPECT_EQ(Gs1AiTable::MultiplierTexts(),
              QStringList({"请选择乘数", "x 1", "x 0.1", "x 0.01", "x 0.001", "x 0.0001", "x 0.00001", "x 0.000001",
                           "x 0.0000001", "x 0.00000001", "x 0.000000001"}));
}

TEST(Gs1AiTable, StoredCodesFindTheirRowAndMultiplier)
{
    const struct {
        const char* code;
        const char* row;  // the table code found; empty for none
        int entry;
    } cases[] = {
        {"3102", "310n", 3}, {"3100", "310n", 1}, {"3109", "310n", 10}, {"310n", "310n", 0}, {"310x", "310n", 0},
        {"3931", "393n", 2}, {"01", "01", 0}, {"9012K", "9012K", 0}, {"7039", "7039", 0},
        {"31020", "", 0}, {"310", "", 0}, {"0", "", 0}, {"9999", "", 0}, {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // entry is preset to −7 so that the check proves FindCode writes it for every code it
        // finds, including when the entry is 0.
        int entry = -7;
        const int row = Gs1AiTable::FindCode(QString::fromLatin1(c.code), entry);
        // An empty expected row means no match, and then entry is not checked.
        if (*c.row == '\0') {
            EXPECT_EQ(row, -1);
            continue;
        }
        ASSERT_GE(row, 0);
        EXPECT_EQ(Gs1AiTable::Code(row), QString::fromLatin1(c.row));
        EXPECT_EQ(entry, c.entry);
    }
    int entry = 0;
    const int weight = Gs1AiTable::FindCode("3100", entry);
    // Entry 3 gives "3102" and entry 10 gives "3109". Entries 0 and 11 fall outside 1–10 and give
    // an empty code.
    EXPECT_EQ(Gs1AiTable::CodeWithMultiplier(weight, 3), "3102");
    EXPECT_EQ(Gs1AiTable::CodeWithMultiplier(weight, 10), "3109");
    EXPECT_EQ(Gs1AiTable::CodeWithMultiplier(weight, 0), "");
    EXPECT_EQ(Gs1AiTable::CodeWithMultiplier(weight, 11), "");
    // For a row without a decimal digit, the code comes back unchanged even with the entry −1.
    EXPECT_EQ(Gs1AiTable::CodeWithMultiplier(Gs1AiTable::FindCode("9012Q", entry), -1), "9012Q");
}

// What a run of the element dialog did.
struct GsEditRun {
    int result = 0;
    std::vector<Entry> feedback;
    // Starts at −1, so a run that never stored a type is visible.
    int type = -1;
    QString code;
    QString value;
};

// Runs the element dialog preset with type, code and value; act works its controls, then "确定"
// is pressed.
GsEditRun RunGsEdit(int type, const QString& code, const QString& value,
                    const std::function<void(CGsEditDlg*)>& act, const FormatVariableStore& variables = {})
{
    FeedbackRecorder recorder;
    // The variable store supplies the field names the dialog offers in its field combo.
    CGsEditDlg dialog(variables);
    dialog.type = type;
    dialog.code = code;
    dialog.value = value;
    GsEditRun run;
    // The control with id 1 is OK. The dialog's type, code and value are read only after RunModal
    // has closed it.
    run.result = qdktest::RunModal<CGsEditDlg>(dialog, [&](CGsEditDlg* shown) {
        act(shown);
        FindControl<QPushButton>(shown, 1)->click();
    });
    run.feedback = recorder.entries;
    run.type = dialog.type;
    run.code = dialog.code;
    run.value = dialog.value;
    return run;
}

void ChooseAi(CGsEditDlg* dialog, const QString& code)
{
    int entry = 0;
    auto* list = FindControl<MarkedList>(dialog, CGsEditDlg::kAiListId);
    // FindCode maps the code to its table row and FindIndex maps that row to a row of the list,
    // which is then marked. The multiplier entry found along the way is discarded.
    list->SetSelectionMark(list->FindIndex(Gs1AiTable::FindCode(code, entry)));
}

QComboBox* Multiplier(CGsEditDlg* dialog)
{
    return FindControl<QComboBox>(dialog, CGsEditDlg::kMultiplierId);
}

TEST(GsEditDlg, OkChecksIdentifierMultiplierAndData)
{
    const QString fixedEdit = morvak::ControlName(CGsEditDlg::kFixedEditId);
    const auto fixed = [](const QString& text) {
        return [text](CGsEditDlg* d) { FindControl<QLineEdit>(d, CGsEditDlg::kFixedEditId)->setText(text); };
    };
    const auto field = [](const QString& text) {
        return [text](CGsEditDlg* d) {
            FindControl<QRadioButton>(d, CGsEditDlg::kFieldRadioId)->click();
            FindControl<QComboBox>(d, CGsEditDlg::kFieldComboId)->setEditText(text);
        };
    };
    const struct {
        const char* name;
        std::function<void(CGsEditDlg*)> act;
        int result;
        std::vector<Entry> feedback;
        int type;
        QString code;
        QString value;
    } cases[] = {
        {"weight x 0.01",
         [&](CGsEditDlg* d) {
             ChooseAi(d, "310n");
             // Multiplier index 3 is "x 0.01", so the stored code becomes 3102 and the value is
             // kept as typed.
             Multiplier(d)->setCurrentIndex(3);
             fixed("001250")(d);
         },
         QDialog::Accepted, {}, 0, "3102", "001250"},
        {"no identifier", fixed("1"), QDialog::Rejected, {{Kind::Message, "id15340", "请选择标识符！"}}, 0, "", "1"},
        {"no multiplier",
         [&](CGsEditDlg* d) {
             ChooseAi(d, "392n");
             // An identifier with a decimal digit needs a multiplier. Without one, OK is refused
             // and the code is left empty.
             fixed("1")(d);
         },
         QDialog::Rejected, {{Kind::Message, "id15340", "请选择乘数！"}}, 0, "", "1"},
        {"empty fixed value", [&](CGsEditDlg* d) { ChooseAi(d, "10"); }, QDialog::Rejected,
         {{Kind::Balloon, fixedEdit, "内容不能为空！"}}, 0, "10", ""},
        {"empty data field",
         [&](CGsEditDlg* d) {
             ChooseAi(d, "10");
             field("")(d);
         },
         QDialog::Rejected, {{Kind::Message, "id15340", "请输入或选择数据源！"}}, 0, "10", ""},
        {"typed data field",
         [&](CGsEditDlg* d) {
             // A field name that the store does not offer is still accepted, and choosing a field
             // stores type 1.
             ChooseAi(d, "9012K");
             field("批号")(d);
         },
         QDialog::Accepted, {}, 1, "9012K", "批号"},
    };
    // The expected codes show that the chosen identifier is stored even when the value check then
    // refuses OK. The "10" cases keep code 10 despite being Rejected, which is why the value is
    // compared only for accepted runs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GsEditRun run = RunGsEdit(0, "", "", c.act);
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(run.feedback, c.feedback);
        EXPECT_EQ(run.type, c.type);
        EXPECT_EQ(run.code, c.code);
        if (c.result == QDialog::Accepted) {
            EXPECT_EQ(run.value, c.value);
        }
    }
}

TEST(GsEditDlg, PresetElementIsShownAndKeptByOk)
{
    const struct {
        int type;
        const char* code;
        const char* value;
        const char* row;  // the marked table code, empty for none
        QString multiplier;
        bool multiplierEnabled;
        bool fieldChecked;
        std::vector<Entry> feedback;
    } cases[] = {
        {0, "3102", "001250", "310n", "x 0.01", true, false, {}},
        {0, "3109", "5", "310n", "x 0.000000001", true, false, {}},
        {1, "10", "批号", "10", "", false, true, {}},
        // Any type other than 0 names a field.
        {3, "21", "序号", "21", "", false, true, {}},
        {0, "9999", "1", "", "", false, false, {{Kind::Message, "id15340", "请选择标识符！"}}},
        {0, "310x", "1", "310n", "请选择乘数", true, false, {{Kind::Message, "id15340", "请选择乘数！"}}},
    };
    // One variable is offered, and every case expects the field combo to list exactly that name,
    // whatever the preset.
    FormatVariableStore variables;
    variables.Set("批号", "A1");
    // The cases cover several presets. A family code marks its n row and selects multiplier
    // digit+1. A field type disables the multiplier. An unknown code marks nothing. A non-digit in
    // place of n marks the row but leaves the prompt, so OK asks for a multiplier.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        QString row;
        QString multiplier;
        bool multiplierEnabled = false;
        bool fieldChecked = false;
        QStringList offered;
        const GsEditRun run = RunGsEdit(
            c.type, c.code, c.value,
            [&](CGsEditDlg* d) {
                auto* list = FindControl<MarkedList>(d, CGsEditDlg::kAiListId);
                const int mark = list->SelectionMark();
                // A mark below 0 means no row is marked, which is recorded as an empty string.
                row = mark < 0 ? QString() : list->topLevelItem(mark)->text(0);
                multiplier = Multiplier(d)->currentText();
                multiplierEnabled = Multiplier(d)->isEnabled();
                fieldChecked = FindControl<QRadioButton>(d, CGsEditDlg::kFieldRadioId)->isChecked();
                auto* field = FindControl<QComboBox>(d, CGsEditDlg::kFieldComboId);
                for (int i = 0; i < field->count(); ++i) offered.append(field->itemText(i));
                // The field combo is enabled only while the field radio is checked, and the fixed
                // edit only while it is not.
                EXPECT_EQ(field->isEnabled(), fieldChecked);
                EXPECT_EQ(FindControl<QLineEdit>(d, CGsEditDlg::kFixedEditId)->isEnabled(), !fieldChecked);
            },
            variables);
        EXPECT_EQ(row, QString::fromLatin1(c.row));
        EXPECT_EQ(multiplier, c.multiplier);
        EXPECT_EQ(multiplierEnabled, c.multiplierEnabled);
        EXPECT_EQ(fieldChecked, c.fieldChecked);
        EXPECT_EQ(offered, QStringList({"批号"}));
        EXPECT_EQ(run.feedback, c.feedback);
        if (run.result == QDialog::Accepted) {
            EXPECT_EQ(run.code, QString::fromLatin1(c.code));
            EXPECT_EQ(run.value, QString::fromUtf8(c.value));
            // After OK, any type other than 0 is stored as 1.
            EXPECT_EQ(run.type, c.type == 0 ? 0 : 1);
        }
    }
}

// An element list: 01 with a fixed GTIN, 10 bound to the field 批号.
const QString kTwoElements = QStringLiteral(
    R"([{"code": "01", "type": 0, "value": "12345678901231"}, {"code": "10", "type": 1, "value": "批号"}])");

// Renders each row as "code|type text|value|index". The fourth part, from RowIndex, carries the
// element's stored type, as the expected 0, 1 and 7 show.
QStringList Rows(const CFormatGsPage& page)
{
    QStringList rows;
    const MarkedList* list = page.List();
    for (int row = 0; row < list->RowCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        rows.append(item->text(0) + "|" + item->text(1) + "|" + item->text(2) + "|" +
                    QString::number(list->RowIndex(row)));
    }
    return rows;
}

QString Preview(const CFormatGsPage& page)
{
    return FindControl<QLineEdit>(&page, CFormatGsPage::kPreviewId)->text();
}

TEST(FormatGsPage, LoadsPreviewsAndWritesTheStyledList)
{
    CFormatGsPage page;
    page.variables.Set("批号", "A1");
    page.LoadElements(kTwoElements);
    EXPECT_EQ(Rows(page), QStringList({"01|固定值|12345678901231|0", "10|数据源|批号|1"}));
    // The preview joins "(code)value" for each row in list order. A field row takes the variable's
    // value, so 10 bound to 批号 shows A1.
    EXPECT_EQ(Preview(page), "(01)12345678901231(10)A1");

    QString written;
    // The written list uses the styled layout: three-space indents, " : " separators and a
    // trailing newline.
    ASSERT_TRUE(page.GetElementList(written));
    EXPECT_EQ(written, QStringLiteral("[\n"
                                      "   {\n"
                                      "      \"code\" : \"01\",\n"
                                      "      \"type\" : 0,\n"
                                      "      \"value\" : \"12345678901231\"\n"
                                      "   },\n"
                                      "   {\n"
                                      "      \"code\" : \"10\",\n"
                                      "      \"type\" : 1,\n"
                                      "      \"value\" : \"批号\"\n"
                                      "   }\n"
                                      "]\n"));

    // Entries that do not read are skipped; a type other than 0 and 1 is kept as it was.
    page.LoadElements(QStringLiteral(R"([{"code": "21", "type": "1", "value": "x"}, 5,)"
                                     R"( {"code": "21", "type": 7, "value": "序号"}, {"code": "30", "type": 0}])"));
    // The skipped entries are a type given as the string "1", the bare 5, and an entry with no
    // value. The type 7 entry is kept and shown as a field. Its field is not offered, so the
    // preview shows only "(21)".
    EXPECT_EQ(Rows(page), QStringList({"21|数据源|序号|7"}));
    EXPECT_EQ(Preview(page), "(21)");
    ASSERT_TRUE(page.GetElementList(written));
    EXPECT_NE(written.indexOf("\"type\" : 7"), -1);

    // A text that is no element list loads as an empty list, which is not written.
    FeedbackRecorder recorder;
    // Text that does not parse loads as an empty list. GetElementList then returns false, leaves
    // its output untouched, and shows the empty-list message.
    page.LoadElements("{broken");
    EXPECT_EQ(page.List()->RowCount(), 0);
    EXPECT_EQ(Preview(page), "");
    written = "kept";
    EXPECT_FALSE(page.GetElementList(written));
    EXPECT_EQ(written, "kept");
    EXPECT_EQ(recorder.Texts(), QStringList({"识别码列表不能为空！"}));
}

TEST(FormatGsPage, CommandsAddEditDeleteAndMoveRows)
{
    FeedbackRecorder recorder;
    CFormatGsPage page;
    page.variables.Set("批号", "A1");
    page.LoadElements(kTwoElements);
    MarkedList* list = page.List();
    const auto click = [&page](int id) { FindControl<QPushButton>(&page, id)->click(); };

    // Edit and delete need a marked row.
    list->SetSelectionMark(-1);
    // With no row marked, Edit and Delete each show the same prompt and change nothing.
    click(CFormatGsPage::kEditId);
    click(CFormatGsPage::kDeleteId);
    EXPECT_EQ(recorder.Texts(), QStringList({"请选择中一条记录！", "请选择中一条记录！"}));
    recorder.entries.clear();

    // The first row up and the last row down change nothing.
    const QStringList loaded = Rows(page);
    list->SetSelectionMark(0);
    // Up on the first row and Down on the last row are both no-ops, and the mark stays where it
    // was.
    click(CFormatGsPage::kUpId);
    EXPECT_EQ(list->SelectionMark(), 0);
    list->SetSelectionMark(1);
    click(CFormatGsPage::kDownId);
    EXPECT_EQ(Rows(page), loaded);
    EXPECT_EQ(list->SelectionMark(), 1);

    // Up exchanges the rows, their types and the preview order; the mark follows the row.
    click(CFormatGsPage::kUpId);
    EXPECT_EQ(Rows(page), QStringList({"10|数据源|批号|1", "01|固定值|12345678901231|0"}));
    EXPECT_EQ(list->SelectionMark(), 0);
    // After the move the row is selected as well as marked, so the list shows the moved row
    // highlighted.
    EXPECT_TRUE(list->topLevelItem(0)->isSelected());
    EXPECT_EQ(Preview(page), "(10)A1(01)12345678901231");

    // Edit opens the marked row; another identifier and a fixed value replace it.
    QString presetCode;
    qdktest::OnNextModal<CGsEditDlg>([&](CGsEditDlg* d) {
        presetCode = d->code;
        EXPECT_TRUE(FindControl<QRadioButton>(d, CGsEditDlg::kFieldRadioId)->isChecked());
        // Choosing 3102 marks the 310n row. Multiplier index 4 is "x 0.001", so the code becomes
        // 3103, and switching to the fixed radio stores type 0.
        ChooseAi(d, "3102");
        Multiplier(d)->setCurrentIndex(4);
        FindControl<QRadioButton>(d, CGsEditDlg::kFixedRadioId)->click();
        FindControl<QLineEdit>(d, CGsEditDlg::kFixedEditId)->setText("000500");
        FindControl<QPushButton>(d, 1)->click();
    });
    click(CFormatGsPage::kEditId);
    EXPECT_EQ(presetCode, "10");
    EXPECT_EQ(Rows(page), QStringList({"3103|固定值|000500|0", "01|固定值|12345678901231|0"}));
    EXPECT_EQ(Preview(page), "(3103)000500(01)12345678901231");

    // Add appends; a field that is not offered previews as its identifier only.
    qdktest::OnNextModal<CGsEditDlg>([&](CGsEditDlg* d) {
        EXPECT_TRUE(d->code.isEmpty());
        ChooseAi(d, "21");
        FindControl<QRadioButton>(d, CGsEditDlg::kFieldRadioId)->click();
        FindControl<QComboBox>(d, CGsEditDlg::kFieldComboId)->setEditText("序号");
        FindControl<QPushButton>(d, 1)->click();
    });
    click(CFormatGsPage::kAddId);
    // Add appends the new row at the end. 序号 is not in the store, so the preview shows "(21)" with
    // no value.
    EXPECT_EQ(Rows(page).last(), "21|数据源|序号|1");
    EXPECT_EQ(Preview(page), "(3103)000500(01)12345678901231(21)");

    // Cancelled dialogs change nothing.
    const QStringList before = Rows(page);
    qdktest::OnNextModal<CGsEditDlg>([](CGsEditDlg* d) { d->reject(); });
    click(CFormatGsPage::kAddId);
    EXPECT_EQ(Rows(page), before);

    // Delete asks first; No keeps the row, Yes removes it.
    list->SetSelectionMark(0);
    // The delete prompt gets No and then Yes. Both prompts name identifier 3103 from the marked
    // first row.
    recorder.answers = {false, true};
    click(CFormatGsPage::kDeleteId);
    EXPECT_EQ(Rows(page), before);
    click(CFormatGsPage::kDeleteId);
    EXPECT_EQ(Rows(page), QStringList({"01|固定值|12345678901231|0", "21|数据源|序号|1"}));
    EXPECT_EQ(recorder.Texts(), QStringList({"确定要删除标识【3103】吗？", "确定要删除标识【3103】吗？"}));
    EXPECT_EQ(Preview(page), "(01)12345678901231(21)");
}

TEST(FormatGsPage, SavedListPrintsAsGs1128ReadByZxing)
{
    CFormatGsPage page;
    page.LoadElements(kTwoElements);
    QString saved;
    ASSERT_TRUE(page.GetElementList(saved));

    Json::Value record;
    ASSERT_TRUE(Json::Reader().parse(R"({"批号": "A1"})", record, false));
    QString data;
    // The saved styled list is applied to a record in which 批号 is A1. The result is the display
    // form, with each identifier in parentheses.
    ASSERT_TRUE(morvak::ApplyFormat(false, false, morvak::FormatType::Gs1List, saved, QString(), record, data));
    BarcodeLib::BarPattern pattern;
    // The display text is encoded as Code 128, and the resulting bar pattern is rendered and
    // decoded.
    BarcodeLib::Code128Encoder().Encode(data, pattern, false);
    const qdktest::Decoded decoded = qdktest::DecodeBarcode(qdktest::ModuleImage(pattern.toString()));
    ASSERT_TRUE(decoded.ok);
    // "]C1" is the symbology identifier for Code 128 with FNC1 in the first position, which is
    // GS1-128. The decoded text drops the parentheses, and no separator follows 01 because that
    // identifier has a fixed length.
    EXPECT_EQ(decoded.symbologyIdentifier, "]C1");
    EXPECT_EQ(decoded.text, "0112345678901231" "10A1");
    EXPECT_EQ(data, "(01)12345678901231(10)A1");  // Encode leaves the display text
}

}  // namespace

}  // namespace gs1_element_editor_test
