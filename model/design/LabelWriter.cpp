#include "model/design/LabelWriter.h"

#include <json/value.h>

#include <limits>
#include <optional>
#include <string>

#include "foundation/JsonStyledWriter.h"
#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DBox.h"
#include "model/design/DDiamond.h"
#include "model/design/DEllipse.h"
#include "model/design/DGrid.h"
#include "model/design/DImage.h"
#include "model/design/DLabelMultiline.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DLine.h"
#include "model/design/DPath.h"
#include "model/design/DTable.h"
#include "model/design/DTriangle.h"
#include "model/design/DVariable.h"
#include "model/design/DWordArt.h"
#include "model/design/ElementText.h"
#include "model/design/PicturePixels.h"
#include "model/file/ElementRecord.h"
#include "model/file/PictureBudget.h"
#include "platform/LogFont.h"

namespace morvak {

namespace {

// One element's record, and its data-source name when the field-name block lists its kind.
struct WrittenElement {
    PackedRecord record;
    std::string dataSource;  // UTF-8
};

// The element's record through its class, or nothing when its class is not the one it names.
template <class Element>
std::optional<WrittenElement> Written(const DElement& element, bool listed = false, bool textFont = false)
{
    const auto* typed = dynamic_cast<const Element*>(&element);
    if (!typed) return std::nullopt;
    auto record = typed->ToRecord();
    std::string dataSource;
    if constexpr (requires { record.dataSource; }) {
        if (listed) dataSource = record.dataSource;
    }
    if constexpr (requires { record.font; }) {
        if (textFont) record.font = WithLineHeight(record.font);  // old files' em heights
    }
    return WrittenElement{PackRecord(record), std::move(dataSource)};
}

std::optional<WrittenElement> WriteElement(const DElement& element)
{
    constexpr bool kListed = true;
    constexpr bool kTextFont = true;
    switch (element.type) {
    case ElementType::Line: return Written<DLine>(element);
    case ElementType::Image: return Written<DImage>(element, kListed);
    case ElementType::SingleLineText: return Written<DLabelSingleline>(element, kListed, kTextFont);
    case ElementType::MultiLineText: return Written<DLabelMultiline>(element, kListed, kTextFont);
    case ElementType::Ellipse: return Written<DEllipse>(element);
    case ElementType::Box: return Written<DBox>(element);
    case ElementType::Table: return Written<DTable>(element);
    case ElementType::Barcode2D: return Written<DBarcode2D>(element, kListed);
    case ElementType::Barcode: return Written<DBarcode>(element, kListed);
    case ElementType::Diamond: return Written<DDiamond>(element);
    case ElementType::Path: return Written<DPath>(element);
    case ElementType::WordArt: return Written<DWordArt>(element, false, kTextFont);
    case ElementType::SerialNumber: return Written<DVariable>(element, false, kTextFont);
    case ElementType::Grid: return Written<DGrid>(element, false, kTextFont);
    case ElementType::Triangle: return Written<DTriangle>(element);
    default: return std::nullopt;
    }
}

// The field-name block's text: the styled JSON array of the names; empty without names.
std::string FieldNamesText(const Json::Value& names)
{
    return names.empty() ? std::string() : JsonStyledWriter::Write(names);
}

}  // namespace

bool WriteLabelBytes(const DPaper& paper, const ElementMap& elements, std::vector<uint8_t>& out, QString* refusal)
{
    const QString tooLarge = QStringLiteral("标签文件过大！");
    std::vector<PackedRecord> records;
    records.reserve(elements.size());
    Json::Value names(Json::arrayValue);
    int64_t recordBytes = 0;
    int64_t pixels = 0;
    for (const auto& [id, element] : elements) {
        if (!element) continue;
        std::optional<WrittenElement> written = WriteElement(*element);
        if (!written) continue;
        if (!written->dataSource.empty()) names.append(written->dataSource);
        recordBytes += static_cast<int64_t>(written->record.bytes.size());
        pixels = AddPixels(pixels, PicturePixels(*element));
        records.push_back(std::move(written->record));
    }
    // Bytes that no reader would take back are never written.
    const PictureBudgetCheck budget = CheckPicturePixels(pixels, PictureBudget());
    if (!budget.Ok()) {
        if (refusal != nullptr) *refusal = budget.Message(tooLarge, tooLarge);
        return false;
    }
    const std::string fieldNames = FieldNamesText(names);
    const int64_t total = recordBytes + static_cast<int64_t>(fieldNames.size() + paper.rfidText.size()) + 2 +
                          DirectoryEntry::kSize * static_cast<int64_t>(records.size()) + LabelFrame::kFrameSize;
    if (total > std::numeric_limits<int32_t>::max()) {
        if (refusal != nullptr) *refusal = tooLarge;
        return false;
    }
    out = AssembleLabel(paper.ToRecord(), fieldNames, paper.rfidText, records);
    return true;
}

}  // namespace morvak
