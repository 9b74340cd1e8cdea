/*
 * Lays out word-art text as painter paths. LayOutWordArt sends the stretch and the four warps to
 * WholeText, and splits the text into characters for Circle and Arc. WholeText lays the text out
 * once, moves its ink box to the origin and scales it to the box (to half the height for the sink
 * effects). Warp then bends the points, and a last step moves the result to the box corner. Circle
 * and Arc place one glyph per character through PlacedCharacter, which turns each glyph about its
 * own centre; DrawWordArtPaths fills or strokes the result.
 */
#include "foundation/WordArtLayout.h"

#include <QPainter>
#include <cmath>

#include "foundation/ArcLengthBezier.h"
#include "foundation/LegacyPi.h"
#include "platform/GdiMatrix.h"
#include "platform/GdiPath.h"
#include "platform/GdiPen.h"
#include "platform/TextLayout.h"

namespace morvak {

namespace {

StringFormat NoWrap(StringAlignment alignment)
{
    StringFormat format;
    format.alignment = alignment;
    // The same alignment on both axes lets Center put the text's middle on the origin in both
    // directions.
    format.lineAlignment = alignment;
    format.noWrap = true;
    return format;
}

// Outlines of text laid out from the origin (near) or about it (centred).
QPainterPath TextPath(const QString& text, const GdiFont& font, StringAlignment alignment)
{
    QPainterPath path = NewGdiPath();
    TextLayout(text, font, RectF{}, NoWrap(alignment)).AddToPath(path);
    return path;
}

QPainterPath Transformed(const QPainterPath& path, const GdiMatrix& m)
{
    return m.ToQTransform().map(path);
}

// Moves every point of a path laid out in a box of width × height, keeping the point types.
void Warp(QPainterPath& path, int32_t effect, float width, float height)
{
    // Warp runs after scaling, so x lies in 0..width and y in 0..height, or 0..height/2 for the
    // sinks.
    const float half = height / 2;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const float x = static_cast<float>(e.x);
        float y = static_cast<float>(e.y);
        // r runs from 0 at the left edge to 1 at the right edge.
        const float r = x / width;
        switch (effect) {
            // At the right edge y grows by half the height, so text that filled the upper half
            // reaches the bottom there.
            case kWordArtSinkRight: y = y + r * half; break;
            case kWordArtSinkLeft: y = y + half - r * half; break;
            case kWordArtNearFar: {
                // k = 0.5 + 2r(1 − r) is 0.5 at r = 0 and r = 1 and 1 at r = 0.5; y is scaled
                // about the middle line.
                const float k = static_cast<float>(0.5 + static_cast<double>(2 * r * (1 - r)));
                y = half + (y - half) * k;
                break;
            }
            case kWordArtFarNear: {
                // k = 1 − 2r(1 − r) is 1 at both edges and 0.5 in the middle.
                const float k = static_cast<float>(1.0 - static_cast<double>(2 * r * (1 - r)));
                y = half + (y - half) * k;
                break;
            }
            default: break;
        }
        // Only positions change, so curve elements stay curves.
        path.setElementPositionAt(i, x, y);
    }
}

std::vector<QPainterPath> WholeText(const QString& text, const GdiFont& font, int32_t effect, const WordArtBox& box)
{
    const bool warps = effect >= kWordArtSinkRight && effect <= kWordArtFarNear;
    if (warps && (box.width == 0 || box.height == 0)) return {};  // r = x / width would be 0 / 0
    QPainterPath path = TextPath(text, font, StringAlignment::Near);
    const QRectF ink = path.boundingRect();
    const float bx = static_cast<float>(ink.x()), by = static_cast<float>(ink.y());
    const float bw = static_cast<float>(ink.width()), bh = static_cast<float>(ink.height());
    // Empty text or only spaces gives no ink, which would make the scale divide by zero; the
    // negated test also catches NaN.
    if (!(bw > 0) || !(bh > 0)) return {};

    const float width = static_cast<float>(box.width), height = static_cast<float>(box.height);
    GdiMatrix m;
    // Moving the ink's top-left corner to the origin makes the scale map the ink exactly onto the
    // box.
    if (bx != 0 || by != 0) {
        m.Translate(-bx, -by);
        path = Transformed(path, m);
    }
    const bool sinks = effect == kWordArtSinkRight || effect == kWordArtSinkLeft;
    m.Reset();
    // Example: ink 200 × 50 in a 400 × 100 box scales by 2 and 2, or by 2 and 1 for a sink, which
    // leaves the lower half to the warp.
    m.Scale(width / bw, (sinks ? height / 2 : height) / bh);
    path = Transformed(path, m);
    if (warps) Warp(path, effect, width, height);
    m.Reset();
    // The move to the box corner comes after Warp, because Warp expects coordinates relative to
    // the box.
    m.Translate(static_cast<float>(box.x), static_cast<float>(box.y));
    return {Transformed(path, m)};
}

// One character centred on the origin, turned by turn degrees, then moved to at.
QPainterPath PlacedCharacter(const QString& character, const GdiFont& font, float turn, PointF at)
{
    GdiMatrix m;
    // Turning before the move turns the glyph about its own centre rather than about the box.
    m.Rotate(turn);
    const QPainterPath turned = Transformed(TextPath(character, font, StringAlignment::Center), m);
    m.Reset();
    m.Translate(at.x, at.y);
    return Transformed(turned, m);
}

std::vector<QPainterPath> Circle(const std::vector<QString>& characters, const GdiFont& font, int32_t circleStep,
                                 const WordArtBox& box)
{
    const float e = font.EmSize();
    const float cx = static_cast<float>(box.x) + static_cast<float>(box.width) / 2;
    const float cy = static_cast<float>(box.y) + static_cast<float>(box.height) / 2;
    // The radii are half the box less half an em in each direction.
    const float rx = (static_cast<float>(box.width) - e) / 2;
    const float ry = (static_cast<float>(box.height) - e) / 2;
    const float step = static_cast<float>(circleStep);
    // Degrees to radians: a step of 20 gives about 0.349.
    const float alpha = step * 2 * static_cast<float>(kLegacyPi) / 360;

    std::vector<QPainterPath> paths;
    const auto place = [&](size_t index, float steps, float side) {
        const float theta = steps * alpha;
        // theta 0 is the top of the ellipse; side +1 goes right and −1 goes left, and y is
        // subtracted because y grows downwards.
        const PointF at{cx + side * rx * std::sin(theta), cy - ry * std::cos(theta)};
        // The glyph is turned by the same angle in degrees as its position, so it stays at right
        // angles to the ellipse's vertical through the centre.
        paths.push_back(PlacedCharacter(characters[index], font, side * steps * step, at));
    };
    const size_t n = characters.size();
    // Odd count, e.g. 5 characters at step 20: index 2 at 0°, 3 and 4 at 20° and 40° right, 1 and
    // 0 at 20° and 40° left.
    if (n % 2 == 1) {
        const size_t mid = (n - 1) / 2;
        place(mid, 0, 1);
        for (size_t j = 1; j <= mid; ++j) place(mid + j, static_cast<float>(j), 1);
        for (size_t j = 1; j <= mid; ++j) place(mid - j, static_cast<float>(j), -1);
    } else {
        const size_t h = n / 2;
        // Even count, e.g. 4 at step 20: indices 2 and 3 at 10° and 30° right, 1 and 0 at 10° and
        // 30° left.
        for (size_t j = 0; j < h; ++j) place(h + j, static_cast<float>(j) + 0.5f, 1);
        for (size_t j = 0; j < h; ++j) place(h - 1 - j, static_cast<float>(j) + 0.5f, -1);
    }
    return paths;
}

std::vector<QPainterPath> Arc(const std::vector<QString>& characters, const GdiFont& font, int32_t effect,
                              const WordArtBox& box)
{
    const double left = box.x, right = static_cast<double>(box.x) + box.width;
    const double cx = static_cast<float>(box.x) + static_cast<float>(box.width) / 2;
    const double cy = static_cast<float>(box.y) + static_cast<float>(box.height) / 2;
    // The arc runs from the left to the right edge at mid-height, pulled towards the top edge
    // (ArcUp) or the bottom edge.
    const double apex = effect == kWordArtArcUp ? box.y : static_cast<double>(box.y) + box.height;
    ArcLengthBezier curve;
    curve.Build(left, cy, cx, apex, right, cy, static_cast<int32_t>(characters.size()));

    std::vector<QPainterPath> paths;
    // Character k uses point and angle k + 1, so point 0 is never used; the size test stops early
    // when the curve gives fewer points.
    for (size_t k = 0; k < characters.size() && k + 1 < curve.Points().size(); ++k) {
        const ArcLengthBezier::Point q = curve.Points()[k + 1];
        const float turn = static_cast<float>(90 - curve.Angles()[k + 1]);
        paths.push_back(
            PlacedCharacter(characters[k], font, turn, PointF{static_cast<float>(q.x), static_cast<float>(q.y)}));
    }
    return paths;
}

}  // namespace

std::vector<QString> WordArtCharacters(const QString& text)
{
    std::vector<QString> characters;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A lone surrogate is kept as a character of its own.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate();
        characters.push_back(text.mid(i, pair ? 2 : 1));
        if (pair) ++i;
    }
    return characters;
}

std::vector<QPainterPath> LayOutWordArt(const QString& text, const GdiFont& font, int32_t effect,
                                        int32_t circleStep, const WordArtBox& box)
{
    switch (effect) {
        case kWordArtCircle: return Circle(WordArtCharacters(text), font, circleStep, box);
        case kWordArtArcUp:
        case kWordArtArcDown: return Arc(WordArtCharacters(text), font, effect, box);
        case kWordArtSinkRight:
        case kWordArtSinkLeft:
        case kWordArtNearFar:
        case kWordArtFarNear: return WholeText(text, font, effect, box);
        // Unknown codes pass kWordArtStretch, so WholeText neither halves the height nor warps.
        default: return WholeText(text, font, kWordArtStretch, box);
    }
}

void DrawWordArtPaths(QPainter& painter, const std::vector<QPainterPath>& paths, const QColor& colour, bool outline,
                      float penWidth)
{
    // One pen and one brush serve every path.
    const QPen pen = MakeGdiPen(colour, penWidth);
    const QBrush brush(colour);
    for (const QPainterPath& path : paths) {
        if (outline)
            painter.strokePath(path, pen);
        else
            painter.fillPath(path, brush);
    }
}

}  // namespace morvak
