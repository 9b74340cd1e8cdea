#pragma once
// Writers of a label's SVG text, in printer dots. Each appends to out and never removes anything;
// an attribute is written as a space, the name, '=' and the double-quoted value. Numbers never
// depend on the locale: integers as "%d" writes them, path coordinates with six decimals.
//
// A label's document is KPaper::WriteSvgHeader, then the fragments of the elements the caller
// chooses (KElement::WriteSvg), then KPaper::WriteSvgFooter.

#include <QPainterPath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Geometry.h"

namespace morvak {

// name="value", the value unchanged (the caller gives XML-safe text).
void SvgAttr(std::string& out, std::string_view name, std::string_view value);

// name="v".
void SvgIntAttr(std::string& out, std::string_view name, int64_t v);

// name="none" for a negative colour, else name="rgb(r,g,b)" of the stored 0x00BBGGRR value:
// 0x0000FF → "rgb(255,0,0)".
void SvgColorAttr(std::string& out, std::string_view name, int32_t colorRef);

// transform="rotate(angle cx cy)".
void SvgRotateAttr(std::string& out, int32_t angle, int32_t cx, int32_t cy);

// stroke-dasharray with the pen's dash entries times width (the drawn lengths), comma-separated:
// style 3 at width 2 → "6,4,2,4", style 1 → "12,4,4,4,4". Nothing for solid or unknown styles.
void SvgDashArray(std::string& out, int32_t lineStyle, int32_t width);

// "<line" with x1, y1, x2, y2, stroke-width (width), stroke (colorRef) and the dashes of lineStyle,
// then "/>".
void WriteSvgLine(std::string& out, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t width, int32_t colorRef,
                  int32_t lineStyle);

// d="..." of GDI+ points and type bytes (platform/GdiPath.h: start, line, cubic Bézier in groups of
// three, the close flag): "M", "L" and "C" segments, " Z" after a point that closes its figure. A
// Bézier point without two more after it, or an unknown type, is skipped as one point. Nothing at
// all for an empty path. Extra entries of the longer span are ignored.
void WriteSvgPathData(std::string& out, std::span<const PointF> points, std::span<const uint8_t> types);

// The same for a Qt path, through GdiPathDataOf.
void WriteSvgPathData(std::string& out, const QPainterPath& path);

// points="x,y x,y ...".
void WriteSvgPoints(std::string& out, std::span<const Point> points);

// xlink:href="data:<type>;base64,..." of picture bytes, the media type taken from the bytes'
// signature (PNG, JPEG, BMP, GIF; image/png for anything else).
void SvgImageHref(std::string& out, const uint8_t* bytes, size_t size);

}  // namespace morvak
