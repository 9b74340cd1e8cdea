// The label rendered at the printer's resolution into PNG bytes: one label, or a sheet of labels
// with its margins and gaps, transparent white wherever no label is.

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/BitmapCodec.h"
#include "platform/BitmapRaster.h"
#include "platform/GdiGraphics.h"
#include "platform/Rounding.h"
#include "ui/PaperPicture.h"
#include "ui/UIBaseCanvas.h"

namespace morvak {
namespace {

// Alpha 0 makes every pixel where no label is drawn transparent in the PNG.
constexpr QRgb kTransparentWhite = 0x00FFFFFF;

// A sheet of rows × columns labels, each one at its place.
QImage Sheet(const QImage& label, int64_t width, int64_t height, int32_t rows, int32_t columns, int32_t left,
             int32_t top, int32_t columnGap, int32_t rowGap)
{
    QImage sheet = CreateBitmap(width, height, QImage::Format_ARGB32);
    if (sheet.isNull()) return sheet;
    sheet.fill(kTransparentWhite);
    QPainter painter(&sheet);
    // Source composition copies the label's pixels as they are, so its transparent corners replace
    // the sheet's pixels instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            painter.drawImage(QPoint(left + c * (label.width() + columnGap), top + r * (label.height() + rowGap)),
                              label);
    return sheet;
}

}  // namespace

bool UIBaseCanvas::RenderToPng(std::vector<uint8_t>& out)
{
    const int32_t dpi = paper.dpi;
    // A dpi below 1 would give no pixel size, so rendering fails up front.
    if (dpi < 1) return false;
    // Design units become printer pixels as size × dpi / kDesignPerInch.
    const int32_t w = MulDiv(paper.width, dpi, kDesignPerInch);
    const int32_t h = MulDiv(paper.height, dpi, kDesignPerInch);
    QImage label = CreateBitmap(w, h, QImage::Format_ARGB32);
    if (label.isNull()) return false;
    label.fill(kTransparentWhite);
    {
        QPainter g(&label);
        SetRenderQuality(g, RenderQuality::Designer);
        // With a radius of at least 1, background and objects are clipped to the rounded outline;
        // clipping is switched off again before the outline is stroked.
        const bool rounded = paper.cornerRadius >= 1;
        const QPainterPath outline = PaperOutline(w, h, rounded ? MulDiv(paper.cornerRadius, dpi, kDesignPerInch) : 0,
                                                  QRectF(0, 0, w - 1, h - 1));
        if (rounded) g.setClipPath(outline);
        DrawPaperBackground(g, paper, w, h);
        const float scale = static_cast<float>(dpi) / kDesignPerInch;
        // Objects are drawn neither selected nor hovered, at dpi / kDesignPerInch pixels per
        // design unit.
        for (const auto& [id, object] : elements) object->Draw(g, false, false, scale);
        g.setClipping(false);
        StrokePaperOutline(g, outline);
    }
    // The encoder is checked before any sheet is built.
    if (!HasImageEncoder(QStringLiteral("image/png"))) return false;

    // Margins and gaps in pixels; MulDiv gives -1 when one does not fit.
    const auto pixels = [dpi](int32_t v, int32_t least) { return v >= least ? MulDiv(v, dpi, kDesignPerInch) : 0; };
    const int32_t left = pixels(paper.leftMargin, 1);
    const int32_t top = pixels(paper.topMargin, 1);
    const int32_t right = pixels(paper.rightMargin, 1);
    const int32_t bottom = pixels(paper.bottomMargin, 1);
    const int32_t columnGap = pixels(paper.columnGap, 1);
    const int32_t rowGap = pixels(paper.rowGap, 1);
    if (left < 0 || top < 0 || right < 0 || bottom < 0 || columnGap < 0 || rowGap < 0) return false;
    // Row and column counts below 1 are treated as 1.
    const int32_t rows = std::max(1, paper.rows);
    const int32_t columns = std::max(1, paper.columns);

    QImage picture;
    if (rows > 1 || columns > 1) {
        // Three columns of width 100 with gap 5 and margins of 10 on both sides give 2 × 5 + 10 +
        // 300 + 10 = 330 pixels.
        const int64_t width = int64_t{columns - 1} * columnGap + left + int64_t{columns} * w + right;
        const int64_t height = int64_t{rows} * h + int64_t{rows - 1} * rowGap + top + bottom;
        picture = Sheet(label, width, height, rows, columns, left, top, columnGap, rowGap);
    } else if (paper.leftMargin < 1 && paper.topMargin < 1 && paper.rightMargin < 1 && paper.bottomMargin < 1) {
        picture = std::move(label);
    } else {
        picture = Sheet(label, int64_t{left} + w + right, int64_t{top} + h + bottom, 1, 1, left, top, 0, 0);
    }
    std::vector<uint8_t> bytes;
    if (picture.isNull() || !EncodePng(picture, bytes)) return false;
    // `out` is replaced only on success and is left untouched on every failure path.
    out = std::move(bytes);
    return true;
}

QString UIBaseCanvas::PrintRefusal() const
{
    // Returns the refusal of the first printable element, in element order, that reports one, or
    // an empty string when none does.
    for (const auto& [id, object] : elements) {
        if (!object->printable) continue;
        QString refusal = object->Refusal();
        if (!refusal.isEmpty()) return refusal;
    }
    return {};
}

}  // namespace morvak
