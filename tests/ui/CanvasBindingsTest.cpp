// Field bindings, selection counts, sample and default records, input field names and the
// serial-number factors of the design surface.

#include <gtest/gtest.h>

#include <json/value.h>

#include "foundation/JsonParse.h"
#include "foundation/JsonStyledWriter.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/CanvasObjects.h"

namespace uitest {
namespace {

using morvak::DBarcode;
using morvak::DBarcode2D;
using morvak::DGrid;
using morvak::DLabel;
using morvak::FieldBinding;
using morvak::SelectionStats;

const QString kCode2DField = QString::fromUtf16(u"二维码");

Json::Value Strings(std::initializer_list<const char*> texts)
{
    Json::Value array(Json::arrayValue);
    for (const char* text : texts) array.append(text);
    return array;
}

DGrid* Grid(ObjectFixture& f, const QString& field, int32_t rows)
{
    auto* grid = f.Add<DGrid>();
    grid->dataSource = field;
    grid->rowCount = rows;
    grid->columns = {{"First", "1", "A"}, {"Second", "2", "B"}};
    return grid;
}

// Image, keyword text, second text on its field, box, unbound text, barcode, 2-D code and grid.
struct BoundLabel : ObjectFixture {
    BoundLabel()
    {
        image = Add<morvak::DImage>();
        image->dataSource = "Pic";
        first = Text("x", "A");
        first->keyword = true;
        second = Text("y", "A");
        Box(0, 0, 100, 100);
        unbound = Text("free");
        unbound->keyword = true;
        barcode = Barcode("Code");
        barcode->keyword = true;
        code = Code2D("QR Code", kCode2DField);
        grid = Grid(*this, "Rows", 1);
    }

    morvak::DImage* image;
    morvak::DLabelSingleline* first;
    morvak::DLabelSingleline* second;
    morvak::DLabelSingleline* unbound;
    DBarcode* barcode;
    DBarcode2D* code;
    DGrid* grid;
};

TEST(CanvasBindings, EveryBoundObjectIsListedAndTheLaterOfOneFieldGivesItsValue)
{
    BoundLabel f;
    std::vector<std::unique_ptr<FieldBinding>> bindings;
    bindings.push_back(std::make_unique<FieldBinding>(FieldBinding{99, FieldBinding::Text, 0, "old"}));
    f.canvas->CollectFieldBindings(bindings);
    std::vector<std::tuple<int32_t, int32_t, int, QString>> listed;
    for (const auto& b : bindings) listed.emplace_back(b->elementId, b->kind, b->flag, b->fieldName);
    const std::vector<std::tuple<int32_t, int32_t, int, QString>> expected = {
        {f.image->id, FieldBinding::Image, 0, "Pic"},        {f.first->id, FieldBinding::Text, 1, "A"},
        {f.second->id, FieldBinding::Text, 0, "A"},          {f.barcode->id, FieldBinding::Barcode1D, 1, "Code"},
        {f.code->id, FieldBinding::Code2D, 0, kCode2DField}, {f.grid->id, FieldBinding::Grid, 0, "Rows"},
    };
    EXPECT_EQ(listed, expected);

    Json::Value names(Json::arrayValue);
    f.canvas->FillInputFieldNames(names);
    EXPECT_EQ(names, Strings({"Pic", "A", "Code", "二维码", "Rows", "$打印份数$", "$流水份数$"}));

    Json::Value record;
    f.canvas->FillPrintRecord(record);
    Json::Value expectedRecord(Json::objectValue);
    expectedRecord["A"] = "y";
    expectedRecord["Code"] = "123456";
    expectedRecord["二维码"] = "QDK";
    expectedRecord["Rows"].append(Json::Value(Json::objectValue));
    expectedRecord["Rows"][0]["A"] = "1";
    expectedRecord["Rows"][0]["B"] = "2";
    EXPECT_EQ(record, expectedRecord) << morvak::JsonStyledWriter::Write(record);

    Json::Value sample;
    f.canvas->BuildSampleRecord(sample);
    expectedRecord["$页码$"] = 1;
    expectedRecord["$总页数$"] = 100;
    expectedRecord["$设计模式$"] = 1;
    EXPECT_EQ(sample, expectedRecord) << morvak::JsonStyledWriter::Write(sample);

    std::map<QString, QString> others;
    f.canvas->CollectOtherFieldValues(f.second->id, others);
    const std::map<QString, QString> expectedOthers = {
        {"A", "x"}, {"Code", "123456"}, {kCode2DField, "QDK"}, {"Rows", ""}};
    EXPECT_EQ(others, expectedOthers) << "the edited text is left out though the first shares its field";

    f.canvas->ClearKeywordFlags();
    EXPECT_FALSE(f.first->keyword);
    EXPECT_FALSE(f.barcode->keyword);
    EXPECT_TRUE(f.unbound->keyword) << "only bound objects";
    EXPECT_EQ(f.Snapshots(), 0u);
}

TEST(CanvasBindings, InputFieldListIsStyledJsonWithRawUtf8AndEachNameOnce)
{
    ObjectFixture f;
    f.Text("3", "$打印份数$");
    f.Code2D("QR Code", kCode2DField);
    f.Text("x", kCode2DField);
    QString text;
    f.canvas->BuildInputFieldListJson(text);
    const std::string utf8 = text.toStdString();
    EXPECT_EQ(utf8, morvak::JsonStyledWriter::Write(Strings({"$打印份数$", "二维码", "$流水份数$"})));
    EXPECT_NE(utf8.find("二维码"), std::string::npos) << "raw UTF-8, not \\u escapes: " << utf8;
    EXPECT_EQ(utf8.find("\\u"), std::string::npos);
}

TEST(CanvasBindings, RfidContentCountsOnlyWhenItReadsAndIsBound)
{
    const struct {
        const char* rfid;
        const char* names;
    } cases[] = {
        {R"({"mimeType": 1, "text": "E200", "dataSource": "EPC"})", R"(["EPC","$打印份数$","$流水份数$"])"},
        {R"({"mimeType": 1, "text": "E200"})", R"(["$打印份数$","$流水份数$"])"},
        {R"({"mimeType": 1, "text": "E200", "dataSource": "EPC")", R"(["$打印份数$","$流水份数$"])"},
        {"EPC", R"(["$打印份数$","$流水份数$"])"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.rfid);
        ObjectFixture f;
        f.canvas->paper.rfidText = row.rfid;
        Json::Value names;
        f.canvas->FillInputFieldNames(names);
        Json::Value expected;
        ASSERT_TRUE(morvak::ParseJson(row.names, expected));
        EXPECT_EQ(names, expected);

        Json::Value record;
        f.canvas->FillPrintRecord(record);
        EXPECT_EQ(record.size(), expected.size() - 2);
        if (record.size()) {
            EXPECT_EQ(record["EPC"], "E200");
        }
    }
}

TEST(CanvasBindings, DefaultPrintDataHoldsOneRecordPerLabelPlace)
{
    if (!qdktest::HaveTool(qdktest::SystemPython())) QDK_SKIP_MISSING_TOOL() << "python3 missing";
    const struct {
        int32_t columns;
        int32_t rows;
        int records;
    } cases[] = {{3, 2, 6}, {1, 1, 1}, {0, 0, 1}, {-4, 3, 3}, {1, 2, 2}, {200, 200, 10000}};
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.columns) + " x " + std::to_string(row.rows));
        ObjectFixture f;
        f.canvas->paper.columns = row.columns;
        f.canvas->paper.rows = row.rows;
        f.Text(QString::fromUtf16(u"品名"), QString::fromUtf16(u"名称"));
        Grid(f, "Rows", 2);
        std::string data;
        f.canvas->BuildDefaultPrintData(data);

        const qdktest::CommandResult python =
            qdktest::RunCommand(qdktest::SystemPython(),
                                {"-c",
                                 "import json, sys; d = json.load(sys.stdin); "
                                 "print(len(d), len({json.dumps(r, sort_keys=True) for r in d}), "
                                 "d[0]['名称'].encode('utf-8').hex(), len(d[0]['Rows']), d[0]['Rows'][1]['B'])"},
                                data);
        ASSERT_EQ(python.exitCode, 0) << python.err;
        EXPECT_EQ(python.out, std::to_string(row.records) + " 1 e59381e5908d 2 2\n");
    }
}

TEST(CanvasBindings, GridRowsFollowItsRowCount)
{
    for (int32_t rows : {3, 0, -1}) {
        SCOPED_TRACE(rows);
        ObjectFixture f;
        Grid(f, "Rows", rows);
        Json::Value record;
        f.canvas->BuildSampleRecord(record);
        const Json::Value& list = record["Rows"];
        ASSERT_TRUE(list.isArray());
        ASSERT_EQ(list.size(), static_cast<Json::ArrayIndex>(std::max(rows, 0)));
        for (const Json::Value& r : list) {
            EXPECT_EQ(r.getMemberNames(), (std::vector<std::string>{"A", "B"}));
            EXPECT_EQ(r["A"], "1");
            EXPECT_EQ(r["B"], "2");
        }
    }
}

TEST(CanvasBindings, SelectionStatsCountSelectedObjectsByKind)
{
    ObjectFixture f;
    DElement* multiline = f.Add<morvak::DLabelMultiline>();
    DElement* icon = f.Add<morvak::DPath>();
    f.Box(0, 0, 9, 9);
    DElement* grid = f.Add<DGrid>();
    DElement* serial = f.Add<morvak::DVariable>();

    f.Select({multiline, icon});
    SelectionStats stats;
    stats.counts.fill(7);
    f.canvas->GetSelectionStats(stats);
    std::array<int32_t, SelectionStats::kCount> expected{};
    expected[SelectionStats::kTexts] = 1;
    expected[SelectionStats::kMultilineTexts] = 1;
    expected[SelectionStats::kIcons] = 1;
    expected[SelectionStats::kShapes] = 1;
    expected[SelectionStats::kSelected] = 2;
    expected[SelectionStats::kObjects] = 5;
    EXPECT_EQ(stats.counts, expected);

    f.Select({grid, serial});
    f.canvas->GetSelectionStats(stats);
    expected = {};
    expected[SelectionStats::kSelected] = 2;
    expected[SelectionStats::kObjects] = 5;
    EXPECT_EQ(stats.counts, expected) << "grids and serial numbers count only as selected objects";
}

TEST(CanvasBindings, FlowTextsFillOrUnbindTheObjectsOfTheirFactor)
{
    ObjectFixture f;
    const auto serial = [](auto* object, const char* id, const char* name) {
        object->autoSerial = true;
        object->serialFactorId = id;
        object->serialFactorName = name;
        return object;
    };
    DLabel* text = serial(f.Text("0000", "No"), "F1", "Batch");
    DBarcode* barcode = serial(f.Barcode("Code"), "F2", "Box");
    DBarcode2D* code = serial(f.Code2D("QR Code", "QR"), "F1", "Batch");
    serial(f.Text("x", "Other"), "", "");  // no factor
    serial(f.Text("y"), "F3", "Unbound");  // no data source

    std::vector<std::pair<QString, QString>> flows = {{"F0", "kept"}};
    f.canvas->CollectUsedFlows(flows);
    const std::vector<std::pair<QString, QString>> expectedFlows = {{"F0", "kept"}, {"F1", "Batch"}, {"F2", "Box"}};
    EXPECT_EQ(flows, expectedFlows);

    f.manager.requests.clear();
    f.canvas->ApplyFlowTexts({{"F1", "0042"}, {"F2", ""}});
    EXPECT_EQ(text->content, "0042");
    EXPECT_EQ(text->rawContent, "0000") << "the entered value stays";
    EXPECT_EQ(code->content, "0042");
    EXPECT_FALSE(barcode->autoSerial);
    EXPECT_TRUE(barcode->serialFactorId.isEmpty());
    EXPECT_TRUE(barcode->serialFactorName.isEmpty());
    EXPECT_EQ(barcode->content, "123456") << "an unbound object keeps its content";
    EXPECT_FALSE(f.manager.requests.empty());
    EXPECT_EQ(f.Snapshots(), 0u);

    flows.clear();
    f.canvas->CollectUsedFlows(flows);
    EXPECT_EQ(flows, (std::vector<std::pair<QString, QString>>{{"F1", "Batch"}}));
}

}  // namespace
}  // namespace uitest
