/*
 * Turns a 1-D barcode's stored record into an element and back, generates its symbol, and turns
 * drags and editor values into a module width and bar height. FromRecord, SetText, ShowContent,
 * SetProperties, EndResize and SetBounds all reach Regenerate, which reads the dpi through paper.
 * Module width and the symbol are in printer dots; position, box, bar height and margin are in
 * 0.01 mm, converted at that dpi.
 */
#include "model/design/DBarcode.h"

#include <algorithm>

#include "barcode/BarcodeRegistry.h"
#include "foundation/TextConversion.h"
#include "foundation/ValueFormat.h"
#include "model/design/SymbolGeometry.h"
#include "model/file/RecordClamp.h"
#include "platform/GdiGraphics.h"
#include "platform/LogFont.h"
#include "platform/Rounding.h"

namespace morvak {

namespace {

// Largest module width a drag may reach; SetBounds stops widening there and ResizeByHandle bounds
// side steps by it.
constexpr int32_t kMaxDragModule = 10;
constexpr int32_t kDefaultTextLines = 9;
constexpr int32_t kOutlineWidth = 2000;  // a refused code's box when no sample draws, 0.01 mm
constexpr int32_t kOutlineHeight = 1000;

}  // namespace

DBarcode::DBarcode(DPaper& paper) : DElement(paper, ElementType::Barcode) {}

LOGFONTW DefaultBarcodeFont()
{
    LOGFONTW font;
    font.lfHeight = kDefaultTextLines;
    font.lfWeight = 400;
    SetFaceName(font, QStringLiteral("Arial"));
    return font;
}

void DBarcode::FromRecord(const BarcodeRecord& record, int version, const Json::Value& namedValues)
{
    printable = record.printable != 0;
    showText = record.showText != 0;
    textAbove = record.textAbove != 0;
    checkDigit = record.checkDigit != 0;
    includeAsterisks = record.includeAsterisks != 0;
    printAsGraphic = record.printAsGraphic != 0;
    customFont = record.customFont != 0;
    previewEditable = record.previewEditable != 0;
    keyword = record.keyword != 0;
    x = ClampPosition(record.x);
    y = ClampPosition(record.y);
    width = ClampLength(record.width);  // kept only as the outline of refused content
    height = ClampLength(record.height);
    moduleWidth = ClampModuleSize(record.moduleWidth);
    barHeight = ClampLength(record.barHeight);
    angle = record.angle;
    textAlign = record.textAlign;
    wideRatio = record.wideRatio;
    font = record.font;
    typeName = Utf8StringToWide(record.typeName);
    dataSource = Utf8StringToWide(record.dataSource);
    rawContent = Utf8StringToWide(record.rawContent);
    content = rawContent;
    foreColor = record.foreColor;  // a version-6 record holds the defaults
    backColor = record.backColor;
    margin = ClampLength(record.margin);
    // Serial and format settings are taken only for a version-7 code bound to a data source;
    // otherwise they are dropped, so ToRecord writes them empty.
    const bool bound = version >= 7 && !dataSource.isEmpty();
    autoSerial = bound && record.autoSerial != 0;
    serialFactorId = autoSerial ? Utf8StringToWide(record.serialFactorId) : QString();
    serialFactorName = autoSerial ? Utf8StringToWide(record.serialFactorName) : QString();
    format = bound ? Utf8StringToWide(record.format) : QString();
    formatType = format.isEmpty() ? 0 : record.formatType;
    // The formatted value replaces content only; rawContent keeps the entered text, which ToRecord
    // saves.
    if (!format.isEmpty())
        ApplyFormat(false, false, static_cast<FormatType>(formatType), format, dataSource, namedValues, content);
    Regenerate();
}

BarcodeRecord DBarcode::ToRecord() const
{
    BarcodeRecord record;
    record.printable = printable;
    record.showText = showText;
    record.textAbove = textAbove;
    record.checkDigit = checkDigit;
    record.includeAsterisks = includeAsterisks;
    record.printAsGraphic = printAsGraphic;
    record.customFont = customFont;
    record.autoSerial = autoSerial;
    record.previewEditable = previewEditable;
    record.keyword = keyword;
    record.x = x;
    record.y = y;
    record.width = width;
    record.height = height;
    record.moduleWidth = moduleWidth;
    record.barHeight = barHeight;
    record.angle = angle;
    record.textAlign = textAlign;
    record.wideRatio = wideRatio;
    record.font = font;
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
    return record;
}

void DBarcode::Regenerate()
{
    // Cleared first so that each early return below leaves neither a stale symbol nor a stale
    // refusal.
    symbol.reset();
    refusal_.clear();
    const int32_t dpi = paper->dpi;
    if (content.isEmpty() || typeName.isEmpty() || moduleWidth <= 0 || barHeight <= 0 || dpi < 1) {
        width = height = WithMargins(0, margin);
        return;
    }
    const QString reason = BarcodeRefusal(checkDigit, typeName, content);
    if (!reason.isEmpty()) {
        refusal_ = CodeRefusalMessage(typeName, dataSource, reason);
        KeepOutlineBox(dpi);
        return;
    }
    // A new path object rather than an edit of the old one: copies made by the copy constructor
    // share symbol, so snapshots keep the symbol they were taken with.
    auto generated = std::make_shared<DPathInfo>();
    Size size;
    // barHeight is in 0.01 mm and converted to dots; moduleWidth is already in dots.
    if (!DrawBarcode1D(generated->path, size, typeName, content, moduleWidth, UnitsToDots(barHeight, dpi), textAlign,
                       checkDigit, includeAsterisks, showText, textAbove, wideRatio, customFont ? &font : nullptr)) {
        width = height = WithMargins(0, margin);
        return;
    }
    generated->width = size.cx;
    generated->height = size.cy;
    width = WithMargins(DotsToUnits(size.cx, dpi), margin);
    height = WithMargins(DotsToUnits(size.cy, dpi), margin);
    symbol = std::move(generated);
}

void DBarcode::KeepOutlineBox(int32_t dpi)
{
    // A box larger than the bare margins on both axes is kept; with margin 0, width 2000 and
    // height 0 is not, so the sample is drawn.
    if (width > WithMargins(0, margin) && height > WithMargins(0, margin)) return;
    QPainterPath path;
    Size size;
    if (DrawBarcode1D(path, size, typeName, SampleBarcodeText(checkDigit, typeName), moduleWidth,
                      UnitsToDots(barHeight, dpi), textAlign, checkDigit, includeAsterisks, showText, textAbove,
                      wideRatio, customFont ? &font : nullptr)) {
        width = WithMargins(DotsToUnits(size.cx, dpi), margin);
        height = WithMargins(DotsToUnits(size.cy, dpi), margin);
        return;
    }
    width = WithMargins(kOutlineWidth, margin);
    height = WithMargins(kOutlineHeight, margin);
}

int32_t DBarcode::TextHeight() const
{
    // For example lfHeight 9 and moduleWidth 2 give 18 dots, converted to 0.01 mm at the paper's
    // dpi; a module width below 1 counts as 1.
    const int32_t lines = font.lfHeight >= 7 && font.lfHeight <= 20 ? font.lfHeight : kDefaultTextLines;
    return DotsToUnits(int64_t{lines} * std::max(moduleWidth, 1), paper->dpi);
}

bool DBarcode::SetText(const QString& text)
{
    // Checked before assigning, so refused text leaves content and the symbol as they were.
    if (text == content || !ValidateBarcodeText(checkDigit, typeName, text)) return false;
    content = text;
    Regenerate();
    return true;
}

void DBarcode::ShowContent(const QString& text)
{
    if (text == content) return;
    content = text;
    Regenerate();
}

bool DBarcode::SetProperties(const BarcodeProperties& p)
{
    bool changed = false;
    // Assigns and flags a change only when the value differs, so applying the same editor values
    // again regenerates nothing.
    const auto take = [&changed](auto& field, const auto& value) {
        if (field == value) return;
        field = value;
        changed = true;
    };
    take(moduleWidth, p.moduleWidth);
    take(barHeight, p.barHeight);
    take(margin, p.margin);
    take(textAlign, p.textAlign);
    take(wideRatio, p.wideRatio);
    take(customFont, p.customFont);
    // customFont is taken above, so the new flag decides whether a font change counts; the font
    // itself is stored either way.
    if (!(StoredFont(font) == StoredFont(p.font))) {
        font = p.font;
        changed = changed || customFont;
    }
    take(content, p.content);
    take(typeName, p.typeName);
    take(checkDigit, p.checkDigit);
    take(showText, p.showText);
    take(textAbove, p.textAbove);
    take(includeAsterisks, p.includeAsterisks);
    if (changed) Regenerate();
    return changed;
}

void DBarcode::EndResize(const Rect& bounds)
{
    if (bounds.Width() != width || bounds.Height() != height) Regenerate();
}

bool DBarcode::HasDataSource() const
{
    return !dataSource.isEmpty();
}

QString DBarcode::GetDisplayName() const
{
    return QStringLiteral("一维码");
}

Rect DBarcode::GetBounds() const
{
    return Rect{x, y, x + width, y + height};
}

int32_t DBarcode::ModuleStep() const
{
    if (!symbol || moduleWidth <= 0) return 0;
    // For example width 460, margin 30 and moduleWidth 2 give (460 − 60) / 2 = 200.
    return SaturateToInt32((int64_t{width} - 2 * int64_t{margin}) / moduleWidth);
}

void DBarcode::SetBounds(const Rect& bounds)
{
    y = bounds.top;
    const int32_t step = ModuleStep();
    if (step <= 0) {
        x = bounds.left;
        return;
    }
    const int64_t w = int64_t{bounds.right} - bounds.left;
    const int64_t h = int64_t{bounds.bottom} - bounds.top;
    // The module width whose step would fill w; with step 200, a width of 650 rounds 3.25 to 3.
    const int32_t ratio = RoundToInt(static_cast<float>(w) / static_cast<float>(step));
    int32_t module = moduleWidth;
    // Widening only raises a module below 10 and narrowing only lowers one above 1; when the width
    // differs but the module stays, x keeps its old value, so the dragged edge stays put.
    if (w > width) {
        if (moduleWidth < kMaxDragModule) module = std::min(ratio, kMaxDragModule);
    } else if (w < width) {
        if (moduleWidth > 1) module = std::max(ratio, 1);
    } else {
        x = bounds.left;
    }
    if (module != moduleWidth) {
        x = bounds.left;
        moduleWidth = module;
    } else if (h == height) {
        return;
    }
    // The margins come off the height before the bar height is fitted.
    FitBarHeight(SaturateToInt32(h - 2 * int64_t{margin}));
}

void DBarcode::FitBarHeight(int32_t available)
{
    const int32_t text = TextHeight();
    if (!showText) {
        barHeight = std::max(text, available);
        Regenerate();
        return;
    }
    // For example available 1000 and text 90 give a bar height of 910; available 150 gives 90, the
    // floor.
    barHeight = std::max(text, SaturateToInt32(int64_t{available} - text));
    Regenerate();
    // Height is set from text plus bars after Regenerate, and only when a symbol was generated.
    if (symbol) height = WithMargins(int64_t{text} + barHeight, margin);
}

void DBarcode::ResizeByHandle(int32_t handle, int32_t, int32_t, int32_t, int32_t, int32_t totalDx, int32_t totalDy,
                              bool, const Rect& start)
{
    // The drag is turned back by the angle so it is measured along the code's own width and
    // height.
    const Point d = angle != 0 ? TurnVector(Point{totalDx, totalDy}, -angle) : Point{totalDx, totalDy};
    const int edges = HandleEdges(handle);
    Rect r = start;
    const int32_t step = ModuleStep();
    if (step > 0 && d.x != 0) {
        const int64_t n = (int64_t{start.right} - start.left) / step;
        // s is the horizontal drag in whole steps; n is the starting width in steps, from which
        // LimitSteps bounds the move by direction.
        const int64_t s = RoundToInt(static_cast<float>(d.x) / static_cast<float>(step));
        const bool forward = d.x > 0;
        if (edges & kLeftEdge) {
            const int64_t moved = LimitSteps(s, forward, forward ? n - 1 : n - kMaxDragModule) * step;
            // The left edge never passes the right one; the right edge below never passes the
            // left.
            r.left = SaturateToInt32(std::min<int64_t>(r.left + moved, r.right));
        }
        if (edges & kRightEdge) {
            const int64_t moved = LimitSteps(s, forward, forward ? kMaxDragModule - n : 1 - n) * step;
            r.right = SaturateToInt32(std::max<int64_t>(r.right + moved, r.left));
        }
    }
    const int64_t text = TextHeight();
    const int64_t minHeight = showText ? 2 * text : text;
    if (edges & kTopEdge) {
        const int64_t limit = int64_t{r.bottom} - minHeight;
        const int64_t top = std::min<int64_t>(int64_t{r.top} + d.y, limit);
        // An edge never moves against the drag: with top 0, bottom 100, minHeight 180 and d.y 20,
        // the limit is −80 and the top stays at 0.
        r.top = SaturateToInt32(d.y >= 0 ? std::max<int64_t>(top, r.top) : std::min<int64_t>(top, r.top));
    }
    if (edges & kBottomEdge) {
        const int64_t limit = int64_t{r.top} + minHeight;
        const int64_t bottom = std::max<int64_t>(int64_t{r.bottom} + d.y, limit);
        r.bottom =
            SaturateToInt32(d.y <= 0 ? std::min<int64_t>(bottom, r.bottom) : std::max<int64_t>(bottom, r.bottom));
    }
    if (angle != 0) r = KeepTurnedInPlace(r, start);
    SetBounds(r);
}

void DBarcode::Draw(QPainter& graphics, bool selected, bool hovered, float scale) const
{
    const auto device = [scale](int32_t v) { return static_cast<float>(v) * scale; };
    const RectF box{device(x), device(y), device(width), device(height)};
    graphics.save();
    if (angle != 0) RotateWorldAt(graphics, static_cast<float>(angle), PointF{box.x, box.y});
    if (symbol && !symbol->IsEmpty()) {
        FillSymbolBackground(graphics, box, backColor, foreColor);
        const float m = device(margin);
        // The symbol is in dots and is stretched separately along x and y to fill the box inside
        // the margins.
        FillPlacedSymbol(graphics, symbol, PointF{m + box.x, m + box.y},
                         (box.width - 2 * m) / static_cast<float>(symbol->width),
                         (box.height - 2 * m) / static_cast<float>(symbol->height), foreColor, placed_);
    } else if (!refusal_.isEmpty()) {
        // Reached only without a drawable symbol; empty content sets no refusal and draws only the
        // frame, if any.
        DrawRefusedOutline(graphics, box);
    }
    if (selected || hovered) DrawHighlightFrame(graphics, box, selected);
    graphics.restore();
}

}  // namespace morvak
