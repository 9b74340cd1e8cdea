// What the designer asks the surface about data bindings: the bound fields, selection counts, sample
// and default records, input field names and the serial-number factors in use.

#include <json/value.h>

#include <algorithm>
#include <set>

#include "foundation/JsonStyledWriter.h"
#include "foundation/PrintDataMembers.h"
#include "foundation/TextConversion.h"
#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DGrid.h"
#include "model/design/DImage.h"
#include "model/design/DLabel.h"
#include "model/design/DRfidObject.h"
#include "ui/UIBaseCanvas.h"

namespace morvak {
namespace {

// The fields that texts, 1-D barcodes and 2-D codes share for binding; null members for others.
struct BoundContent {
    // The pointer that decides truth: ContentOf fills every member together or none, so a non-null
    // dataSource means all the other pointers can be dereferenced.
    QString* dataSource = nullptr;
    QString* rawContent = nullptr;  // the data value
    bool* keyword = nullptr;
    bool* autoSerial = nullptr;
    QString* factorId = nullptr;
    QString* factorName = nullptr;
    int32_t kind = 0;  // FieldBinding::Kind

    // True for texts, 1-D barcodes and 2-D codes, whether or not their data source is empty;
    // BoundContentOf is what also demands a non-empty field.
    explicit operator bool() const { return dataSource != nullptr; }
};

// The pointers aim into the element itself, so they stay usable only while that element lives in
// the canvas.
template <class Element>
BoundContent BindingOf(Element& e, int32_t kind)
{
    return {&e.dataSource, &e.rawContent, &e.keyword, &e.autoSerial, &e.serialFactorId, &e.serialFactorName, kind};
}

// The casts are tried in order and the first match wins; any other element type gives an all-null
// content that tests false.
BoundContent ContentOf(DElement& object)
{
    if (auto* text = dynamic_cast<DLabel*>(&object)) return BindingOf(*text, FieldBinding::Text);
    if (auto* barcode = dynamic_cast<DBarcode*>(&object)) return BindingOf(*barcode, FieldBinding::Barcode1D);
    if (auto* code = dynamic_cast<DBarcode2D*>(&object)) return BindingOf(*code, FieldBinding::Code2D);
    return {};
}

// A bound text or code; empty when the object is neither or has no data source.
BoundContent BoundContentOf(DElement& object)
{
    BoundContent content = ContentOf(object);
    // A text or code with no field name is treated like an unbindable object, so callers need only
    // one test.
    if (content && content.dataSource->isEmpty()) return {};
    return content;
}

// A text, barcode or 2-D code with automatic serial numbers from a factor.
bool UsesFactor(const BoundContent& content)
{
    // The truth test comes first because the dereferences that follow would fault on an empty
    // content.
    return content && *content.autoSerial && !content.factorId->isEmpty();
}

// A grid counts as bound only with a non-empty field name; any other element, or an unbound grid,
// gives null.
DGrid* BoundGrid(DElement& object)
{
    auto* grid = dynamic_cast<DGrid*>(&object);
    return grid && !grid->dataSource.isEmpty() ? grid : nullptr;
}

DImage* BoundImage(DElement& object)
{
    auto* image = dynamic_cast<DImage*>(&object);
    return image && !image->dataSource.isEmpty() ? image : nullptr;
}

// The RFID content's field and text, when the paper has RFID content that reads and is bound.
bool BoundRfid(const DPaper& paper, DRfidObject& rfid)
{
    // FromJson fills the caller's rfid object, so its dataSource is read only after the stored
    // text has parsed; an empty rfidText skips parsing.
    return !paper.rfidText.empty() && rfid.FromJson(paper.rfidText) && !rfid.dataSource.isEmpty();
}

// rowCount identical rows, each holding every column's value under the column's field.
Json::Value GridRows(const DGrid& grid)
{
    // One row object is built and copied, so with columns A = "1" and B = "2" and DataRowCount 3
    // the result is three rows of {A: "1", B: "2"}. Two columns with the same field leave the
    // later column's value.
    Json::Value row(Json::objectValue);
    for (const DGridColumn& column : grid.columns)
        row[WideStringToUtf8(column.DataSource)] = WideStringToUtf8(column.Value);
    Json::Value rows(Json::arrayValue);
    // A row count of zero or less gives an empty array.
    for (int32_t i = 0; i < grid.DataRowCount(); ++i) rows.append(row);
    return rows;
}

}  // namespace

// The output is cleared first, then gets one entry per bound element in the order of elements.
// Images and grids are tested before texts and codes, and each element adds at most one entry.
void UIBaseCanvas::CollectFieldBindings(std::vector<std::unique_ptr<FieldBinding>>& bindings) const
{
    bindings.clear();
    const auto add = [&bindings](int32_t id, int32_t kind, bool keyword, const QString& field) {
        // The keyword flag is stored as 0 or 1 in a byte.
        bindings.push_back(std::make_unique<FieldBinding>(FieldBinding{id, kind, uint8_t{keyword}, field}));
    };
    for (const auto& [id, object] : elements) {
        if (DImage* image = BoundImage(*object)) {
            add(id, FieldBinding::Image, false, image->dataSource);
        } else if (DGrid* grid = BoundGrid(*object)) {
            add(id, FieldBinding::Grid, false, grid->dataSource);
        } else if (const BoundContent content = BoundContentOf(*object)) {
            add(id, content.kind, *content.keyword, *content.dataSource);
        }
    }
}

void UIBaseCanvas::GetSelectionStats(SelectionStats& stats) const
{
    // kObjects counts every element on the surface, not just the selected ones; every other
    // counter counts only the selection.
    stats.counts.fill(0);
    stats.counts[SelectionStats::kObjects] = static_cast<int32_t>(elements.size());
    const auto count = [&stats](SelectionStats::Counter counter) { ++stats.counts[counter]; };
    // Each selected object adds one to kSelected and to at most one type counter; the second
    // switch may also add it to kShapes.
    for (const auto& [mark, object] : selection) {
        count(SelectionStats::kSelected);
        switch (object->type) {
            case ElementType::Line:
                count(SelectionStats::kLines);
                break;
            case ElementType::Box:
                count(SelectionStats::kBoxes);
                break;
            case ElementType::Ellipse:
                count(SelectionStats::kEllipses);
                break;
            case ElementType::Diamond:
                count(SelectionStats::kDiamonds);
                break;
            case ElementType::Triangle:
                count(SelectionStats::kTriangles);
                break;
            case ElementType::Table:
                count(SelectionStats::kTables);
                break;
            case ElementType::Path:
                count(SelectionStats::kIcons);
                break;
            case ElementType::Image:
                count(SelectionStats::kImages);
                break;
            case ElementType::MultiLineText:
                count(SelectionStats::kMultilineTexts);
                // A multi-line text is counted both as a multi-line text and as a text.
                [[fallthrough]];
            case ElementType::SingleLineText:
                count(SelectionStats::kTexts);
                break;
            case ElementType::Barcode:
                count(SelectionStats::kBarcodes);
                break;
            case ElementType::Barcode2D:
                count(SelectionStats::kCodes2D);
                break;
            case ElementType::WordArt:
                count(SelectionStats::kWordArts);
                break;
            default:
                break;  // serial-number texts and grids
        }
        // Lines, boxes, ellipses, diamonds, triangles, tables and icon paths all count as shapes;
        // images, texts, codes and word art do not.
        switch (object->type) {
            case ElementType::Line:
            case ElementType::Ellipse:
            case ElementType::Box:
            case ElementType::Table:
            case ElementType::Diamond:
            case ElementType::Path:
            case ElementType::Triangle:
                count(SelectionStats::kShapes);
                break;
            default:
                break;
        }
    }
}

// Only texts and codes with a field name are touched; unbound ones keep their keyword flag.
void UIBaseCanvas::ClearKeywordFlags()
{
    for (auto& [id, object] : elements)
        if (const BoundContent content = BoundContentOf(*object)) *content.keyword = false;
}

// The map is not cleared, so values accumulate across calls. A later element bound to the same
// field overwrites an earlier one, a grid contributes an empty string, and the RFID content is not
// included.
void UIBaseCanvas::CollectOtherFieldValues(int32_t excludedId, std::map<QString, QString>& values) const
{
    for (const auto& [id, object] : elements) {
        if (id == excludedId) continue;
        if (const BoundContent content = BoundContentOf(*object))
            values[*content.dataSource] = *content.rawContent;
        else if (const DGrid* grid = BoundGrid(*object))
            values[grid->dataSource] = QString();
    }
}

void UIBaseCanvas::FillPrintRecord(Json::Value& record) const
{
    // Any non-object input is replaced with an empty object so the member assignments below are
    // valid.
    if (!record.isObject()) record = Json::Value(Json::objectValue);
    DRfidObject rfid;
    // The RFID field is written first, so a text or code bound to the same field name overwrites
    // it.
    if (BoundRfid(paper, rfid)) record[WideStringToUtf8(rfid.dataSource)] = WideStringToUtf8(rfid.text);
    for (const auto& [id, object] : elements) {
        if (const BoundContent content = BoundContentOf(*object))
            record[WideStringToUtf8(*content.dataSource)] = WideStringToUtf8(*content.rawContent);
        else if (const DGrid* grid = BoundGrid(*object))
            record[WideStringToUtf8(grid->dataSource)] = GridRows(*grid);
    }
}

void UIBaseCanvas::BuildSampleRecord(Json::Value& record) const
{
    if (!record.isObject()) record = Json::Value(Json::objectValue);
    // These three members are set before the bound fields, so a field that shares one of their
    // names replaces the sample value.
    record[kPageMember] = 1;
    record[kTotalPagesMember] = 100;
    record[kDesignModeMember] = 1;
    FillPrintRecord(record);
}

void UIBaseCanvas::FillInputFieldNames(Json::Value& names) const
{
    // Names already in the array are not entered into the set, so a name the caller passed in can
    // be appended a second time.
    if (!names.isArray()) names = Json::Value(Json::arrayValue);
    std::set<std::string> listed;
    const auto add = [&names, &listed](const std::string& name) {
        if (listed.insert(name).second) names.append(name);
    };
    DRfidObject rfid;
    // The RFID field is listed first, then element fields in element order, each only the first
    // time it is met.
    if (BoundRfid(paper, rfid)) add(WideStringToUtf8(rfid.dataSource));
    for (const auto& [id, object] : elements) {
        if (const DImage* image = BoundImage(*object))
            add(WideStringToUtf8(image->dataSource));
        else if (const DGrid* grid = BoundGrid(*object))
            add(WideStringToUtf8(grid->dataSource));
        else if (const BoundContent content = BoundContentOf(*object))
            add(WideStringToUtf8(*content.dataSource));
    }
    // The two copy-count members always end the list unless an element already uses one of their
    // names.
    add(kCopiesMember);
    add(kSerialCopiesMember);
}

void UIBaseCanvas::BuildInputFieldListJson(QString& out) const
{
    Json::Value names(Json::arrayValue);
    FillInputFieldNames(names);
    out = Utf8StringToWide(JsonStyledWriter::Write(names));
}

void UIBaseCanvas::BuildDefaultRecordJson(QString& out) const
{
    Json::Value record(Json::objectValue);
    FillPrintRecord(record);
    out = Utf8StringToWide(JsonStyledWriter::Write(record));
}

void UIBaseCanvas::BuildDefaultPrintData(std::string& out) const
{
    Json::Value record(Json::objectValue);
    FillPrintRecord(record);
    // Each dimension is raised to at least 1 and multiplied in 64 bits; for example 3 columns and
    // 0 rows give 3 × 1 = 3 records, capped at kMaxDefaultRecords.
    const int64_t places = int64_t{std::max(1, paper.columns)} * std::max(1, paper.rows);
    const int64_t copies = std::min<int64_t>(places, kMaxDefaultRecords);
    Json::Value records(Json::arrayValue);
    // Every record is an identical copy of the one default record.
    for (int64_t i = 0; i < copies; ++i) records.append(record);
    out = JsonStyledWriter::Write(records);
}

// The output is not cleared. Each factor id is added once, with the name from the first element
// that uses it.
void UIBaseCanvas::CollectUsedFlows(std::vector<std::pair<QString, QString>>& flows) const
{
    std::set<QString> met;
    for (const auto& [id, object] : elements) {
        const BoundContent content = BoundContentOf(*object);
        if (UsesFactor(content) && met.insert(*content.factorId).second)
            flows.emplace_back(*content.factorId, *content.factorName);
    }
}

// Each pair applies to every element that uses that factor. One repaint follows if anything
// changed, and no undo step is pushed here.
void UIBaseCanvas::ApplyFlowTexts(const std::vector<std::pair<QString, QString>>& texts)
{
    bool changed = false;
    for (const auto& [factorId, text] : texts) {
        for (auto& [id, object] : elements) {
            const BoundContent content = BoundContentOf(*object);
            if (!UsesFactor(content) || *content.factorId != factorId) continue;
            if (text.isEmpty()) {
                *content.autoSerial = false;
                content.factorId->clear();
                content.factorName->clear();
                changed = true;
            } else if (auto* label = dynamic_cast<DLabel*>(object.get())) {
                // The setter is called before or-ing with changed so that it runs even when an
                // earlier element already changed.
                changed = label->SetText(text) || changed;
            } else if (auto* barcode = dynamic_cast<DBarcode*>(object.get())) {
                changed = barcode->SetText(text) || changed;
            } else if (auto* code = dynamic_cast<DBarcode2D*>(object.get())) {
                changed = code->SetText(text) || changed;
            }
        }
    }
    if (changed) Invalidate();
}

}  // namespace morvak
