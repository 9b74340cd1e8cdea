/*
 * Builds SVG text by appending to the caller's string. Small helpers write attributes, numbers,
 * colours, transforms and dash arrays, and the larger writers compose them into path data, polygon
 * points, lines and embedded pictures. Every number goes through std::to_chars, which ignores the
 * locale. WriteSvgPathData walks GDI+-style pairs of point and type byte, turning each run into an
 * M, L or C segment; the Qt overload first converts a QPainterPath to that form.
 */
#include "model/print/SvgWriters.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "foundation/TextConversion.h"
#include "platform/GdiPath.h"
#include "platform/GdiPen.h"

namespace morvak {

namespace {

// Appends a value through std::to_chars into space reserved at the end of out.
template <typename T, typename... Format>
void AppendNumber(std::string& out, T value, Format... format)
{
    constexpr size_t kRoom = 400;  // more than any double in fixed notation with six decimals
    const size_t start = out.size();
    // The string is grown first so that to_chars writes straight into it, bounded by out.size(),
    // then cut back to the end that to_chars reports.
    out.resize(start + kRoom);
    const auto result = std::to_chars(out.data() + start, out.data() + out.size(), value, format...);
    out.resize(static_cast<size_t>(result.ptr - out.data()));
}

void AppendCoordinate(std::string& out, float v)
{
    // Fixed notation with six decimals: 1.5f becomes "1.500000".
    AppendNumber(out, static_cast<double>(v), std::chars_format::fixed, 6);
}

void AppendPoint(std::string& out, const PointF& p)
{
    AppendCoordinate(out, p.x);
    out += ',';
    AppendCoordinate(out, p.y);
}

bool StartsWith(const uint8_t* bytes, size_t size, std::string_view signature)
{
    return size >= signature.size() && std::memcmp(bytes, signature.data(), signature.size()) == 0;
}

std::string_view MediaType(const uint8_t* bytes, size_t size)
{
    using namespace std::string_view_literals;
    // With no bytes there is no signature to compare, so the default media type is used.
    if (bytes == nullptr) return "image/png";
    if (StartsWith(bytes, size, "\x89PNG\r\n\x1a\n"sv)) return "image/png";
    if (StartsWith(bytes, size, "\xFF\xD8\xFF"sv)) return "image/jpeg";
    if (StartsWith(bytes, size, "GIF87a"sv) || StartsWith(bytes, size, "GIF89a"sv)) return "image/gif";
    if (StartsWith(bytes, size, "BM"sv)) return "image/bmp";
    return "image/png";
}

}  // namespace

void SvgAttr(std::string& out, std::string_view name, std::string_view value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

void SvgIntAttr(std::string& out, std::string_view name, int64_t v)
{
    out += ' ';
    out += name;
    out += "=\"";
    AppendNumber(out, v);
    out += '"';
}

void SvgColorAttr(std::string& out, std::string_view name, int32_t colorRef)
{
    // A negative value writes "none". Otherwise the low byte is red: 0x00FF8000 gives
    // rgb(0,128,255).
    if (colorRef < 0) {
        SvgAttr(out, name, "none");
        return;
    }
    out += ' ';
    out += name;
    out += "=\"rgb(";
    AppendNumber(out, colorRef & 0xFF);
    out += ',';
    AppendNumber(out, (colorRef >> 8) & 0xFF);
    out += ',';
    AppendNumber(out, (colorRef >> 16) & 0xFF);
    out += ")\"";
}

void SvgRotateAttr(std::string& out, int32_t angle, int32_t cx, int32_t cy)
{
    out += " transform=\"rotate(";
    AppendNumber(out, angle);
    out += ' ';
    AppendNumber(out, cx);
    out += ' ';
    AppendNumber(out, cy);
    out += ")\"";
}

void SvgDashArray(std::string& out, int32_t lineStyle, int32_t width)
{
    const QList<int> entries = LineStyleDashEntries(lineStyle);
    if (entries.isEmpty()) return;
    out += " stroke-dasharray=\"";
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ',';
        // Each entry is widened to 64 bits before the multiply, so a large width cannot overflow
        // the product.
        AppendNumber(out, static_cast<int64_t>(entries[i]) * width);
    }
    out += '"';
}

void WriteSvgPathData(std::string& out, std::span<const PointF> points, std::span<const uint8_t> types)
{
    const size_t n = std::min(points.size(), types.size());
    if (n < 1) return;
    // The mask strips flag bits such as the close flag, leaving only the point kind for the
    // comparisons below.
    const auto kind = [&types](size_t i) { return types[i] & kGdiPathTypeMask; };
    out += " d=\"M";
    // The first pair always opens the path with M, whatever its type byte says.
    AppendPoint(out, points[0]);
    size_t i = 1;
    while (i < n) {
        // Because last starts at i, a point matching neither branch advances the loop by exactly
        // one and writes nothing.
        size_t last = i;  // the segment's last point
        if (kind(i) == kGdiPathStart || kind(i) == kGdiPathLine) {
            out += kind(i) == kGdiPathStart ? " M" : " L";
            AppendPoint(out, points[i]);
        } else if (kind(i) == kGdiPathBezier && i + 2 < n && kind(i + 1) == kGdiPathBezier &&
                   kind(i + 2) == kGdiPathBezier) {
            out += " C";
            AppendPoint(out, points[i]);
            out += ' ';
            AppendPoint(out, points[i + 1]);
            out += ' ';
            AppendPoint(out, points[i + 2]);
            last = i + 2;
        }
        // The close flag is read from the segment's last point, so a closing Bézier writes its C
        // and then Z.
        if (types[last] & kGdiPathCloseSubpath) out += " Z";
        i = last + 1;
    }
    out += '"';
}

void WriteSvgPathData(std::string& out, const QPainterPath& path)
{
    const GdiPathData data = GdiPathDataOf(path);
    WriteSvgPathData(out, data.points, data.types);
}

void WriteSvgPoints(std::string& out, std::span<const Point> points)
{
    out += " points=\"";
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) out += ' ';
        AppendNumber(out, points[i].x);
        out += ',';
        AppendNumber(out, points[i].y);
    }
    out += '"';
}

void SvgImageHref(std::string& out, const uint8_t* bytes, size_t size)
{
    std::string base64;
    // The whole picture is encoded first, then appended after the media type taken from the same
    // bytes.
    Base64Encode(bytes, size, false, base64);
    out += " xlink:href=\"data:";
    out += MediaType(bytes, size);
    out += ";base64,";
    out += base64;
    out += '"';
}

void WriteSvgLine(std::string& out, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t width, int32_t colorRef,
                  int32_t lineStyle)
{
    out += "<line";
    SvgIntAttr(out, "x1", x1);
    SvgIntAttr(out, "y1", y1);
    SvgIntAttr(out, "x2", x2);
    SvgIntAttr(out, "y2", y2);
    SvgIntAttr(out, "stroke-width", width);
    SvgColorAttr(out, "stroke", colorRef);
    // The dashes scale with the same width that stroke-width gets, matching the drawn pen.
    SvgDashArray(out, lineStyle, width);
    out += "/>";
}

}  // namespace morvak
