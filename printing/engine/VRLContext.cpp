/*
 * Loads a label file's element records into owned print elements, then, for each JSON record,
 * fills every element's bound values, checks its code content is acceptable, and either encodes it
 * through a printer-language encoder or draws it with a painter. LoadLabelBytes must run first: it
 * resets the elements, the flow and key-field maps, the paper, the RFID object and the dpi before
 * building anything. EncodeJob places labels on the sheet from the records, opens one encoder for
 * the whole job and moves each element to its place only for the time of its encoding call. Every
 * outcome is kept in resultCode_ and message_ through SetResult.
 */
#include "printing/engine/VRLContext.h"

#include <algorithm>

#include "barcode/BarcodeRegistry.h"
#include "foundation/JsonParse.h"
#include "foundation/JsonStyledWriter.h"
#include "foundation/TextConversion.h"
#include "foundation/ValueFormat.h"
#include "model/file/ElementRecord.h"
#include "model/file/LabelFrame.h"
#include "model/file/PictureBudget.h"
#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KBox.h"
#include "model/print/KDiamond.h"
#include "model/print/KEllipse.h"
#include "model/print/KGrid.h"
#include "model/print/KImage.h"
#include "model/print/KLabel.h"
#include "model/print/KLine.h"
#include "model/print/KPath.h"
#include "model/print/KTable.h"
#include "model/print/KTriangle.h"
#include "model/print/KWordArt.h"
#include "printing/engine/BaseEncoder.h"
#include "printing/engine/EncoderFactory.h"
#include "printing/engine/PrintElementBuilder.h"
#include "printing/engine/RecordValues.h"
#include "printing/engine/SheetLayout.h"

namespace morvak {

namespace {

// The damaged message is reported for unreadable frames and is also the base of picture-budget
// failures; the too-large one is only passed to the budget's Message.
constexpr const char* kDamagedMessage = "加载失败：VRL文件已损坏！";
constexpr const char* kTooLargeMessage = "加载失败：VRL文件过大！";

// −d in the wrap-around arithmetic of Offset, so that Offset(d) then Offset(−d) always restores.
int32_t NegatedDots(int32_t d)
{
    // Negating through uint32_t keeps the arithmetic modulo 2^32: d = 5 gives 0xFFFFFFFB, read
    // back as −5, and d = INT32_MIN maps to itself instead of overflowing a signed negation.
    return static_cast<int32_t>(0u - static_cast<uint32_t>(d));
}

// Moves an element for the time of one encoding call.
class ScopedOffset {
public:
    // The offset is applied at construction, so the element is already moved when filling and
    // encoding run.
    ScopedOffset(KElement& element, int32_t dx, int32_t dy) : element_(element), dx_(dx), dy_(dy)
    {
        element_.Offset(dx_, dy_);
    }
    // The destructor undoes the move on every exit from the scope, including a continue or an
    // early return in the caller's loop.
    ~ScopedOffset() { element_.Offset(NegatedDots(dx_), NegatedDots(dy_)); }
    // Copying is deleted so that one move can never be undone twice.
    ScopedOffset(const ScopedOffset&) = delete;
    ScopedOffset& operator=(const ScopedOffset&) = delete;

private:
    KElement& element_;
    int32_t dx_;
    int32_t dy_;
};

// How a record fills an element. Drawing reads a missing unformatted member as empty and, with
// useDefaults, draws the default for any empty one; it takes a bound picture's member text whatever
// its JSON type and never falls back to the stored picture.
enum class FillRules { Encoding, Drawing };

// A text, barcode or 2-D code value for the record; false when the element is left out.
bool FillText(FillRules rules, bool useDefaults, const Json::Value& record, const QString& dataSource,
              uint8_t formatType, const QString& format, bool humanReadable, bool gsData,
              const QString& defaultValue, QString& value)
{
    // Drawing with an unformatted binding reads the member as text; a missing member becomes
    // empty, and the default is used only with useDefaults.
    if (rules == FillRules::Drawing && !dataSource.isEmpty() && format.isEmpty()) {
        if (!JsonMemberWideTextByWideName(record, dataSource, value)) value.clear();
        if (useDefaults && value.isEmpty()) value = defaultValue;
        return !value.isEmpty();
    }
    // Otherwise a bound value comes from BoundFieldText; when that fails the element is dropped
    // unless useDefaults substitutes the default. An unbound element keeps its current value and
    // is included only when that value is non-empty.
    if (!dataSource.isEmpty() &&
        !BoundFieldText(dataSource, formatType, format, humanReadable, gsData, record, value)) {
        if (!useDefaults) return false;
        value = defaultValue;
    }
    return !value.isEmpty();
}

// The member's text as base64 picture bytes, whatever its JSON type; null when missing or empty.
PictureBytes DrawnPictureMember(const Json::Value& record, const QString& dataSource)
{
    // Any failure (missing member, empty text, bad base64, no bytes) yields a null picture.
    std::string text;
    std::vector<uint8_t> bytes;
    if (!JsonMemberTextByWideName(record, dataSource, text) || text.empty() ||
        !Base64Decode(text.data(), static_cast<int64_t>(text.size()), bytes) || bytes.empty())
        return nullptr;
    return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

bool FillPicture(FillRules rules, bool useDefaults, const Json::Value& record, KImage& image)
{
    // An unbound picture always uses the stored one; Encoding falls back to it only with
    // useDefaults when the member gives nothing. In every case the element is left out when the
    // result is null or empty.
    if (image.dataSource.isEmpty()) {
        image.SetPicture(image.StoredPicture());
    } else if (rules == FillRules::Drawing) {
        image.SetPicture(DrawnPictureMember(record, image.dataSource));
    } else {
        PictureBytes bytes = PictureMember(record, image.dataSource);
        image.SetPicture(!bytes && useDefaults ? image.StoredPicture() : std::move(bytes));
    }
    return image.Picture() && !image.Picture()->empty();
}

// Sets the element's per-record values; false when it is left out of this label.
bool Fill(KElement& element, FillRules rules, bool useDefaults, const Json::Value& record)
{
    // Texts pass humanReadable and gsData as true, barcodes both as false, 2-D codes only gsData.
    // Grids are always kept and take their rows from the record; every other type is kept
    // unchanged.
    switch (element.GetType()) {
    case KType::Label: {
        auto& t = static_cast<KLabel&>(element);
        return FillText(rules, useDefaults, record, t.dataSource, t.formatType, t.format, true, true, t.rawContent,
                        t.content);
    }
    case KType::Barcode: {
        auto& c = static_cast<KBarcode&>(element);
        return FillText(rules, useDefaults, record, c.dataSource, c.formatType, c.format, false, false,
                        c.defaultContent, c.content);
    }
    case KType::Barcode2D: {
        auto& c = static_cast<KBarcode2D&>(element);
        return FillText(rules, useDefaults, record, c.dataSource, c.formatType, c.format, false, true,
                        c.defaultContent, c.content);
    }
    case KType::Image: return FillPicture(rules, useDefaults, record, static_cast<KImage&>(element));
    case KType::Grid: {
        auto& grid = static_cast<KGrid&>(element);
        grid.SetRowsJson(GridRowsText(record, grid.dataSource));
        return true;
    }
    default: return true;
    }
}

// Why a filled element cannot be drawn as designed: a code whose content its symbology refuses.
QString RefusalOf(const KElement& element)
{
    // Only one- and two-dimensional codes can be refused; an empty reason means the code is
    // acceptable.
    if (element.GetType() != KType::Barcode && element.GetType() != KType::Barcode2D) return {};
    const auto& code = static_cast<const KCode&>(element);
    const QString reason = code.Refusal();
    return reason.isEmpty() ? QString() : CodeRefusalMessage(code.typeName, code.dataSource, reason);
}

void Encode(const KElement& element, BaseEncoder& encoder)
{
    // Each type goes to its matching encoder call; Paper writes nothing.
    switch (element.GetType()) {
    case KType::Line: encoder.EncodeLine(static_cast<const KLine&>(element)); break;
    case KType::Image: encoder.EncodeImage(static_cast<const KImage&>(element)); break;
    case KType::Label: encoder.EncodeText(static_cast<const KLabel&>(element)); break;
    case KType::Ellipse: encoder.EncodeEllipse(static_cast<const KEllipse&>(element)); break;
    case KType::Box: encoder.EncodeBox(static_cast<const KBox&>(element)); break;
    case KType::Table: encoder.EncodeTable(static_cast<const KTable&>(element)); break;
    case KType::Barcode: encoder.EncodeBarcode(static_cast<const KBarcode&>(element)); break;
    case KType::Barcode2D: encoder.EncodeBarcode2D(static_cast<const KBarcode2D&>(element)); break;
    case KType::Diamond: encoder.EncodeDiamond(static_cast<const KDiamond&>(element)); break;
    case KType::Path: encoder.EncodePath(static_cast<const KPath&>(element)); break;
    case KType::WordArt: encoder.EncodeWordArt(static_cast<const KWordArt&>(element)); break;
    case KType::Grid: encoder.EncodeGrid(static_cast<const KGrid&>(element)); break;
    case KType::Triangle: encoder.EncodeTriangle(static_cast<const KTriangle&>(element)); break;
    case KType::Paper: break;
    }
}

}  // namespace

// The paper starts as a default value and the factory as the built-in one, so an encoder can be
// created before any SetEncoderFactory.
VRLContext::VRLContext() : paper_(std::in_place), factory_(&EncoderFactory::BuiltIn()) {}

VRLContext::~VRLContext()
{
    // flowElements_ holds raw pointers into elements_, so the maps are emptied in the same Clear
    // that releases the elements.
    Clear();
}

void VRLContext::Clear()
{
    flowElements_.clear();
    dataSourceFlows_.clear();
    keyFields_.clear();
    keptGraphics_.Clear();
    elements_.clear();
}

int32_t VRLContext::SetResult(int32_t code, const QString& message)
{
    // Returning the code lets callers write "return SetResult(...)" in a single step.
    resultCode_ = code;
    message_ = message;
    return code;
}

int32_t VRLContext::Refuse(int32_t code, const char* message)
{
    return SetResult(code, QString::fromUtf8(message));
}

void VRLContext::SetEncoderFactory(const EncoderFactory& factory)
{
    factory_ = &factory;
}

int32_t VRLContext::LoadLabelBytes(const uint8_t* bytes, size_t length, int32_t dpi, int32_t initParams)
{
    // Everything is reset before parsing, so a failed load leaves no elements, an empty paper and
    // dpi 0.
    Clear();
    paper_.emplace();
    rfid_ = RfidObject();
    dpi_ = 0;
    // Null bytes give a default-constructed frame instead of reading from a null pointer.
    const LabelFrame frame = bytes ? ReadLabelFrame(bytes, length) : LabelFrame();
    // An incompatible version is refused with its own code, distinct from damage.
    if (frame.status == LabelStatus::Incompatible) return Refuse(kOutdated, "加载失败：VRL版本已废弃！");
    std::vector<ElementRecord> records;
    std::string error;
    if (!frame.Ok() || !UnpackElementRecords(frame, bytes, length, records, error))
        return Refuse(kDamaged, kDamagedMessage);
    // The picture budget is checked over all records before any element is built.
    const PictureBudgetCheck budget = CheckPictureBudget(records, PictureBudget());
    if (!budget.Ok()) return SetResult(kDamaged, budget.Message(QString::fromUtf8(kDamagedMessage), QString::fromUtf8(kTooLargeMessage)));

    // A dpi below 1 means the file's own: dpi 0 with a file recording 300 gives 300.
    dpi_ = dpi < 1 ? frame.paper.dpi : dpi;
    initParams_ = initParams;
    paper_->LoadRecord(dpi_, frame.paper);
    // RFID text is parsed only when the paper records a positive length.
    if (frame.paper.rfidLength >= 1) rfid_.Parse(frame.rfidText);

    const PrintElementBuilder builder(dpi_, frame.paper, frame.version);
    for (const ElementRecord& record : records) {
        PrintElement built = builder.Build(record);
        // Records the builder cannot turn into an element are skipped without failing the load.
        if (!built.element) continue;
        elements_.push_back(std::move(built.element));
        // Registering after push_back is sound because the element lives behind its unique_ptr, so
        // its address survives later growth of the vector.
        Register(*elements_.back(), built.dataSource, built.keyword, built.flowId);
    }
    return SetResult(0, QString());
}

void VRLContext::Register(KElement& element, const QString& dataSource, bool keyword, const QString& flowId)
{
    // Only bound elements are registered. Key fields keep duplicates, while try_emplace keeps the
    // first element per flow and the first flow per data source.
    if (dataSource.isEmpty()) return;
    if (keyword) keyFields_.push_back(dataSource);
    if (flowId.isEmpty()) return;
    flowElements_.try_emplace(flowId, &element);
    dataSourceFlows_.try_emplace(dataSource, flowId);
}

int32_t VRLContext::GetFlowDataSources(std::string& out) const
{
    out.clear();
    Json::Value flows(Json::arrayValue);
    // A flow lists only the data sources mapped to it. If source A is registered with flow f1 and
    // then f2, f2 gets no names and is skipped.
    for (const auto& [flowId, element] : flowElements_) {
        Json::Value names(Json::arrayValue);
        for (const auto& [dataSource, boundFlow] : dataSourceFlows_)
            if (boundFlow == flowId) names.append(WideStringToUtf8(dataSource));
        if (names.empty()) continue;
        Json::Value entry(Json::objectValue);
        entry["FFlowID"] = WideStringToUtf8(flowId);
        entry["FDataSource"] = std::move(names);
        flows.append(std::move(entry));
    }
    // Returns 0 with out empty when no flow has a data source, otherwise 1 with a styled JSON
    // array.
    if (flows.empty()) return 0;
    out = JsonStyledWriter::Write(flows);
    return 1;
}

void VRLContext::BuildDefaultRecord(Json::Value& record) const
{
    // A non-object record is replaced by an empty object; existing members stay unless an element
    // overwrites them.
    if (!record.isObject()) record = Json::Value(Json::objectValue);
    const auto set = [&record](const QString& dataSource, Json::Value value) {
        // Unbound elements are skipped, and a later element sharing a data source overwrites an
        // earlier one.
        if (!dataSource.isEmpty()) record[WideStringToUtf8(dataSource)] = std::move(value);
    };
    for (const std::unique_ptr<KElement>& element : elements_) {
        switch (element->GetType()) {
        case KType::Label: {
            const auto& text = static_cast<const KLabel&>(*element);
            set(text.dataSource, WideStringToUtf8(text.rawContent));
            break;
        }
        case KType::Barcode:
        case KType::Barcode2D: {
            const auto& code = static_cast<const KCode&>(*element);
            set(code.dataSource, WideStringToUtf8(code.defaultContent));
            break;
        }
        case KType::Grid: {
            const auto& grid = static_cast<const KGrid&>(*element);
            // One row of column defaults is repeated rowCount times, clamped to 0..kMaxRows; a
            // grid without columns gets an empty array.
            Json::Value row(Json::objectValue);
            for (const KGridColumn& column : grid.columns)
                row[WideStringToUtf8(column.DataSource)] = WideStringToUtf8(column.Value);
            Json::Value rows(Json::arrayValue);
            const int32_t count = std::clamp(grid.rowCount, 0, KGrid::kMaxRows);
            for (int32_t i = 0; i < count && !grid.columns.empty(); ++i) rows.append(row);
            set(grid.dataSource, std::move(rows));
            break;
        }
        default: break;
        }
    }
}

bool VRLContext::EncodeElements(bool useDefaults, const Json::Value& record, BaseEncoder& encoder, int32_t dx,
                                int32_t dy)
{
    for (const std::unique_ptr<KElement>& element : elements_) {
        // Invisible elements are neither filled nor encoded.
        if (!element->visible) continue;
        // The move must outlive Encode, and it is undone before the next element.
        const ScopedOffset moved(*element, dx, dy);
        if (!Fill(*element, FillRules::Encoding, useDefaults, record)) continue;
        // A refused code stops the whole pass with the result already set; elements before it have
        // already been written to the encoder.
        if (!Admit(*element)) return false;
        Encode(*element, encoder);
    }
    return true;
}

bool VRLContext::DrawRecord(bool useDefaults, const Json::Value& record, QPainter& graphics, bool monochrome)
{
    for (const std::unique_ptr<KElement>& element : elements_) {
        // Drawing applies no offset, so elements draw at their designed positions.
        if (!element->visible || !Fill(*element, FillRules::Drawing, useDefaults, record)) continue;
        if (!Admit(*element)) return false;
        element->Draw(monochrome, graphics);
    }
    return true;
}

bool VRLContext::Admit(const KElement& element)
{
    const QString refusal = RefusalOf(element);
    if (refusal.isEmpty()) return true;
    SetResult(kCodeRefused, refusal);
    return false;
}

int32_t VRLContext::EncodeJob(bool useDefaults, int32_t copies, std::string_view records, std::vector<uint8_t>& out)
{
    // Checks run in order: copies first, then whether anything can print, then the JSON.
    if (copies < 1) return Refuse(kBadCopies, "打印份数不正确");
    if (elements_.empty() && !rfid_.present) return Refuse(kNothingToPrint, "没有打印元素");
    Json::Value data;
    // An empty records string leaves data null, and no parse is attempted.
    if (!records.empty() && !ParseJson(records, data)) return Refuse(kBadJson, "JSON格式不正确");

    const PrinterLanguage& language = FindPrinterLanguage(paper_->languageName);
    const QString unsupported =
        QStringLiteral("不支持的打印机语言：") + QLatin1String(*language.name ? language.name : "ZPL");
    // ESC languages bypass placement and the encoder factory: the raster job receives the raw
    // records text and writes out itself.
    if (language.kind == EncoderKind::ESC) {
        const EncoderFactory::RasterJob& job = factory_->rasterJob();
        return job ? job(*this, useDefaults, copies, records, out) : SetResult(kNoEncoder, unsupported);
    }

    std::vector<LabelPlace> places;
    if (!PlaceLabels(*paper_, data, places)) {
        // The placement message depends on whether the sheet holds more than one label.
        return paper_->columns > 1 || paper_->rows > 1 ? Refuse(kNotSheetData, "打印数据必须的JSON对象或JSON对象数组")
                                                       : Refuse(kNotLabelData, "打印数据必须的JSON对象");
    }
    const EncoderSetup setup{&*paper_, copies, BaseEncoder::RotationOf(paper_->rotation), initParams_};
    const std::unique_ptr<BaseEncoder> encoder = factory_->Create(language.kind, setup);
    if (!encoder) return SetResult(kNoEncoder, unsupported);
    // The password and the kept-graphics store are handed over before BeginLabel, so every later
    // call can use them.
    encoder->SetRfidLockPassword(rfidLockPassword_);
    encoder->KeepGraphicsIn(&keptGraphics_);

    // One BeginLabel/EndLabel pair frames every placed label, and the RFID tag is encoded once
    // before any element.
    encoder->BeginLabel();
    std::string tag;
    if (rfid_.present && rfid_.ResolveContent(useDefaults, records, tag)) encoder->EncodeRfid(rfid_, tag);
    for (const LabelPlace& place : places)
        if (!EncodeElements(useDefaults, *place.record, *encoder, place.origin.x, place.origin.y)) return resultCode_;
    encoder->EndLabel();
    encoder->TakeOutput(out);
    return SetResult(0, QString());
}

}  // namespace morvak
