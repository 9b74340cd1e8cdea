// Form input maps over the print list's items: building them from data rows and writing the
// edited values back.
#include <gtest/gtest.h>

#include <QString>
#include <json/value.h>
#include <string>
#include <utility>
#include <vector>

#include "PrintListLabels.h"
#include "data/FormInputMapArray.h"
#include "foundation/JsonParse.h"
#include "printing/jobs/dialogs/UIBasePrint.h"

namespace {

using morvak::FormInputEntry;
using morvak::FormInputMap;
using morvak::FormInputMapArray;
using morvak::UIBasePrint;
using printlisttest::Bound;
using printlisttest::LabelBuilder;

// Definition of a one-item list. The colour entry must carry this text unchanged.
const QString kColours = R"({"items":[{"text":"红","value":"R"}]})";

Json::Value JsonOf(const std::string& text)
{
    // A parse failure fails the test and shows the text.
    Json::Value value;
    EXPECT_TRUE(morvak::ParseJson(text, value)) << text;
    return value;
}

// A label with three editable fields: 颜色 twice (a list, then a barcode), 备注 as multi-line
// text; 编号 is bound but not editable.
void LoadEditableLabel(UIBasePrint& list)
{
    LabelBuilder label;
    label.Text({"颜色", false, true}, 1, kColours);
    label.Barcode({"颜色", false, true});
    label.Multiline({"备注", false, true});
    label.Text({"编号"});
    const std::vector<uint8_t> bytes = label.Bytes();
    // A failed ASSERT ends only this helper, not the test that called it.
    ASSERT_EQ(list.LoadLabel(bytes.data(), bytes.size()), 0);
}

// The entries of a map as "name=value" in map order.
std::vector<QString> Values(const FormInputMap& map)
{
    std::vector<QString> values;
    // Entries come out in the map's key order; the tests below rely on that order.
    for (const auto& [name, entry] : map.entries) values.push_back(name + "=" + entry.value);
    return values;
}

TEST(FormInput, MapsHoldOneEntryPerEditableFieldWithTheFirstElementsKind)
{
    UIBasePrint list(nullptr);
    LoadEditableLabel(list);
    // 编号 has a value here, but it gets no entry because its field is not editable.
    list.AppendItem(JsonOf(R"({"颜色": "红", "备注": 5, "编号": "x"})"));

    FormInputMap map;
    // A stale entry is planted to show that GetFormInputMap rebuilds the map rather than merging
    // into it.
    map.entries["旧"] = FormInputEntry{};
    list.GetFormInputMap(0, map);
    EXPECT_EQ(map.itemIndex, 0);
    EXPECT_EQ(map.row, 0);
    // One entry per editable name: 颜色 appears once even though two elements are bound to it.
    ASSERT_EQ(map.entries.size(), 2u);
    // Names in UTF-16 order: 备 (U+5907) before 颜 (U+989C).
    EXPECT_EQ(Values(map), (std::vector<QString>{"备注=5", "颜色=红"}));
    const FormInputEntry& colour = map.entries.at("颜色");
    // 颜色 takes kind 1 and the definition from its first element, the list text, not from the
    // barcode.
    EXPECT_EQ(colour.kind, 1);
    EXPECT_EQ(colour.definition, kColours);
    EXPECT_TRUE(colour.hint.isEmpty());
    // The multi-line text field has kind -1.
    EXPECT_EQ(map.entries.at("备注").kind, -1);

    // No such item: the same entries, every value empty.
    list.GetFormInputMap(7, map);
    EXPECT_EQ(Values(map), (std::vector<QString>{"备注=", "颜色="}));
    EXPECT_EQ(map.entries.at("颜色").kind, 1);
}

TEST(FormInput, RowsFollowTheShapeOfEachItem)
{
    UIBasePrint list(nullptr);
    LoadEditableLabel(list);
    // An object or null gives one row. An array gives one row per element, and its non-object
    // element 3 gives a row of empty values. An empty array, a string or a number gives no rows.
    const struct {
        const char* value;
        std::vector<std::vector<QString>> rows;
    } items[] = {
        {R"({"颜色": "红"})", {{"备注=", "颜色=红"}}},
        {"[]", {}},
        {R"("text")", {}},
        {R"([{"颜色": "蓝"}, {"备注": "二"}, 3])", {{"备注=", "颜色=蓝"}, {"备注=二", "颜色="}, {"备注=", "颜色="}}},
        {"null", {{"备注=", "颜色="}}},
        {"12", {}},
    };
    std::vector<std::pair<int, int>> everyRow;
    for (const auto& item : items) list.AppendItem(JsonOf(item.value));
    // Items were appended in table order, so `index` also picks the expected row.
    for (int index = 0; index < list.ItemCount(); ++index) {
        SCOPED_TRACE(items[index].value);
        FormInputMapArray rows;
        list.GetFormInputRows(index, rows);
        ASSERT_EQ(rows.maps.size(), items[index].rows.size());
        for (size_t row = 0; row < rows.maps.size(); ++row) {
            EXPECT_EQ(rows.maps[row]->itemIndex, index);
            EXPECT_EQ(rows.maps[row]->row, static_cast<int>(row));
            EXPECT_EQ(Values(*rows.maps[row]), items[index].rows[row]);
            everyRow.emplace_back(index, static_cast<int>(row));
        }
    }
    // Both out-of-range indices add nothing to the shared `rows`.
    FormInputMapArray rows;
    list.GetFormInputRows(-1, rows);
    list.GetFormInputRows(list.ItemCount(), rows);
    EXPECT_TRUE(rows.maps.empty());

    list.GetAllFormInputRows(rows);
    std::vector<std::pair<int, int>> all;
    for (const auto& map : rows.maps) all.emplace_back(map->itemIndex, map->row);
    // GetAllFormInputRows lists every item's rows in item order, then row order, matching the
    // per-item loop.
    EXPECT_EQ(all, everyRow);
}

TEST(FormInput, WritesEditedValuesBackAsStrings)
{
    UIBasePrint list(nullptr);
    LoadEditableLabel(list);
    list.AppendItem(JsonOf(R"({"颜色": "红", "编号": 7})"));
    list.AppendItem(JsonOf(R"([{"颜色": "红"}, {"颜色": "蓝"}])"));
    list.AppendItem(JsonOf(R"("text")"));

    FormInputMapArray rows;
    list.GetAllFormInputRows(rows);
    // Item 0 gives one map and item 1 gives two. The string item gives none, so map 2 is item 1,
    // row 1.
    ASSERT_EQ(rows.maps.size(), 3u);
    rows.maps[0]->entries["颜色"].value = "绿";
    rows.maps[0]->entries["备注"].value = "新";
    rows.maps[2]->entries["颜色"].value = "黑";
    // Maps that cannot be written: row 1 of an object, a string item, no such item.
    auto extra = [&](int item, int row) {
        auto map = std::make_unique<FormInputMap>();
        map->itemIndex = item;
        map->row = row;
        map->entries["颜色"].value = "错";
        rows.maps.push_back(std::move(map));
    };
    extra(0, 1);
    extra(1, 2);
    extra(2, 0);
    extra(9, 0);
    extra(-1, 0);

    // The call returns true because at least one map was written; the five unwritable ones are
    // ignored.
    EXPECT_TRUE(list.ApplyFormInput(rows));
    // Edited values are written as strings and a missing key (备注) is added. 编号 has no entry, so it
    // keeps its number.
    EXPECT_EQ(list.Item(0).value, JsonOf(R"({"颜色": "绿", "备注": "新", "编号": 7})"));
    // Every entry of a map is written, so both array rows gain an empty 备注. Row 0 keeps 红 and row
    // 1 takes 黑.
    EXPECT_EQ(list.Item(1).value, JsonOf(R"([{"颜色": "红", "备注": ""}, {"颜色": "黑", "备注": ""}])"));
    EXPECT_EQ(list.Item(2).value, JsonOf(R"("text")"));

    // Dropping the three valid maps leaves only maps that cannot be written, so the call returns
    // false.
    rows.maps.erase(rows.maps.begin(), rows.maps.begin() + 3);
    EXPECT_FALSE(list.ApplyFormInput(rows)) << "nothing of the rest can be written";
    EXPECT_FALSE(list.ApplyFormInput(FormInputMapArray()));

    // One map alone, as the single-record form writes it back.
    FormInputMap map;
    list.GetFormInputMap(0, map);
    map.entries["颜色"].value = "白";
    // The single-map overload writes the same way as the array form.
    EXPECT_TRUE(list.ApplyFormInput(map));
    EXPECT_EQ(list.Item(0).value["颜色"].asString(), "白");
}

TEST(FormInput, ALabelWithoutEditableFieldsMakesNoFormInput)
{
    LabelBuilder label;
    label.Text({"颜色"});
    label.Code2D({"网址", true});
    const std::vector<uint8_t> bytes = label.Bytes();
    UIBasePrint list(nullptr);
    ASSERT_EQ(list.LoadLabel(bytes.data(), bytes.size()), 0);
    list.AppendItem(JsonOf(R"({"颜色": "红"})"));

    FormInputMap map;
    map.entries["颜色"].value = "旧";
    // The stale entry is cleared and nothing replaces it, because no field is editable.
    list.GetFormInputMap(0, map);
    EXPECT_TRUE(map.entries.empty());

    FormInputMapArray rows;
    // Neither call adds rows to `rows`.
    list.GetFormInputRows(0, rows);
    list.GetAllFormInputRows(rows);
    EXPECT_TRUE(rows.maps.empty());

    rows.maps.push_back(std::make_unique<FormInputMap>());
    rows.maps[0]->itemIndex = 0;
    rows.maps[0]->entries["颜色"].value = "蓝";
    // The write is refused and the item keeps its old value.
    EXPECT_FALSE(list.ApplyFormInput(rows));
    EXPECT_EQ(list.Item(0).value["颜色"].asString(), "红");
}

}  // namespace
