#include "model/design/LabelReader.h"

#include <json/value.h>

#include <algorithm>
#include <variant>

#include "foundation/TextConversion.h"
#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DBox.h"
#include "model/design/DDiamond.h"
#include "model/design/DEllipse.h"
#include "model/design/DGrid.h"
#include "model/design/DImage.h"
#include "model/design/DLabel.h"
#include "model/design/DLine.h"
#include "model/design/DPath.h"
#include "model/design/DTable.h"
#include "model/design/DTriangle.h"
#include "model/design/DVariable.h"
#include "model/design/DWordArt.h"
#include "model/file/ElementRecord.h"
#include "model/file/PictureBudget.h"

namespace morvak {

namespace {

LabelReadResult Refused(LabelStatus status, std::string detail)
{
    LabelReadResult result;
    result.status = status;
    result.message = status == LabelStatus::Incompatible ? QStringLiteral("标签版本不兼容！")
                                                          : QStringLiteral("标签文件已损坏！");
    result.detail = std::move(detail);
    return result;
}

// The stored content of a bound text or code record under its data-source name, the name as the
// element holds it (bytes that are not UTF-8 become U+FFFD), so that lookups by that name find it.
template <class Record>
void AddNamedValue(const Record& record, Json::Value& named)
{
    if (!record.dataSource.empty()) named[WideStringToUtf8(Utf8StringToWide(record.dataSource))] = record.rawContent;
}

// The values that bound elements format on reading; a later record of a name replaces an earlier one.
Json::Value NamedValues(int version, const std::vector<ElementRecord>& records, bool designMode)
{
    Json::Value named(Json::objectValue);
    if (version >= 7) {
        for (const ElementRecord& record : records) {
            if (const auto* text = std::get_if<TextRecord>(&record)) AddNamedValue(*text, named);
            if (const auto* code = std::get_if<BarcodeRecord>(&record)) AddNamedValue(*code, named);
            if (const auto* code = std::get_if<Barcode2DRecord>(&record)) AddNamedValue(*code, named);
        }
    }
    named["$页码$"] = 1;
    named["$总页数$"] = 100;
    if (designMode) named["$设计模式$"] = 1;
    return named;
}

// Builds the element of one record on a paper, which gives it the next id.
class ElementBuilder {
public:
    ElementBuilder(DPaper& paper, PictureStore& pictures, const Json::Value& named, int version)
        : paper_(paper), pictures_(pictures), named_(named), version_(version)
    {
    }

    std::unique_ptr<DElement> operator()(std::monostate) const { return nullptr; }
    std::unique_ptr<DElement> operator()(const LineRecord& r) const { return Plain<DLine>(r); }
    std::unique_ptr<DElement> operator()(const EllipseRecord& r) const { return Plain<DEllipse>(r); }
    std::unique_ptr<DElement> operator()(const BoxRecord& r) const { return Plain<DBox>(r); }
    std::unique_ptr<DElement> operator()(const DiamondRecord& r) const { return Plain<DDiamond>(r); }
    std::unique_ptr<DElement> operator()(const TriangleRecord& r) const { return Plain<DTriangle>(r); }
    std::unique_ptr<DElement> operator()(const TableRecord& r) const { return Plain<DTable>(r); }
    std::unique_ptr<DElement> operator()(const WordArtRecord& r) const { return Plain<DWordArt>(r); }
    std::unique_ptr<DElement> operator()(const SerialNumberRecord& r) const { return Plain<DVariable>(r); }
    std::unique_ptr<DElement> operator()(const GridRecord& r) const { return Plain<DGrid>(r); }

    std::unique_ptr<DElement> operator()(const PathRecord& r) const
    {
        return r.points.empty() ? nullptr : Plain<DPath>(r);
    }
    std::unique_ptr<DElement> operator()(const ImageRecord& r) const
    {
        auto image = std::make_unique<DImage>(paper_);
        image->FromRecord(r, pictures_);
        return image;
    }
    std::unique_ptr<DElement> operator()(const TextRecord& r) const
    {
        return DLabel::FromRecord(paper_, r, version_, named_);
    }
    std::unique_ptr<DElement> operator()(const BarcodeRecord& r) const
    {
        auto code = std::make_unique<DBarcode>(paper_);
        code->FromRecord(r, version_, named_);
        return code;
    }
    std::unique_ptr<DElement> operator()(const Barcode2DRecord& r) const
    {
        auto code = std::make_unique<DBarcode2D>(paper_);
        code->FromRecord(r, version_, pictures_, named_);
        return code;
    }

private:
    template <class Element, class Record>
    std::unique_ptr<DElement> Plain(const Record& record) const
    {
        auto element = std::make_unique<Element>(paper_);
        element->FromRecord(record);
        return element;
    }

    DPaper& paper_;
    PictureStore& pictures_;
    const Json::Value& named_;
    int version_;
};

}  // namespace

LabelReadResult ReadLabelBytes(const uint8_t* data, size_t size, DPaper& paper, ElementMap& elements,
                               PictureStore& pictures, bool designMode)
{
    const LabelFrame frame = ReadLabelFrame(data, size);
    if (!frame.Ok()) return Refused(frame.status, frame.error);
    std::vector<ElementRecord> records;
    std::string error;
    if (!UnpackElementRecords(frame, data, size, records, error)) return Refused(LabelStatus::Damaged, error);
    const PictureBudgetCheck budget = CheckPictureBudget(records, PictureBudget());
    if (!budget.Ok()) {
        LabelReadResult refused = Refused(LabelStatus::Damaged, budget.error);
        refused.message = budget.Message(refused.message, QStringLiteral("标签文件过大！"));
        return refused;
    }

    // Elements are built on a copy of the paper (their symbols need its resolution) and move to
    // the real one together with it.
    DPaper staged(paper);
    staged.FromRecord(frame.paper, frame.rfidText);
    if (!elements.empty()) staged.elementCounter = std::max(staged.elementCounter, elements.rbegin()->first);
    const Json::Value named = NamedValues(frame.version, records, designMode);
    const ElementBuilder build(staged, pictures, named, frame.version);
    ElementMap built;
    for (const ElementRecord& record : records) {
        std::unique_ptr<DElement> element = std::visit(build, record);
        if (!element) continue;
        const int32_t id = element->GetId();
        built.emplace(id, std::move(element));
    }

    for (auto& entry : built) entry.second->paper = &paper;
    paper.Assign(staged);
    elements.merge(built);
    return {};
}

LabelReadResult ReadLabelBytes(const std::vector<uint8_t>& bytes, DPaper& paper, ElementMap& elements,
                               PictureStore& pictures, bool designMode)
{
    return ReadLabelBytes(bytes.data(), bytes.size(), paper, elements, pictures, designMode);
}

}  // namespace morvak
