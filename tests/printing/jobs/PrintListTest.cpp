// The print list's label loading, field analysis and items.
#include <gtest/gtest.h>

#include <QStringList>
#include <json/value.h>
#include <vector>

#include "PrintListLabels.h"
#include "printing/jobs/dialogs/UIBasePrint.h"

namespace {

using morvak::BoundField;
using morvak::InputField;
using morvak::UIBasePrint;
using printlisttest::Bound;
using printlisttest::LabelBuilder;

// Returns LoadLabel's result: 0 when the list took the label, -1 when it refused the bytes. An
// omitted path is an empty string, so LabelPath stays empty.
int Load(UIBasePrint& list, const std::vector<uint8_t>& bytes, const QString& path = QString())
{
    return list.LoadLabel(bytes.data(), bytes.size(), path);
}

QStringList SerialFactorIds(const UIBasePrint& list)
{
    // The stale entry is there so the checks also prove that GetSerialFactorIds replaces its
    // output rather than appending to it.
    QStringList ids{"left over"};
    list.GetSerialFactorIds(ids);
    return ids;
}

QStringList SerialFields(const UIBasePrint& list, const QString& factor)
{
    // Uses the same stale-entry seeding for the fields of one factor.
    QStringList names{"left over"};
    list.GetSerialFieldsOfFactor(factor, names);
    return names;
}

QStringList BoundFieldNames(const UIBasePrint& list)
{
    QStringList names{"left over"};
    list.GetBoundFieldNames(names);
    return names;
}

// Nothing of a label is left: no elements, fields, items, bytes, path or id.
void ExpectEmpty(const UIBasePrint& list)
{
    EXPECT_FALSE(list.IsLoaded());
    EXPECT_TRUE(list.Elements().empty());
    EXPECT_TRUE(list.KeywordFields().isEmpty());
    EXPECT_TRUE(list.InputFields().empty());
    EXPECT_TRUE(SerialFactorIds(list).isEmpty());
    EXPECT_TRUE(BoundFieldNames(list).isEmpty());
    BoundField format;
    EXPECT_FALSE(list.FindBoundField("批号", format));
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_TRUE(list.LabelBytes().empty());
    EXPECT_TRUE(list.LabelPath().isEmpty());
    EXPECT_TRUE(list.LabelId().isEmpty());
}

TEST(PrintList, AnalysesKeywordsEditableSerialAndFormattedFields)
{
    LabelBuilder label;
    label.Text({"批号", true, true, "F2", "{0}-A"}, 1, R"({"items":[{"text":"甲","value":"1"}]})");
    label.Image("图片");
    label.Barcode({"批号", true, true, "F1", "return 1", 1});
    label.Multiline({"备注", false, true});
    label.Code2D({"网址", false, true, "F1"});
    label.Text({"日期", false, true}, 2, R"({"format":"YYYY"})");
    label.Text({"", true, true});  // no field: counts for nothing whatever its flags
    label.Grid("明细");
    label.Barcode({"箱号", false, false, "F1", "{0}", 0});
    const std::vector<uint8_t> bytes = label.Bytes();

    UIBasePrint list(nullptr);
    ASSERT_EQ(Load(list, bytes, "/labels/a.vrl"), 0);
    EXPECT_TRUE(list.IsLoaded());
    EXPECT_EQ(list.Elements().size(), 9u);
    EXPECT_EQ(list.LabelBytes(), bytes);
    EXPECT_EQ(list.LabelPath(), "/labels/a.vrl");
    EXPECT_EQ(list.LabelId(), "11111111-2222-3333-4444-555555555555");

    // Element ids start at 1 in creation order, so id 7 is the text with no field.
    const auto* unbound = dynamic_cast<const morvak::DLabel*>(list.Elements().at(7).get());
    ASSERT_NE(unbound, nullptr);
    EXPECT_TRUE(unbound->keyword && unbound->previewEditable) << "the flags were stored without a field";

    // Only elements that have both a field and the keyword flag count. They come in element order
    // with duplicates kept, so the text and the barcode both give 批号.
    EXPECT_EQ(list.KeywordFields(), QStringList({"批号", "批号"}));
    // These are the editable bound elements in element order. The texts carry their edit type and
    // options, the barcode reports 0, and the multiline text and the QR code report -1. The
    // non-editable 箱号 barcode and the text with no field are left out.
    const std::vector<InputField> inputs = {
        {1, "批号", R"({"items":[{"text":"甲","value":"1"}]})"},
        {0, "批号", ""},
        {-1, "备注", ""},
        {-1, "网址", ""},
        {2, "日期", R"({"format":"YYYY"})"},
    };
    EXPECT_EQ(list.InputFields(), inputs);

    // The first element of a name decides its factor and its format.
    EXPECT_EQ(SerialFactorIds(list), QStringList({"F1", "F2"}));
    EXPECT_EQ(SerialFields(list, "F1"), QStringList({"箱号", "网址"}));
    // 批号 has F2 on its text and F1 on its barcode. The text comes first, so 批号 is listed only
    // under F2.
    EXPECT_EQ(SerialFields(list, "F2"), QStringList({"批号"}));
    EXPECT_TRUE(SerialFields(list, "F3").isEmpty());
    BoundField format;
    ASSERT_TRUE(list.FindBoundField("批号", format));
    // The barcode's "return 1" format of type 1 is ignored, because the text bound to 批号 came
    // first.
    EXPECT_EQ(format, (BoundField{0, "{0}-A"}));
    ASSERT_TRUE(list.FindBoundField("箱号", format));
    EXPECT_EQ(format, (BoundField{0, "{0}"}));
    // 备注 has no format and no factor, so it is not found.
    EXPECT_FALSE(list.FindBoundField("备注", format));
    EXPECT_FALSE(list.FindBoundField("", format));

    // Lists every element with a non-empty field, including the image but not the grid, in element
    // order with duplicates kept.
    EXPECT_EQ(BoundFieldNames(list), QStringList({"批号", "图片", "批号", "备注", "网址", "日期", "箱号"}));
}

// A 0 × 0 paper is still accepted, and its fields are analysed.
TEST(PrintList, LoadsALabelWithoutAnySize)
{
    LabelBuilder label;
    label.paper.width = 0;
    label.paper.height = 0;
    label.Text({"批号", true});

    UIBasePrint list(nullptr);
    ASSERT_EQ(Load(list, label.Bytes()), 0);
    EXPECT_EQ(list.Paper().width, 0);
    EXPECT_EQ(list.KeywordFields(), QStringList({"批号"}));
}

TEST(PrintList, BytesThatAreNoLabelLeaveTheListEmpty)
{
    LabelBuilder label;
    label.Text({"批号", true, true, "F1", "{0}"});
    const std::vector<uint8_t> good = label.Bytes();
    std::vector<uint8_t> oldVersion = good;
    oldVersion[8] = 5;
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[0] ^= 0xFF;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } rows[] = {
        {"empty", {}},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 10)},
        {"version 5", oldVersion},
        {"wrong magic", wrongMagic},
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 'l', 'a', 'b', 'e', 'l'}},
    };
    // Each row first loads a good label with a path and an item, so ExpectEmpty proves that a
    // refused load also clears the earlier label, its items and its path.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        UIBasePrint list(nullptr);
        ASSERT_EQ(Load(list, good, "/labels/a.vrl"), 0);
        list.AppendItem(Json::Value(Json::objectValue));
        EXPECT_EQ(Load(list, row.bytes, "/labels/b.vrl"), -1);
        ExpectEmpty(list);
    }
    UIBasePrint list(nullptr);
    // A null pointer with size 0 is refused the same way on a fresh list.
    EXPECT_EQ(list.LoadLabel(nullptr, 0), -1);
    ExpectEmpty(list);
}

TEST(PrintList, ASecondLabelReplacesTheFirstWithItsItemsAndAnalysis)
{
    LabelBuilder first;
    first.Text({"批号", true, true, "F1", "{0}"});
    LabelBuilder second;
    second.paper.labelId = "second";
    second.Barcode({"箱号", false, true});

    UIBasePrint list(nullptr);
    ASSERT_EQ(Load(list, first.Bytes(), "/labels/first.vrl"), 0);
    for (int i = 0; i < 3; ++i) list.AppendItem(Json::Value(Json::objectValue));
    // Loads without a path, so the first label's path must not survive.
    ASSERT_EQ(Load(list, second.Bytes()), 0);

    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.Elements().size(), 1u);
    EXPECT_EQ(list.Elements().begin()->first, 1) << "ids start again";
    EXPECT_TRUE(list.KeywordFields().isEmpty());
    EXPECT_EQ(list.InputFields(), (std::vector<InputField>{{0, "箱号", ""}}));
    EXPECT_TRUE(SerialFactorIds(list).isEmpty());
    BoundField format;
    EXPECT_FALSE(list.FindBoundField("批号", format));
    EXPECT_EQ(list.LabelId(), "second");
    EXPECT_TRUE(list.LabelPath().isEmpty());
}

TEST(PrintList, ItemsKeepTheirStatusAndText)
{
    UIBasePrint list(nullptr);
    list.AppendItem(Json::Value(Json::objectValue));
    list.AppendItem(Json::Value(Json::arrayValue));
    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.Item(1).status, morvak::PrintListItem::kNew);

    list.SetRecordStatus(0, -1, "关键词已存在！");
    EXPECT_EQ(list.Item(0).status, -1);
    EXPECT_EQ(list.Item(0).statusText, "关键词已存在！");
    // Setting a status without text clears the earlier text.
    list.SetRecordStatus(0, 2);
    EXPECT_EQ(list.Item(0).status, 2);
    EXPECT_TRUE(list.Item(0).statusText.isEmpty());

    // The indexes are negative, one past the end, and huge. SetRecordStatus ignores them, and Item
    // returns a default item with status kNew and a null value.
    for (int outside : {-1, 2, 1 << 30}) {
        list.SetRecordStatus(outside, 1, "x");
        EXPECT_FALSE(list.HasItem(outside));
        EXPECT_EQ(list.Item(outside).status, morvak::PrintListItem::kNew);
        EXPECT_TRUE(list.Item(outside).value.isNull());
    }
    // Item 1 still has status 0, so none of the out-of-range calls wrote to the last real item.
    EXPECT_EQ(list.Item(1).status, 0);

    list.ClearItems();
    EXPECT_EQ(list.ItemCount(), 0);
}

}  // namespace
