#include "barcode/LinearDrawing.h"

#include "platform/GdiFont.h"
#include "platform/LogFont.h"
#include "platform/Rounding.h"
#include "platform/StringFormat.h"
#include "platform/TextOutlineCache.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace morvak {
namespace {

using BarcodeLib::BarPattern;

constexpr int kDefaultTextModules = 9;  // text line of the EAN/UPC drawers and of fonts out of range
constexpr int kMinFontModules = 7;
constexpr int kMaxFontModules = 20;
constexpr int kDigitBoxModules = 7;
constexpr int kPostnetTallModules = 9;
constexpr int kPostnetShortModules = 4;

const LOGFONTW& FontOrArial(const LOGFONTW* font)
{
    static const LOGFONTW arial = [] {
        LOGFONTW lf;
        SetFaceName(lf, QStringLiteral("Arial"));
        lf.lfWeight = 400;
        return lf;
    }();
    return font ? *font : arial;
}

// The font whose line is lineHeight tall; none when its face is not installed.
std::optional<GdiFont> TextFont(const LOGFONTW* font, float lineHeight)
{
    GdiFont gdiFont = GdiFont::FromLineHeight(FontOrArial(font), lineHeight);
    if (!gdiFont.IsKnown()) return std::nullopt;
    return gdiFont;
}

// The text's glyph outlines and their groups, laid out once per text, font, size and place.
TextOutlineCache::GroupedOutline Outline(const QString& text, const GdiFont& font, const RectF& rect = {},
                                         const StringFormat& format = {})
{
    return TextOutlineCache::Instance().OutlineInGroups(text, font, rect, format);
}

// Heights and vertical places of the module and wide/narrow drawers.
struct LinearFrame {
    int32_t textSize = 0;   // one line of text
    int32_t barHeight = 0;  // never below the text line
    int32_t barTop = 0;
    int32_t textY = 0;
    int32_t height = 0;  // of the whole symbol
};

LinearFrame FrameOf(const LinearTextOptions& options)
{
    const LOGFONTW* font = options.font;
    const int lines = font && font->lfHeight >= kMinFontModules && font->lfHeight <= kMaxFontModules
                          ? font->lfHeight
                          : kDefaultTextModules;
    LinearFrame frame;
    frame.textSize = SaturateToInt32(int64_t{options.moduleWidth} * lines);
    frame.barHeight = std::max(options.barHeight, frame.textSize);
    frame.height = frame.barHeight;
    frame.textY = frame.barHeight;
    if (options.showText) {
        frame.height = SaturateToInt32(int64_t{frame.barHeight} + frame.textSize);
        if (options.textAbove) {
            frame.textY = 0;
            frame.barTop = frame.textSize;
        }
    }
    return frame;
}

// Each character on its own: the first one's ink starts at 0, the last one's ends at width, equal
// gaps between the inks.
void AddSpreadText(LinearSymbol& symbol, const QString& text, const GdiFont& font, int32_t textY, double width)
{
    std::vector<TextOutlineCache::GroupedOutline> outlines;
    std::vector<QRectF> inks;
    double total = 0;
    for (QChar c : text) {
        outlines.push_back(Outline(QString(c), font));
        inks.push_back(outlines.back().path.boundingRect());
        total += inks.back().width();
    }
    const double gap = (width - total) / static_cast<double>(text.size() - 1);
    double cursor = 0;
    for (size_t j = 0; j < outlines.size(); ++j) {
        symbol.AddText(outlines[j].path, *outlines[j].groups, std::trunc(cursor - inks[j].x()), textY);
        cursor += gap + inks[j].width();
    }
}

// The x that puts the ink of a text laid out at 0 at the left edge, the centre or the right edge.
double AlignedX(int32_t textAlign, const QRectF& ink, double width)
{
    switch (textAlign) {
    case kTextLeft: return -ink.x();
    case kTextRight: return width - ink.width() - ink.x();
    default: return (width - ink.width()) * 0.5 - ink.x();
    }
}

void AddLinearText(LinearSymbol& symbol, const QString& text, const LinearTextOptions& options,
                   const LinearFrame& frame, double width)
{
    if (options.textAlign < kTextLeft || options.textAlign > kTextSpread || text.isEmpty()) return;
    const std::optional<GdiFont> font = TextFont(options.font, static_cast<float>(frame.textSize));
    if (!font) return;
    if (options.textAlign == kTextSpread && text.size() > 1) {
        AddSpreadText(symbol, text, *font, frame.textY, width);
        return;
    }
    const TextOutlineCache::GroupedOutline outline = Outline(text, *font);
    symbol.AddText(outline.path, *outline.groups, AlignedX(options.textAlign, outline.path.boundingRect(), width),
                   frame.textY);
}

// EAN and UPC layouts, in modules.
enum class DigitEm { Scaled, Small, LineHeight };

struct DigitBox {
    int digit;  // index in the text
    int x;      // left of the 7-module box, from the symbol's left edge
    DigitEm em;
};

struct EanShape {
    int left;   // modules before the bars when the text is shown
    int right;  // modules after them
    std::vector<std::pair<int, int>> guards;  // first and last module of each full-height run
    std::vector<DigitBox> boxes;
};

// Boxes of `count` digits from `first`, 7 modules apart from x.
void AddBoxes(std::vector<DigitBox>& boxes, int first, int count, int x, DigitEm em)
{
    for (int i = 0; i < count; ++i) boxes.push_back({first + i, x + i * kDigitBoxModules, em});
}

EanShape MakeShape(int left, int right, std::vector<std::pair<int, int>> guards,
                   const std::vector<std::tuple<int, int, int, DigitEm>>& runs)
{
    EanShape shape{left, right, std::move(guards), {}};
    for (const auto& [first, count, x, em] : runs) AddBoxes(shape.boxes, first, count, x, em);
    return shape;
}

bool IsGuard(const EanShape& shape, size_t module)
{
    return std::any_of(shape.guards.begin(), shape.guards.end(), [module](const std::pair<int, int>& run) {
        return module >= static_cast<size_t>(run.first) && module <= static_cast<size_t>(run.second);
    });
}

void AddDigits(LinearSymbol& symbol, const QString& text, const EanOptions& options, const EanShape& shape,
               int32_t textSize, int32_t top)
{
    const std::optional<GdiFont> scaled = TextFont(options.font, static_cast<float>(textSize));
    if (!scaled) return;
    const float module = static_cast<float>(options.moduleWidth);
    const GdiFont small = GdiFont::FromLineHeight(FontOrArial(options.font), kDigitBoxModules * module);
    const GdiFont lineHeight = scaled->WithEmSize(static_cast<float>(textSize));
    StringFormat centred;
    centred.alignment = StringAlignment::Center;
    for (const DigitBox& box : shape.boxes) {
        if (box.digit >= text.size()) continue;
        const GdiFont& font = box.em == DigitEm::Small ? small : box.em == DigitEm::LineHeight ? lineHeight : *scaled;
        const RectF rect{static_cast<float>(box.x) * module, static_cast<float>(top), kDigitBoxModules * module,
                         static_cast<float>(textSize)};
        const TextOutlineCache::GroupedOutline outline = Outline(QString(text[box.digit]), font, rect, centred);
        symbol.AddText(outline.path, *outline.groups);
    }
}

bool DrawEanBars(LinearSymbol& symbol, const QString& text, const BarPattern& pattern, const EanOptions& options,
                 const EanShape& shape)
{
    symbol = LinearSymbol{};
    symbol.textFirst = false;
    const int64_t module = options.moduleWidth;
    const int32_t textSize = SaturateToInt32(module * kDefaultTextModules);
    const int32_t barHeight = std::max(options.barHeight, textSize);
    const int32_t half = RoundToIntD(textSize * 0.5);
    const int64_t x0 = options.showText ? shape.left * module : 0;
    const int64_t modules = static_cast<int64_t>(pattern.size()) + (options.showText ? shape.left + shape.right : 0);
    symbol.size = {SaturateToInt32(modules * module),
                   options.showText ? SaturateToInt32(int64_t{barHeight} + half) : barHeight};
    symbol.bars.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (!pattern.isSet(i)) continue;
        const double x = static_cast<double>(x0 + static_cast<int64_t>(i) * module);
        symbol.AddBar(x, 0, static_cast<double>(module), IsGuard(shape, i) ? barHeight : barHeight - half);
    }
    if (options.showText) AddDigits(symbol, text, options, shape, textSize, barHeight - half);
    return true;
}

// The symbol's path form, and its size.
bool AsPath(bool drawn, const LinearSymbol& symbol, QPainterPath& path, Size& size)
{
    path = symbol.Path();
    size = symbol.size;
    return drawn;
}

}  // namespace

int32_t WideElementWidth(int32_t moduleWidth, float wideRatio)
{
    const double product = static_cast<double>(static_cast<float>(moduleWidth) * wideRatio);
    if (std::isnan(product)) return moduleWidth;
    return RoundToIntD(std::clamp(product, -2147483647.0, 2147483647.0));
}

bool DrawModuleBars(LinearSymbol& symbol, const QString& text, const BarPattern& pattern,
                    const LinearTextOptions& options)
{
    symbol = LinearSymbol{};
    const LinearFrame frame = FrameOf(options);
    const int64_t width = int64_t{options.moduleWidth} * static_cast<int64_t>(pattern.size());
    symbol.size = {SaturateToInt32(width), frame.height};
    if (options.showText) AddLinearText(symbol, text, options, frame, static_cast<double>(width));
    symbol.bars.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern.isSet(i))
            symbol.AddBar(static_cast<double>(options.moduleWidth) * static_cast<double>(i), frame.barTop,
                          options.moduleWidth, frame.barHeight);
    return true;
}

bool DrawWideNarrowBars(LinearSymbol& symbol, const QString& text, const BarPattern& pattern,
                        const LinearTextOptions& options, float wideRatio)
{
    symbol = LinearSymbol{};
    const LinearFrame frame = FrameOf(options);
    const int32_t wide = WideElementWidth(options.moduleWidth, wideRatio);
    const auto elementWidth = [&](size_t i) { return pattern.isSet(i) ? wide : options.moduleWidth; };
    int64_t width = 0;
    for (size_t i = 0; i < pattern.size(); ++i) width += elementWidth(i);
    symbol.size = {SaturateToInt32(width), frame.height};
    if (options.showText) AddLinearText(symbol, text, options, frame, static_cast<double>(width));
    double x = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (i % 2 == 0) symbol.AddBar(x, frame.barTop, elementWidth(i), frame.barHeight);
        x += elementWidth(i);
    }
    return true;
}

bool DrawEan8Bars(LinearSymbol& symbol, const QString& text, const BarPattern& pattern, const EanOptions& options)
{
    static const EanShape shape = MakeShape(0, 0, {{0, 2}, {31, 35}, {64, 66}},
                                            {{0, 4, 3, DigitEm::Scaled}, {4, 4, 36, DigitEm::Scaled}});
    return DrawEanBars(symbol, text, pattern, options, shape);
}

bool DrawEan13Bars(LinearSymbol& symbol, const QString& text, const BarPattern& pattern, const EanOptions& options)
{
    static const EanShape shape =
        MakeShape(kEan13LeadingModules, 0, {{0, 2}, {45, 49}, {92, 94}},
                  {{0, 1, 0, DigitEm::Scaled}, {1, 6, 10, DigitEm::Scaled}, {7, 6, 57, DigitEm::Scaled}});
    return DrawEanBars(symbol, text, pattern, options, shape);
}

bool DrawUpcABars(LinearSymbol& symbol, const QString& text, const BarPattern& pattern, const EanOptions& options)
{
    static const EanShape shape = MakeShape(kUpcLeadingModules, kUpcTrailingModules, {{0, 9}, {45, 49}, {85, 94}},
                                            {{0, 1, 0, DigitEm::Small},
                                             {1, 5, 17, DigitEm::LineHeight},
                                             {6, 5, 57, DigitEm::LineHeight},
                                             {11, 1, 102, DigitEm::Small}});
    return DrawEanBars(symbol, text, pattern, options, shape);
}

bool DrawUpcEBars(LinearSymbol& symbol, const QString& text, const BarPattern& pattern, const EanOptions& options)
{
    static const EanShape shape =
        MakeShape(kUpcLeadingModules, kUpcTrailingModules, {{0, 2}, {45, 50}},
                  {{0, 1, 0, DigitEm::Small}, {1, 6, 10, DigitEm::Scaled}, {7, 1, 58, DigitEm::Small}});
    return DrawEanBars(symbol, text, pattern, options, shape);
}

bool DrawPostnetBars(LinearSymbol& symbol, const BarPattern& pattern, int32_t moduleWidth)
{
    symbol = LinearSymbol{};
    const int64_t module = moduleWidth;
    const int64_t bars = static_cast<int64_t>(pattern.size());
    symbol.size = {SaturateToInt32(module * (2 * bars - 1)), SaturateToInt32(module * kPostnetTallModules)};
    for (size_t i = 0; i < pattern.size(); ++i) {
        const double x = static_cast<double>(2 * module * static_cast<int64_t>(i));
        const int64_t height = module * (pattern.isSet(i) ? kPostnetTallModules : kPostnetShortModules);
        symbol.AddBar(x, static_cast<double>(module * kPostnetTallModules - height), static_cast<double>(module),
                      static_cast<double>(height));
    }
    return true;
}

bool DrawModuleBars(QPainterPath& path, Size& size, const QString& text, const BarPattern& pattern,
                    const LinearTextOptions& options)
{
    LinearSymbol symbol;
    return AsPath(DrawModuleBars(symbol, text, pattern, options), symbol, path, size);
}

bool DrawWideNarrowBars(QPainterPath& path, Size& size, const QString& text, const BarPattern& pattern,
                        const LinearTextOptions& options, float wideRatio)
{
    LinearSymbol symbol;
    return AsPath(DrawWideNarrowBars(symbol, text, pattern, options, wideRatio), symbol, path, size);
}

bool DrawEan8Bars(QPainterPath& path, Size& size, const QString& text, const BarPattern& pattern,
                  const EanOptions& options)
{
    LinearSymbol symbol;
    return AsPath(DrawEan8Bars(symbol, text, pattern, options), symbol, path, size);
}

bool DrawEan13Bars(QPainterPath& path, Size& size, const QString& text, const BarPattern& pattern,
                   const EanOptions& options)
{
    LinearSymbol symbol;
    return AsPath(DrawEan13Bars(symbol, text, pattern, options), symbol, path, size);
}

bool DrawUpcABars(QPainterPath& path, Size& size, const QString& text, const BarPattern& pattern,
                  const EanOptions& options)
{
    LinearSymbol symbol;
    return AsPath(DrawUpcABars(symbol, text, pattern, options), symbol, path, size);
}

bool DrawUpcEBars(QPainterPath& path, Size& size, const QString& text, const BarPattern& pattern,
                  const EanOptions& options)
{
    LinearSymbol symbol;
    return AsPath(DrawUpcEBars(symbol, text, pattern, options), symbol, path, size);
}

bool DrawPostnetBars(QPainterPath& path, Size& size, const BarPattern& pattern, int32_t moduleWidth)
{
    LinearSymbol symbol;
    return AsPath(DrawPostnetBars(symbol, pattern, moduleWidth), symbol, path, size);
}

}  // namespace morvak
