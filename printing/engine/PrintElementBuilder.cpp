/*
 * Turns one unpacked label-file record into a print-time element at the builder's resolution.
 * Build dispatches on the record's variant alternative. Shapes, tables, images, paths, word art
 * and grids are wrapped by Plain, with no bindings. Texts, barcodes and 2-D codes go through
 * Bound, which fills their content and format and copies their data source, keyword flag and
 * serial factor onto the PrintElement. The builder keeps only a reference to the paper record, so
 * that record must outlive it.
 */
#include "printing/engine/PrintElementBuilder.h"

#include <variant>

#include "foundation/PrintDataMembers.h"
#include "foundation/TextConversion.h"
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

namespace morvak {

namespace {

// Elements bound to the copies or serial-copies member print that member's number as it is.
bool TakesFormat(const QString& dataSource)
{
    // An unbound element, with an empty data source, takes no format either.
    return !dataSource.isEmpty() && dataSource != QString::fromUtf8(kCopiesMember) &&
           dataSource != QString::fromUtf8(kSerialCopiesMember);
}

// The stored content as current and default value, the format where the data source allows one
// (version 6: the content itself, when the record says so), and the bindings.
template <class Element, class Record>
PrintElement Bound(std::unique_ptr<Element> element, QString& current, QString& defaultValue, const Record& record,
                   int version, bool contentIsFormat)
{
    // The default value is filled first and the current content copied from it, so both start
    // equal.
    Utf8StringToWideInto(record.rawContent, defaultValue);
    current = defaultValue;
    if (TakesFormat(element->dataSource)) {
        // From version 7 the record's own format field is used. Earlier versions reuse the content
        // as the format only when the caller says so; otherwise the format keeps whatever the
        // element's constructor gave it.
        if (version >= 7)
            Utf8StringToWideInto(record.format, element->format);
        else if (contentIsFormat)
            element->format = defaultValue;
    }
    // The data source and keyword are read here, before the element pointer is moved away below.
    PrintElement built;
    built.dataSource = element->dataSource;
    built.keyword = element->keyword;
    // The flow id is set only for version 7 or later, with auto-serial on and a non-empty factor
    // id; otherwise it stays empty.
    if (version >= 7 && record.autoSerial && !record.serialFactorId.empty())
        Utf8StringToWideInto(record.serialFactorId, built.flowId);
    // This moves the pointer into the KElement-typed field, so it must come after every read
    // through element.
    built.element = std::move(element);
    return built;
}

// The result has an empty data source, keyword false and no flow id.
template <class Element>
PrintElement Plain(std::unique_ptr<Element> element)
{
    PrintElement built;
    built.element = std::move(element);
    return built;
}

}  // namespace

// Only a reference to paper is stored, not a copy.
PrintElementBuilder::PrintElementBuilder(int32_t dpi, const PaperRecord& paper, int version)
    : dpi_(dpi), paper_(paper), version_(version)
{
}

PrintElement PrintElementBuilder::Build(const ElementRecord& record) const
{
    const int32_t dpi = dpi_;
    const int version = version_;
    const PaperRecord& paper = paper_;
    // The if constexpr chain picks one branch per alternative at compile time, so each alternative
    // instantiates only its own constructor.
    return std::visit(
        [&](const auto& r) -> PrintElement {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, LineRecord>) {
                return Plain(std::make_unique<KLine>(dpi, r));
            } else if constexpr (std::is_same_v<R, EllipseRecord>) {
                return Plain(std::make_unique<KEllipse>(dpi, r));
            } else if constexpr (std::is_same_v<R, BoxRecord>) {
                return Plain(std::make_unique<KBox>(dpi, r));
            } else if constexpr (std::is_same_v<R, DiamondRecord>) {
                return Plain(std::make_unique<KDiamond>(dpi, r));
            } else if constexpr (std::is_same_v<R, TriangleRecord>) {
                return Plain(std::make_unique<KTriangle>(dpi, r));
            } else if constexpr (std::is_same_v<R, TableRecord>) {
                return Plain(std::make_unique<KTable>(dpi, r));
            } else if constexpr (std::is_same_v<R, ImageRecord>) {
                return Plain(std::make_unique<KImage>(dpi, r));
            } else if constexpr (std::is_same_v<R, PathRecord>) {
                // A path record without points yields an empty PrintElement with a null element.
                return r.points.empty() ? PrintElement{} : Plain(std::make_unique<KPath>(dpi, r));
            } else if constexpr (std::is_same_v<R, WordArtRecord>) {
                return Plain(std::make_unique<KWordArt>(dpi, r));
            } else if constexpr (std::is_same_v<R, GridRecord>) {
                return Plain(std::make_unique<KGrid>(dpi, r));
            } else if constexpr (std::is_same_v<R, TextRecord>) {
                auto text = std::make_unique<KLabel>(dpi, r, version);
                // These references are taken before the pointer moves into Bound. Moving a
                // unique_ptr does not move the object it owns, so they stay valid.
                QString& content = text->content;
                QString& stored = text->rawContent;
                // A text passes the record's contentIsFormat flag, so a version-6 text may use its
                // content as its format.
                return Bound(std::move(text), content, stored, r, version, r.contentIsFormat != 0);
            } else if constexpr (std::is_same_v<R, BarcodeRecord>) {
                // Version 7 or later uses the main constructor; older files use the V6 factory.
                // The chosen value initialises the heap object.
                auto code = std::make_unique<KBarcode>(version >= 7 ? KBarcode(dpi, paper, r)
                                                                    : KBarcode::KBarcodeV6(dpi, paper, r));
                QString& content = code->content;
                QString& stored = code->defaultContent;
                // Barcodes pass false, so the content of a version-6 barcode never becomes its
                // format.
                return Bound(std::move(code), content, stored, r, version, false);
            } else if constexpr (std::is_same_v<R, Barcode2DRecord>) {
                auto code = std::make_unique<KBarcode2D>(version >= 7 ? KBarcode2D(dpi, paper, r)
                                                                      : KBarcode2D::KBarcode2DV6(dpi, paper, r));
                QString& content = code->content;
                QString& stored = code->defaultContent;
                return Bound(std::move(code), content, stored, r, version, r.contentIsFormat != 0);
            } else {
                return PrintElement{};  // serial-number variables and unknown types
            }
        },
        record);
}

}  // namespace morvak
