/*
 * Loads, saves, generates, sizes, resizes and draws a 2-D code element. FromRecord copies and
 * clamps a record's fields and works out the encoded content, either rawContent or a format
 * applied to named values. It then calls Regenerate, which checks that the encoder accepts the
 * content, builds a path at one unit per module in symbol, and lets UpdateSize derive the box from
 * it unless fixedSize holds. SetBounds and ResizeByHandle turn a new extent into whole module
 * sizes through StepX and StepY, which read the current box, so they must run before the module
 * sizes or the box change. Draw scales the shared symbol into the device box and lays an optional
 * logo tile over it.
 */
#include "model/design/DBarcode2D.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "barcode/BarcodeRegistry.h"
#include "barcode/LogoTile.h"
#include "foundation/TextConversion.h"
#include "foundation/ValueFormat.h"
#include "model/design/ElementDrawing.h"
#include "model/design/PictureStore.h"
#include "model/design/SymbolGeometry.h"
#include "model/file/RecordClamp.h"
#include "platform/Rounding.h"

namespace morvak {

namespace {

// Largest module size, in printer dots, that SetBounds and ResizeByHandle allow.
constexpr int32_t kMaxModule = 100;
// Modules along each side of the square box used while there is no symbol.
constexpr int32_t kPlaceholderModules = 10;

// Module sizes below 1 count as 1, so StepX, StepY, UpdateSize and DrawSymbol never divide or
// multiply by 0 or a negative size.
int32_t AtLeastOne(int32_t module)
{
    return std::max(module, 1);
}

// A resize that moves the edges in `edges` by one drag component.
struct EdgeMove {
    // HandleEdge bits; 0 moves nothing.
    int edges = 0;
    bool vertical = false;  // moved by dy, else by dx
};

// Square codes: which two edges a handle moves, and by which component, when the drag is mostly
// vertical and otherwise.
struct SquareMoves {
    EdgeMove mostlyVertical;
    EdgeMove otherwise;
};

// Indexed by handle number. Each entry moves both leading edges (left and top) or both trailing
// edges (right and bottom) together. For example, handle 2 (top-right) moves the leading edges by
// dy when the drag is mostly vertical and the trailing edges by dx otherwise. Handle 1 always uses
// dy and handle 7 always uses dx.
constexpr int kLeadEdges = DElement::kLeftEdge | DElement::kTopEdge;
constexpr int kTrailEdges = DElement::kRightEdge | DElement::kBottomEdge;
constexpr std::array<SquareMoves, 8> kSquareMoves = {{
    {{kLeadEdges, true}, {kLeadEdges, false}},
    {{kLeadEdges, true}, {kLeadEdges, true}},
    {{kLeadEdges, true}, {kTrailEdges, false}},
    {{kTrailEdges, false}, {kTrailEdges, false}},
    {{kTrailEdges, true}, {kTrailEdges, false}},
    {{kTrailEdges, true}, {kTrailEdges, true}},
    {{kTrailEdges, true}, {kLeadEdges, false}},
    {{kLeadEdges, false}, {kLeadEdges, false}},
}};

}  // namespace

DBarcode2D::DBarcode2D(DPaper& paper) : DElement(paper, ElementType::Barcode2D) {}

void DBarcode2D::FromRecord(const Barcode2DRecord& record, int fileVersion, PictureStore& pictures,
                            const Json::Value& namedValues)
{
    printable = record.printable != 0;
    printAsGraphic = record.printAsGraphic != 0;
    autoExtent = record.autoExtent != 0;
    previewEditable = record.previewEditable != 0;
    keyword = record.keyword != 0;
    fixedSize = record.fixedSize != 0;  // a version-6 record holds the defaults of what it lacks
    x = ClampPosition(record.x);
    y = ClampPosition(record.y);
    width = ClampLength(record.width);
    height = ClampLength(record.height);
    angle = record.angle;
    moduleWidth = ClampModuleSize(record.moduleWidth);
    moduleHeight = ClampModuleSize(record.moduleHeight);
    errorLevel = record.errorLevel;
    version = record.version;
    mask = record.mask;
    foreColor = record.foreColor;
    backColor = record.backColor;
    margin = ClampLength(record.margin);
    typeName = Utf8StringToWide(record.typeName);
    dataSource = Utf8StringToWide(record.dataSource);
    rawContent = Utf8StringToWide(record.rawContent);
    // Encoding starts from the entered text; a format applied below replaces it in content only.
    content = rawContent;
    // A code counts as bound only from version 7 on and only with a data source. The serial and
    // format fields are read just then, so a version-6 or unbound record leaves them empty.
    const bool bound = fileVersion >= 7 && !dataSource.isEmpty();
    autoSerial = bound && record.autoSerial != 0;
    serialFactorId = autoSerial ? Utf8StringToWide(record.serialFactorId) : QString();
    serialFactorName = autoSerial ? Utf8StringToWide(record.serialFactorName) : QString();
    // Version 6 has no format field: a flag marks rawContent itself as the format. That format is
    // kept for saving but never applied here, because bound is false below version 7.
    if (fileVersion >= 7)
        format = bound ? Utf8StringToWide(record.format) : QString();
    else
        format = record.contentIsFormat ? rawContent : QString();
    // formatType is kept only beside a non-empty version-7 format; otherwise 0.
    formatType = fileVersion >= 7 && !format.isEmpty() ? record.formatType : 0;
    // Only a bound code with a format overwrites content with the format applied to namedValues;
    // rawContent stays as entered.
    if (bound && !format.isEmpty())
        ApplyFormat(false, true, static_cast<FormatType>(formatType), format, dataSource, namedValues, content);
    // An empty logo leaves logo null. Otherwise the store decodes and keeps the picture, and logo
    // points at it.
    logo = record.logo.empty() ? nullptr : pictures.AddEncoded(record.logo);
    // Not forced, so a fixedSize code keeps the width and height just read.
    Regenerate(false);
}

Barcode2DRecord DBarcode2D::ToRecord() const
{
    Barcode2DRecord record;
    record.printable = printable;
    // Set only when the format equals the entered text, the version-6 marking read back by
    // FromRecord; an empty format never sets it.
    record.contentIsFormat = !format.isEmpty() && format == rawContent;
    record.printAsGraphic = printAsGraphic;
    record.autoExtent = autoExtent;
    record.autoSerial = autoSerial;
    record.previewEditable = previewEditable;
    record.keyword = keyword;
    record.x = x;
    record.y = y;
    record.width = width;
    record.height = height;
    record.angle = angle;
    record.moduleWidth = moduleWidth;
    record.moduleHeight = moduleHeight;
    record.errorLevel = errorLevel;
    record.version = version;
    record.mask = mask;
    record.typeName = WideStringToUtf8(typeName);
    record.dataSource = WideStringToUtf8(dataSource);
    record.serialFactorId = WideStringToUtf8(serialFactorId);
    record.serialFactorName = WideStringToUtf8(serialFactorName);
    record.rawContent = WideStringToUtf8(rawContent);
    record.format = WideStringToUtf8(format);
    record.formatType = formatType;
    record.foreColor = foreColor;
    record.backColor = backColor;
    record.margin = margin;
    record.fixedSize = fixedSize;
    // A null logo leaves record.logo at the record's default.
    if (logo) record.logo = logo->png;
    return record;
}

void DBarcode2D::Regenerate(bool forceSize)
{
    // Clearing the old symbol and refusal first means that every return below leaves them either
    // empty or freshly set.
    symbol.reset();
    refusal_.clear();
    // No content: no symbol and no refusal, so the box becomes the placeholder square unless
    // fixedSize holds.
    if (content.isEmpty()) {
        if (forceSize || !fixedSize) UpdateSize();
        return;
    }
    // Checks the content against the symbology before drawing; autoExtent is passed as 1 or 0.
    const QString reason = Barcode2DRefusal(typeName, content, errorLevel, version, autoExtent ? 1 : 0, mask);
    auto generated = std::make_shared<DPathInfo>();
    Size size;
    if (!reason.isEmpty()) {
        refusal_ = CodeRefusalMessage(typeName, dataSource, reason);
        // A refused code whose box exceeds WithMargins(0, margin) both ways returns before
        // resizing and keeps its outline. A smaller box falls through and gets the placeholder
        // size.
        if (width > WithMargins(0, margin) && height > WithMargins(0, margin)) return;  // its outline stays
    } else if (DrawBarcode2D(generated->path, size, typeName, content, 1, 1, errorLevel, version, autoExtent ? 1 : 0,
                             mask)) {
        // The generated size counts modules, which UpdateSize multiplies by the module size.
        generated->width = size.cx;
        generated->height = size.cy;
        symbol = std::move(generated);
    }
    if (forceSize || !fixedSize) UpdateSize();
}

void DBarcode2D::UpdateSize()
{
    // Example: a 25 × 25 module symbol with moduleWidth 3 spans 75 dots across. DotsToUnits
    // converts these at the paper's dpi, and WithMargins then adds the margin.
    const int32_t dpi = paper->dpi;
    const int64_t moduleW = AtLeastOne(moduleWidth);
    const int64_t moduleH = AtLeastOne(moduleHeight);
    if (symbol && !symbol->IsEmpty()) {
        height = WithMargins(DotsToUnits(symbol->height * moduleH, dpi), margin);
        width = WithMargins(DotsToUnits(moduleW * symbol->width, dpi), margin);
        return;
    }
    // No usable symbol: a square whose sides both come from moduleHeight × kPlaceholderModules.
    width = height = WithMargins(DotsToUnits(moduleH * kPlaceholderModules, dpi), margin);
}

bool DBarcode2D::SetText(const QString& text)
{
    // Unchanged text returns false and skips regenerating.
    if (text == content) return false;
    content = text;
    Regenerate(false);
    return true;
}

bool DBarcode2D::HasDataSource() const
{
    return !dataSource.isEmpty();
}

QString DBarcode2D::GetDisplayName() const
{
    return QStringLiteral("二维码");
}

Rect DBarcode2D::GetBounds() const
{
    return Rect{x, y, x + width, y + height};
}

int32_t DBarcode2D::StepX() const
{
    // int64 keeps width − 2 × margin from overflowing. Example: width 3200, margin 100 and
    // moduleWidth 3 give 1000 units per module dot. A box no wider than its margins gives 0.
    return std::max(SaturateToInt32((int64_t{width} - 2 * int64_t{margin}) / AtLeastOne(moduleWidth)), 0);
}

int32_t DBarcode2D::StepY() const
{
    return std::max(SaturateToInt32((int64_t{height} - 2 * int64_t{margin}) / AtLeastOne(moduleHeight)), 0);
}

void DBarcode2D::SetBounds(const Rect& bounds)
{
    x = bounds.left;
    y = bounds.top;
    // int64 extents, so a rectangle spanning most of the int32 range does not overflow.
    const int64_t w = int64_t{bounds.right} - bounds.left;
    const int64_t h = int64_t{bounds.bottom} - bounds.top;
    // Stretched code: the rectangle is taken as given and the module sizes stay.
    if (fixedSize) {
        width = SaturateToInt32(w);
        height = SaturateToInt32(h);
        return;
    }
    const int64_t margins = 2 * int64_t{margin};
    // The module size whose box comes nearest to the extent, or 0 when the extent cannot choose one.
    const auto moduleFor = [margins](int64_t extent, int32_t step) {
        // Example: step 1000, margins 200 and a new extent of 5200 give round(5000 / 1000) = 5.
        // Results are clamped to 1..kMaxModule, and an extent inside the margins or a zero step
        // gives 0.
        if (extent - margins < 1 || step == 0) return 0;
        return std::clamp(RoundToInt(static_cast<float>(extent - margins) / static_cast<float>(step)), 1, kMaxModule);
    };
    // Both steps read the old box, because width and height change only in UpdateSize.
    const int32_t newWidth = moduleFor(w, StepX());
    const int32_t newHeight = moduleFor(h, StepY());
    // UpdateSize runs once if either module size changed. If neither did, width and height stay
    // and only x and y follow the new rectangle.
    const bool widthChanged = newWidth != 0 && newWidth != moduleWidth;
    if (widthChanged) moduleWidth = newWidth;
    if (newHeight != 0 && newHeight != moduleHeight) {
        moduleHeight = newHeight;
        UpdateSize();
        return;
    }
    if (widthChanged) UpdateSize();
}

void DBarcode2D::ResizeByHandle(int32_t handle, int32_t, int32_t, int32_t, int32_t, int32_t totalDx, int32_t totalDy,
                                bool, const Rect& start)
{
    // Handles outside 0..7 do nothing.
    if (handle < 0 || handle >= static_cast<int32_t>(kSquareMoves.size())) return;
    // The drag is turned back into the element's unturned frame so that edges move along its own
    // sides.
    const Point d = angle != 0 ? TurnVector(Point{totalDx, totalDy}, -angle) : Point{totalDx, totalDy};
    std::array<EdgeMove, 2> moves{};
    // PDF 417 moves its handle's horizontal edges by dx and its vertical edges by dy; a corner
    // handle moves both.
    if (typeName.compare(QStringLiteral("PDF 417"), Qt::CaseInsensitive) == 0) {
        const int edges = HandleEdges(handle);
        moves = {EdgeMove{edges & (kLeftEdge | kRightEdge), false}, EdgeMove{edges & (kTopEdge | kBottomEdge), true}};
    } else {
        const SquareMoves& square = kSquareMoves[handle];
        // Square codes move one pair of edges, picked by the dominant drag direction; a tie counts
        // as not mostly vertical. moves[1] stays empty and is skipped.
        moves[0] = std::abs(d.x) < std::abs(d.y) ? square.mostlyVertical : square.otherwise;
    }
    Rect r = start;
    for (const EdgeMove& move : moves) {
        const int32_t component = move.vertical ? d.y : d.x;
        if (move.edges == 0 || component == 0) continue;
        const bool lead = (move.edges & (kLeftEdge | kTopEdge)) != 0;
        int64_t amount = component;
        // Without fixedSize, the movement snaps to whole steps.
        if (!fixedSize) {
            const int64_t step = move.vertical ? StepY() : StepX();
            if (step == 0) continue;
            const int64_t extent =
                move.vertical ? int64_t{start.bottom} - start.top : int64_t{start.right} - start.left;
            // n is the start extent in steps, margins included.
            const int64_t n = extent / step;
            // Steps count double the drag. Example: 1500 units with step 1000 gives round(3.0) =
            // 3.
            const int64_t s = RoundToInt(2.0f * static_cast<float>(component) / static_cast<float>(step));
            const bool forward = component > 0;
            // The limit handed to LimitSteps. A leading edge moved forward allows at most n − 1
            // steps; moved back, n − kMaxModule (negative). A trailing edge mirrors this with
            // kMaxModule − n and 1 − n.
            const int64_t limit = lead ? (forward ? n - 1 : n - kMaxModule) : (forward ? kMaxModule - n : 1 - n);
            amount = LimitSteps(s, forward, limit) * step;
        }
        // min and max stop an edge at the opposite side, so the box can shrink to zero but never
        // invert; the sum is done in int64 and then saturated.
        if (move.edges & kLeftEdge) r.left = SaturateToInt32(std::min<int64_t>(r.left + amount, r.right));
        if (move.edges & kTopEdge) r.top = SaturateToInt32(std::min<int64_t>(r.top + amount, r.bottom));
        if (move.edges & kRightEdge) r.right = SaturateToInt32(std::max<int64_t>(r.right + amount, r.left));
        if (move.edges & kBottomEdge) r.bottom = SaturateToInt32(std::max<int64_t>(r.bottom + amount, r.top));
    }
    // Puts the resized box back so that the turned element keeps its place on the label.
    if (angle != 0) r = KeepTurnedInPlace(r, start);
    // SetBounds turns the snapped extent into module sizes, or takes it as given with fixedSize.
    SetBounds(r);
}

void DBarcode2D::Draw(QPainter& graphics, bool selected, bool hovered, float scale) const
{
    // Nothing is drawn, not even the highlight, for an empty box or a dpi below 1.
    if (width < 1 || height < 1 || paper->dpi < 1) return;
    const DeviceBox device = ToDeviceBox(x, y, width, height, scale);
    const RectF box{static_cast<float>(device.x), static_cast<float>(device.y), static_cast<float>(device.width),
                    static_cast<float>(device.height)};
    graphics.save();
    // Turns about the device anchor, so the box below is laid out unturned.
    if (angle != 0) TurnAbout(graphics, angle, device.x, device.y);
    // With neither a symbol nor a refusal, as with empty content, only the highlight is drawn.
    if (symbol && !symbol->IsEmpty()) {
        FillSymbolBackground(graphics, box, backColor, foreColor);
        DrawSymbol(graphics, box, scale);
    } else if (!refusal_.isEmpty()) {
        DrawRefusedOutline(graphics, box);
    }
    if (selected || hovered) DrawHighlightRect(graphics, device.x, device.y, device.width, device.height, selected);
    graphics.restore();
}

void DBarcode2D::DrawSymbol(QPainter& graphics, const RectF& box, float scale) const
{
    // Margin converted to device pixels.
    const float m = static_cast<float>(margin) * scale;
    float sx = 0;
    float sy = 0;
    if (fixedSize) {
        // A stretched symbol is scaled separately on each axis to fill the box inside the margins.
        if (2 * m >= box.width || 2 * m >= box.height) return;
        sx = (box.width - 2 * m) / static_cast<float>(symbol->width);
        sy = (box.height - 2 * m) / static_cast<float>(symbol->height);
    } else {
        const float dpi = static_cast<float>(paper->dpi);
        // Dots become 0.01 mm (2540 per inch over dpi), then device pixels. Example: moduleWidth 3
        // at 300 dpi gives 25.4 units per module before scale.
        sx = static_cast<float>(AtLeastOne(moduleWidth)) * 2540.0f / dpi * scale;
        sy = static_cast<float>(AtLeastOne(moduleHeight)) * 2540.0f / dpi * scale;
    }
    const QPainterPath placed =
        FillPlacedSymbol(graphics, symbol, PointF{box.x + m, box.y + m}, sx, sy, foreColor, placed_);
    // The logo is drawn only if something was placed; its tile is centred on the placed path's
    // bounding box.
    if (logo && placed.elementCount() > 0) {
        const QRectF b = placed.boundingRect();
        const RectF bounds{static_cast<float>(b.x()), static_cast<float>(b.y()), static_cast<float>(b.width()),
                           static_cast<float>(b.height())};
        DrawLogoTile(graphics, CentredLogoTile(bounds), logo->image);
    }
}

}  // namespace morvak
