/*
 * Makes and transforms the pictures the encoders send as graphics. Each operation first makes its
 * input opaque with OnWhite, then works on Format_RGB32. New pictures come from NewWorkingPicture,
 * which enforces the size limits and clears to white, so any step past the limits gives a null
 * image. Rotation uses Turn, which is exact at quarter turns, and TurnedBounds for the output size
 * and the moved offset. Quarter turns copy pixels directly, while other angles paint through a
 * QPainter transform. ToMonochrome packs the result into 1-bit rows, and CutToLabel and
 * TrimBitmapRight shrink it before packing.
 */
#include "printing/engine/RasterPictures.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/BitmapCodec.h"
#include "platform/BitmapRaster.h"
#include "platform/Rounding.h"

namespace morvak {

namespace {

// Both colours carry full alpha, as RGB32 pixels read back from Qt do, so exact comparisons with
// them work.
constexpr QRgb kOpaqueWhite = 0xFFFFFFFF;
constexpr QRgb kOpaqueBlack = 0xFF000000;

// The picture as opaque RGB32, composited over white when it has transparency.
QImage OnWhite(const QImage& picture)
{
    if (picture.format() == QImage::Format_RGB32) return picture;
    // Without alpha a plain conversion suffices; only transparent pictures need painting over
    // white.
    if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
    // Drawing with the painter's default source-over mode blends transparent pixels onto the white
    // fill. The result is null when the picture exceeds the size limits.
    QImage opaque = NewWorkingPicture(picture.width(), picture.height());
    if (opaque.isNull()) return {};
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
    return opaque;
}

// The angle as 0, 90, 180 or 270, or -1 when it is no quarter turn.
int QuarterTurn(int32_t angle)
{
    // The double remainder folds negative angles: -90 gives -90, then 270, then 270. An angle of
    // 450 gives 90, and 45 gives -1.
    const int32_t reduced = ((angle % 360) + 360) % 360;
    return reduced % 90 == 0 ? reduced : -1;
}

// A quarter turn of an opaque picture, pixel for pixel.
QImage TurnedByQuarters(const QImage& source, int turn)
{
    const int w = source.width(), h = source.height();
    const bool sideways = turn == 90 || turn == 270;
    // A sideways turn swaps the sides, so a 3 × 2 source becomes 2 × 3.
    QImage out = NewWorkingPicture(sideways ? h : w, sideways ? w : h);
    if (out.isNull()) return {};
    uchar* const bits = out.bits();
    const qsizetype pitch = out.bytesPerLine();
    const auto at = [&](int x, int y) { return reinterpret_cast<QRgb*>(bits + y * pitch) + x; };
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // With w=3 and h=2 at 90, source (0,0) goes to (1,0) and (2,1) goes to (0,2). The left
            // column becomes the top row, a clockwise turn on a y-down surface.
            QRgb* target = turn == 90    ? at(h - 1 - y, x)
                           : turn == 180 ? at(w - 1 - x, h - 1 - y)
                           : turn == 270 ? at(y, w - 1 - x)
                                         : at(x, y);
            *target = row[x];
        }
    }
    return out;
}

// A clockwise turn on a y-down surface; exact for quarter turns.
struct Turn {
    double cos = 1;
    double sin = 0;

    // Quarter turns use exact 0 and ±1 rather than std::cos and std::sin, which give tiny non-zero
    // values at 90°. Those values would shift the bounds and blur the copy.
    explicit Turn(int32_t angle)
    {
        switch (QuarterTurn(angle)) {
            case 0:
                break;
            case 90:
                cos = 0, sin = 1;
                break;
            case 180:
                cos = -1, sin = 0;
                break;
            case 270:
                cos = 0, sin = -1;
                break;
            default: {
                // The remainder keeps the sign of a negative angle, which cos and sin accept as a
                // counter-clockwise turn.
                const double radians = static_cast<double>(angle % 360) * std::numbers::pi / 180.0;
                cos = std::cos(radians);
                sin = std::sin(radians);
            }
        }
    }
    // At 90, cos=0 and sin=1, so (1,0) maps to (0,1). The x axis turns onto the downward y axis, a
    // clockwise turn on screen.
    QPointF Map(double x, double y) const { return {x * cos - y * sin, x * sin + y * cos}; }
};

// The bounding box of a width × height rectangle at (dx, dy), turned about the origin.
QRectF TurnedBounds(const Turn& turn, double dx, double dy, double width, double height)
{
    double left = 0, top = 0, right = 0, bottom = 0;
    // The first corner seeds all four bounds, so they need no sentinel values.
    bool first = true;
    for (const QPointF& corner : {QPointF(0, 0), QPointF(width, 0), QPointF(width, height), QPointF(0, height)}) {
        const QPointF p = turn.Map(corner.x() + dx, corner.y() + dy);
        left = first ? p.x() : std::min(left, p.x());
        top = first ? p.y() : std::min(top, p.y());
        right = first ? p.x() : std::max(right, p.x());
        bottom = first ? p.y() : std::max(bottom, p.y());
        first = false;
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// A turn by any angle: the bounding box of the turned picture, white outside it.
QImage TurnedFreely(const QImage& source, int32_t angle)
{
    const Turn turn(angle);
    const QRectF box = TurnedBounds(turn, 0, 0, source.width(), source.height());
    constexpr double kSlack = 1e-6;  // keeps 29.0000001 from becoming 30
    // At 30°, a 100 × 50 picture has bounds 111.60 × 93.30, which rounds up to 112 × 94.
    QImage out = NewWorkingPicture(static_cast<int64_t>(std::ceil(box.width() - kSlack)),
                                   static_cast<int64_t>(std::ceil(box.height() - kSlack)));
    if (out.isNull()) return {};
    QPainter painter(&out);
    // The matrix maps (x, y) to (x·cos − y·sin − left, x·sin + y·cos − top). That is Map, shifted
    // so the box's top-left corner lands on (0, 0).
    painter.setWorldTransform(QTransform(turn.cos, turn.sin, -turn.sin, turn.cos, -box.left(), -box.top()));
    painter.drawImage(0, 0, source);
    return out;
}

}  // namespace

bool FitsPictureLimits(int64_t width, int64_t height)
{
    // Each side is at most 32767, so the int64 product cannot overflow. The pixel limit is the
    // tighter one: 20000 × 20000 is 4e8, above 2^28, and is rejected.
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

QImage NewWorkingPicture(int64_t width, int64_t height)
{
    if (!FitsPictureLimits(width, height)) return {};
    QImage picture = CreateBitmap(width, height, QImage::Format_RGB32);
    // The fill runs only when CreateBitmap gave a picture.
    if (!picture.isNull()) picture.fill(kOpaqueWhite);
    return picture;
}

QImage ToMonochrome(const QImage& picture, bool setBitsAreBlack, bool reverse)
{
    if (picture.isNull()) return {};
    const QImage opaque = OnWhite(picture);
    if (opaque.isNull()) return {};
    QImage mono = OtsuMono(opaque);
    if (mono.isNull()) return mono;
    // OtsuMono sets the bits of dark pixels; the bits past the width are made white.
    const int width = mono.width();
    // With width 10, used is 2 bytes and inside is 0xFF << 6 = 0xC0. The last byte keeps its two
    // leftmost bits, and its six padding bits become white.
    const qsizetype used = (width + 7) / 8;
    const auto inside = static_cast<uchar>(width % 8 == 0 ? 0xFF : 0xFF << (8 - width % 8));
    // OtsuMono sets dark pixels to 1. That already matches the wanted bits when setBitsAreBlack is
    // set and reverse is not, or when neither is set and reverse is. The other two cases need the
    // used bytes inverted.
    const bool flip = setBitsAreBlack == reverse;
    const uchar white = setBitsAreBlack ? 0x00 : 0xFF;
    for (int y = 0; y < mono.height(); ++y) {
        uchar* row = mono.scanLine(y);
        if (flip)
            for (qsizetype i = 0; i < used; ++i) row[i] = static_cast<uchar>(~row[i]);
        // This runs after the inversion so the padding bits end up white rather than inverted.
        row[used - 1] = static_cast<uchar>((row[used - 1] & inside) | (white & ~inside));
        std::fill(row + used, row + mono.bytesPerLine(), white);
    }
    // With setBitsAreBlack off, index 0 is black and index 1 white, matching the bits.
    if (!setBitsAreBlack) mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    return mono;
}

QImage RotateBitmap(const QImage& picture, int32_t angle, Point* offset)
{
    if (picture.isNull()) return {};
    if (offset != nullptr) {
        // The offset uses the picture's original size, before any format conversion. For a 40 × 10
        // picture at 90 with offset (0,0), the corners map to x −10..0 and y 0..40, so the offset
        // becomes (−10, 0).
        const QRectF moved = TurnedBounds(Turn(angle), offset->x, offset->y, picture.width(), picture.height());
        *offset = Point{RoundToIntD(moved.left()), RoundToIntD(moved.top())};
    }
    const QImage opaque = OnWhite(picture);
    if (opaque.isNull()) return {};
    const int quarter = QuarterTurn(angle);
    // At 0 the opaque picture comes back untouched, and the offset keeps its value.
    if (quarter == 0) return opaque;
    // Any positive quarter is 90, 180 or 270; the −1 case takes the painted path.
    return quarter > 0 ? TurnedByQuarters(opaque, quarter) : TurnedFreely(opaque, angle);
}

QImage CutToLabel(const QImage& picture, Point& at, Size label)
{
    if (picture.isNull()) return picture;
    // left and top count the pixels that lie left of or above the origin.
    const int64_t left = std::max<int64_t>(0, -int64_t{at.x}), top = std::max<int64_t>(0, -int64_t{at.y});
    int64_t right = picture.width(), bottom = picture.height();
    // The right and bottom cut applies only when both label sides are positive.
    if (label.cx > 0 && label.cy > 0) {
        // Example: at=(−5,3), a 20 × 10 picture and a 12 × 100 label give left=5, top=0,
        // right=min(20,17)=17 and bottom=10. The copy is 12 × 10 from column 5, and at becomes
        // (0,3).
        right = std::min<int64_t>(right, int64_t{label.cx} - at.x);
        bottom = std::min<int64_t>(bottom, int64_t{label.cy} - at.y);
    }
    // When nothing is cut, at is left unchanged.
    if (left == 0 && top == 0 && right == picture.width() && bottom == picture.height()) return picture;
    if (left >= right || top >= bottom) return {};
    at = Point{std::max(at.x, 0), std::max(at.y, 0)};
    return picture.copy(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                        static_cast<int>(bottom - top));
}

Rect InkBounds(const QImage& picture)
{
    // With setBitsAreBlack, index 1 is a dark dot.
    const QImage mono = ToMonochrome(picture, true);
    Rect ink;
    for (int y = 0; y < mono.height(); ++y)
        for (int x = 0; x < mono.width(); ++x)
            if (mono.pixelIndex(x, y) == 1)
                ink = ink.IsEmpty() ? Rect{x, y, x + 1, y + 1}
                                    : Rect{std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                                           std::max(ink.bottom, y + 1)};
    return ink;
}

QImage TrimBitmapRight(const QImage& picture, bool backgroundIsBlack)
{
    if (picture.isNull()) return picture;
    const QRgb background = backgroundIsBlack ? kOpaqueBlack : kOpaqueWhite;
    // Other formats are converted so each pixel reads as a QRgb. The comparison is exact, so
    // near-background or part-transparent pixels count as content.
    const bool direct = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
    const QImage pixels = direct ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    int kept = 0;  // columns up to the rightmost one holding anything but background
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        // Each row scans only the columns right of the widest content found so far, and stops at
        // its first non-background pixel.
        for (int x = pixels.width() - 1; x >= kept; --x)
            if (row[x] != background) {
                kept = x + 1;
                break;
            }
    }
    // A kept value of 0 means every pixel is background.
    if (kept == 0 || kept == picture.width()) return picture;
    QImage trimmed = NewWorkingPicture(kept, picture.height());
    if (trimmed.isNull()) return {};
    // The refill matters for a black background, since the working picture starts white.
    trimmed.fill(background);
    QPainter painter(&trimmed);
    // The original picture is drawn, clipped to the kept columns, rather than its converted copy.
    painter.drawImage(0, 0, picture, 0, 0, kept, picture.height());
    return trimmed;
}

QImage ResizeBitmap(const QImage& picture, int32_t width, int32_t height)
{
    if (picture.isNull() || width < 1 || height < 1) return {};
    if (picture.width() == width && picture.height() == height) return picture;
    QImage resized = NewWorkingPicture(width, height);
    if (resized.isNull()) return {};
    QPainter painter(&resized);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Smooth scaling filters the pixels, so a stretched black-and-white picture gains grey edges
    // that the later Otsu packing settles.
    painter.drawImage(QRectF(0, 0, width, height), picture);
    return resized;
}

}  // namespace morvak
