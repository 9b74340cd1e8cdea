// The print list's painting: the scroll bar, each item as its sheet filled with the item's data,
// and its texts.

#include <QFontMetrics>
#include <QPainterPath>
#include <algorithm>
#include <string>

#include "foundation/PrintDataMembers.h"
#include "foundation/ValueFormat.h"
#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DGrid.h"
#include "model/design/DImage.h"
#include "model/design/DLabel.h"
#include "platform/GdiGraphics.h"
#include "platform/LogFont.h"
#include "platform/Rounding.h"
#include "platform/ShapeOutline.h"
#include "printing/jobs/PrintRecords.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "ui/BitmapResource.h"
#include "ui/PaperPicture.h"

namespace morvak {

namespace {

// Colours of the list background, of the sheet behind its labels, and of the halos for the failed,
// printed and unknown statuses.
const QColor kListColor(82, 86, 89);
const QColor kEmptyCell(192, 192, 192);
const QColor kFailedOutline(255, 0, 0);
const QColor kPrintedOutline(0, 128, 0);
const QColor kUnknownOutline(230, 130, 0);
// Grid rectangles passed with the track, thumb and shadow pictures to DrawBitmapResourceNineGrid.
const Rect kTrackGrid{2, 2, 15, 2};
const Rect kThumbGrid{0, 4, 17, 30};
const Rect kShadowGrid{6, 4, 51, 48};
constexpr int32_t kSheetLeft = 5;  // the sheet's place in its item
constexpr int32_t kSheetTop = 3;
constexpr int32_t kTextMargin = 20;  // texts from the sheet's edges
constexpr int32_t kBandPad = 4;      // above and below the status line in its band

// Shifts a rectangle given in the control's own coordinates by the origin the painter was given.
Rect Moved(const Rect& r, Point by)
{
    return Rect{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

// Kinds that leave the sheet when their printable flag is clear; the others always show.
bool HasPrintableFlag(ElementType type)
{
    switch (type) {
        case ElementType::Image:
        case ElementType::SingleLineText:
        case ElementType::MultiLineText:
        case ElementType::Barcode2D:
        case ElementType::Barcode:
        case ElementType::Grid: return true;
        default: return false;
    }
}

// Copies and serial copies are numbers for the print path: a format never applies to them here.
bool IsCountField(const QString& field)
{
    // Compared against both member names, read as UTF-8.
    return field == QString::fromUtf8(kCopiesMember) || field == QString::fromUtf8(kSerialCopiesMember);
}

// What a bound text or code shows for the record: the format applied to it, or the field's text (the
// element's own text for a missing field when useDefault is set). False when the element is left out:
// the format failed, the field is missing, or the text is empty.
bool CellText(const QString& field, uint8_t formatType, const QString& format, bool humanReadable, bool gsData,
              const Json::Value& record, bool useDefault, const QString& ownText, QString& text)
{
    // A format takes precedence over the raw field, except on the two count fields.
    if (!format.isEmpty() && !IsCountField(field)) {
        // ApplyFormat builds the text from the record itself; when it fails, the element is left
        // out.
        if (!ApplyFormat(humanReadable, gsData, static_cast<FormatType>(formatType), format, field, record, text))
            return false;
    } else if (!JsonMemberWideTextByWideName(record, field, text)) {
        if (!useDefault) return false;
        // Example: with useDefault set and the record lacking "name", a text bound to "name" shows
        // its own raw content; without useDefault it is not drawn.
        text = ownText;
    }
    // An empty result, whether it comes from the field, the format or the element's own text, also
    // leaves the element out.
    return !text.isEmpty();
}

// A grid's rows for the record: the field's array (or null), else no rows.
Json::Value GridRows(const Json::Value& record, const QString& field)
{
    // An unbound grid or a record that is not an object yields an empty array, so the grid draws
    // no rows.
    if (field.isEmpty() || !record.isObject()) return Json::Value(Json::arrayValue);
    const std::string name = field.toStdString();
    // find with begin and end pointers looks the member up without adding it.
    const Json::Value* member = record.find(name.data(), name.data() + name.size());
    // Only an array or null member passes through; a string or number becomes no rows.
    if (!member || !(member->isArray() || member->isNull())) return Json::Value(Json::arrayValue);
    return *member;
}

// The clip of a label picture w × h: inset at the right and bottom, with rounded corners of the
// given radius in pixels.
QPainterPath LabelClip(int32_t w, int32_t h, int32_t inset, int32_t radius)
{
    // Without a radius the clip is a plain rectangle, shortened by inset at the right and bottom.
    if (radius < 1) {
        QPainterPath path;
        path.addRect(0, 0, w - inset, h - inset);
        return path;
    }
    // The outline is given twice the radius, worked out in 64 bits and capped to int32_t, so a
    // radius of 6 gives 12.
    return RoundedRectOutline(0, 0, w - inset, h - inset, static_cast<int32_t>(std::min<int64_t>(2 * int64_t{radius}, INT32_MAX)));
}

int32_t Truncated(double v)
{
    // Clamped to [0, INT32_MAX] before the cast, and any fraction is dropped: 12.9 gives 12 and a
    // negative value gives 0.
    return static_cast<int32_t>(std::clamp(v, 0.0, 2147483647.0));
}

struct StatusLine {
    QString text;
    QColor outline;
};

// What an item's status shows and its halo colour; no text for a new item.
StatusLine StatusLineOf(const PrintListItem& item)
{
    // Printing and printed have fixed texts, failed and unknown show the item's own text, and any
    // other status gives an empty line, which draws nothing and takes no band.
    switch (item.status) {
        case PrintListItem::kFailed: return {item.statusText, kFailedOutline};
        case PrintListItem::kPrinting: return {QStringLiteral("正在打印...！"), Qt::black};
        case PrintListItem::kPrinted: return {QStringLiteral("打印成功！"), kPrintedOutline};
        case PrintListItem::kUnknown: return {item.statusText, kUnknownOutline};
        default: return {};
    }
}

}  // namespace

void UIBasePrint::DrawContent(QPainter& dc, const Rect& rect)
{
    // The top-left corner of rect is where the control sits in dc; every geometry rectangle is
    // local and is moved by this corner.
    const Point origin{rect.left, rect.top};
    dc.fillRect(ToQRect(Rect{rect.left, rect.top, rect.left + width, rect.top + height}), kListColor);
    DrawScrollBar(dc, origin);
    const Rect list = Moved(geometry_.listRect, origin);
    // The list area is clipped, so items partly out of view are cut off at its edges.
    if (!list.IsEmpty()) {
        dc.save();
        dc.setClipRect(ToQRect(list), Qt::IntersectClip);
        // After the translation, item rectangles are drawn in local coordinates.
        dc.translate(origin.x, origin.y);
        dc.setPen(QPen(Qt::black, 1));
        const int last = LastVisibleItem();
        // A first index of -1 (no item) ends the loop at once.
        for (int index = FirstVisibleItem(); index >= 0 && index <= last; ++index)
            PaintRecord(dc, geometry_.ItemRect(index), index);
        dc.restore();
    }
    // The toggle is drawn last, over the items, with the picture of the current mode.
    StretchBitmapResource(dc, Moved(geometry_.toggleRect, origin),
                          geometry_.fitMode ? kFitModeToggle : kWidthModeToggle);
}

void UIBasePrint::DrawScrollBar(QPainter& dc, Point origin)
{
    DrawBitmapResourceNineGrid(dc, Moved(geometry_.trackRect, origin), kTrackGrid, kTrack);
    StretchBitmapResource(dc, Moved(geometry_.upArrowRect, origin), UpArrowBitmap());
    StretchBitmapResource(dc, Moved(geometry_.downArrowRect, origin), DownArrowBitmap());
    // The thumb is drawn only when the geometry has one, with the dragged picture while mouseState
    // shows a drag.
    if (geometry_.HasThumb())
        DrawBitmapResourceNineGrid(dc, Moved(geometry_.thumbRect, origin), kThumbGrid,
                                   mouseState == kMouseDragsThumb ? kThumbDragged : kThumb);
}

void UIBasePrint::PaintRecord(QPainter& dc, const Rect& rect, int index)
{
    if (!HasItem(index)) return;
    const PrintListItem item = Item(index);
    const PrintListGeometry::Content content = ListContent();
    // A sheet without width or height cannot be scaled, so nothing is drawn, not even the shadow.
    if (content.sheetWidth <= 0 || content.sheetHeight <= 0) return;
    DrawBitmapResourceNineGrid(dc, rect, kShadowGrid, kItemShadow);
    // The area for the sheet is the item rectangle less the geometry's paddings.
    const int32_t aw = rect.Width() - geometry_.itemPadX;
    const int32_t ah = rect.Height() - geometry_.itemPadY;
    if (aw <= 0 || ah <= 0) return;
    // A status line has a band of its own above the label picture, so that it covers none of the label.
    const int32_t band =
        StatusLineOf(item).text.isEmpty() ? 0 : QFontMetrics(LogFontToQFont(font)).height() + 2 * kBandPad;
    // One scale for both axes, the smaller of the two ratios, so the whole sheet fits: aw 300 and
    // ah 200 with no band, for a 600 × 200 sheet, gives min(0.5, 1.0) = 0.5.
    const double scale = std::min(static_cast<double>(aw) / static_cast<double>(content.sheetWidth),
                                  static_cast<double>(std::max(ah - band, 0)) /
                                      static_cast<double>(content.sheetHeight));
    // The sheet is centred horizontally only when there is a band; without one it stays at the
    // left edge.
    const int32_t indent = band > 0 ? (aw - Truncated(static_cast<double>(content.sheetWidth) * scale)) / 2 : 0;
    // The sheet rectangle is the whole available area, not the scaled sheet, so the grey fill
    // covers all of it.
    const Rect sheet{rect.left + kSheetLeft, rect.top + kSheetTop, rect.left + kSheetLeft + aw,
                     rect.top + kSheetTop + ah};

    dc.save();
    dc.setClipRect(ToQRect(sheet), Qt::IntersectClip);
    // Grey shows wherever no label is painted, such as cells with no data row.
    dc.fillRect(ToQRect(sheet), kEmptyCell);
    PaintCells(dc, item.value, index, Point{sheet.left + indent, sheet.top + band}, scale);
    // The texts are drawn after the cells, on top of the labels, inside the same clip.
    DrawItemTexts(dc, item, index, sheet, band);
    dc.restore();

    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setBrush(Qt::NoBrush);
    // The frame lies one pixel outside the sheet and is drawn after the clip is restored, so the
    // clip does not cut it off.
    dc.drawRect(QRect(sheet.left - 1, sheet.top - 1, aw + 1, ah + 1));
    dc.restore();
}

void UIBasePrint::PaintCells(QPainter& dc, const Json::Value& item, int index, Point origin, double scale)
{
    // Label size in pixels from the paper's label size and the scale; at scales so small that the
    // size is zero, no cell is painted.
    const Size label{Truncated(paper_.width * scale), Truncated(paper_.height * scale)};
    if (label.cx <= 0 || label.cy <= 0) return;
    const int64_t columns = std::max(paper_.columns, 1);
    const int64_t cells = columns * std::max(paper_.rows, 1);
    // Only as many cells as the item has data rows, capped at the sheet's cells: 5 rows on a 2 × 2
    // sheet paint 4 labels.
    const int64_t rows = std::min<int64_t>(DataRowCount(item), cells);
    // One clip serves every cell; the corner radius is scaled and rounded, and a radius under 1
    // means square corners.
    const QPainterPath clip = LabelClip(label.cx, label.cy, geometry_.labelInset,
                                        paper_.cornerRadius < 1 ? 0 : RoundToIntD(paper_.cornerRadius * scale));
    for (int64_t row = 0; row < rows; ++row) {
        const int64_t column = row % columns;
        const int64_t line = row / columns;
        // Each position is worked out in label units (label sizes and gaps plus the margin) in 64
        // bits, then scaled and rounded once, so each cell's offset is computed afresh.
        const int32_t x = RoundToIntD(static_cast<double>((int64_t{paper_.width} + paper_.columnGap) * column +
                                                          paper_.leftMargin) * scale);
        const int32_t y = RoundToIntD(static_cast<double>((int64_t{paper_.height} + paper_.rowGap) * line +
                                                          paper_.topMargin) * scale);
        dc.save();
        dc.translate(origin.x + x, origin.y + y);
        SetRenderQuality(dc, RenderQuality::Designer);
        // The clip path is in the translated coordinates, so it covers exactly this cell's label.
        dc.setClipPath(clip, Qt::IntersectClip);
        PaintLabel(dc, item, index, static_cast<int32_t>(row), label, static_cast<float>(scale));
        dc.restore();
    }
}

void UIBasePrint::PaintLabel(QPainter& g, const Json::Value& item, int index, int32_t row, Size size, float scale)
{
    // The background is drawn for every row, even a row with no record.
    DrawPaperBackground(g, paper_, size.cx, size.cy);

    // Null when the row has no record: images still draw, but every other element is skipped.
    const Json::Value* record = RowRecord(item, row);
    for (const auto& [id, element] : elements_) {
        DElement& e = *element;
        // Non-printable elements are hidden, but only for the kinds that carry the flag.
        if (!e.printable && HasPrintableFlag(e.type)) continue;
        if (e.type == ElementType::Image) {
            auto& image = static_cast<DImage&>(e);
            const Picture* own = image.picture;
            // A bound image shows the row's decoded picture from the cache, looked up by item, row
            // and field; when the cache has none, the element's own picture is drawn.
            if (!image.dataSource.isEmpty()) {
                std::string base64;
                RowMemberText(item, row, image.dataSource, base64);
                if (const Picture* bound = pictureCache_.Find(index, row, image.dataSource, base64))
                    image.picture = bound;
            }
            image.Draw(g, false, false, scale);
            // The own picture is put back after drawing, because the same elements are used for
            // every item and row.
            image.picture = own;
            continue;
        }
        // FillElement changes the element itself, so after painting it keeps the last record's
        // data.
        if (record && FillElement(e, record)) e.Draw(g, false, false, scale);
    }
}

bool UIBasePrint::FillElement(DElement& element, const Json::Value* record)
{
    switch (element.type) {
        case ElementType::SingleLineText:
        case ElementType::MultiLineText: {
            auto& text = static_cast<DLabel&>(element);
            // An unbound text draws its own content.
            if (text.dataSource.isEmpty()) return true;
            QString shown;
            // Texts are formatted with the human-readable and GS flags set, 1-D barcodes with both
            // clear, and 2-D codes with only the GS flag.
            if (!CellText(text.dataSource, text.formatType, text.format, true, true, *record, defaultValueMode,
                          text.rawContent, shown))
                return false;
            text.SetText(shown);
            return true;
        }
        case ElementType::Barcode: {
            auto& code = static_cast<DBarcode&>(element);
            if (code.dataSource.isEmpty()) return true;
            QString shown;
            if (!CellText(code.dataSource, code.formatType, code.format, false, false, *record, defaultValueMode,
                          code.rawContent, shown))
                return false;
            code.ShowContent(shown);  // refused content shows its outline
            return true;
        }
        case ElementType::Barcode2D: {
            auto& code = static_cast<DBarcode2D&>(element);
            if (code.dataSource.isEmpty()) return true;
            QString shown;
            if (!CellText(code.dataSource, code.formatType, code.format, false, true, *record, defaultValueMode,
                          code.rawContent, shown))
                return false;
            code.SetText(shown);  // refused content shows its outline
            return true;
        }
        case ElementType::Grid: {
            auto& grid = static_cast<DGrid&>(element);
            // A grid is always drawn, with the record's rows or with none.
            grid.rows = GridRows(*record, grid.dataSource);
            return true;
        }
        default: return true;
    }
}

void UIBasePrint::DrawItemTexts(QPainter& dc, const PrintListItem& item, int index, const Rect& sheet, int32_t band)
{
    const QFontMetrics metrics(LogFontToQFont(font));
    // The copies shown are the item's copies times copiesFactor, worked out in 64 bits: 3 copies
    // with a factor of 2 shows 6.
    const QString copies = QString::number(int64_t{ItemCopies(item.value)} * copiesFactor);
    const int32_t copiesWidth = metrics.horizontalAdvance(copies);
    // Starts at the sheet's bottom-right corner, kTextMargin inside it.
    Point corner{sheet.right - kTextMargin - copiesWidth, sheet.bottom - kTextMargin - metrics.height()};
    // The fit-mode toggle floats over the list: the count moves to its left rather than under it.
    const QRect halo = QRect(corner.x, corner.y, copiesWidth, metrics.height()).adjusted(-1, -1, 1, 1);
    // The halo rectangle is one pixel larger on every side, matching the outline DrawHaloText
    // draws; on overlap, the count moves kBandPad to the left of the toggle.
    if (halo.intersects(ToQRect(geometry_.toggleRect))) corner.x = geometry_.toggleRect.left - kBandPad - copiesWidth;
    DrawHaloText(dc, copies, corner, Qt::black);
    const QString number = QStringLiteral("%1 / %2").arg(index + 1).arg(ItemCount());
    // With a band, the number and status sit kBandPad below the sheet's top, inside the band;
    // without one, they sit kTextMargin down, over the labels.
    const int32_t top = sheet.top + (band > 0 ? kBandPad : kTextMargin);
    DrawHaloText(dc, number, Point{sheet.right - kTextMargin - metrics.horizontalAdvance(number), top}, Qt::black);
    const StatusLine status = StatusLineOf(item);
    // An empty status text draws nothing.
    DrawHaloText(dc, status.text, Point{sheet.left + kTextMargin, top}, status.outline);
}

void UIBasePrint::DrawHaloText(QPainter& dc, const QString& text, Point point, const QColor& outline)
{
    if (text.isEmpty()) return;
    dc.save();
    const QFont qfont = LogFontToQFont(font);
    dc.setFont(qfont);
    // drawText takes a baseline point, so adding the ascent turns the given top-left corner into
    // the baseline.
    const int32_t baseline = point.y + QFontMetrics(qfont).ascent();
    dc.setPen(outline);
    // Eight offsets around the text, skipping the centre, build the outline before the white text
    // is drawn over it.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) dc.drawText(QPoint(point.x + dx, baseline + dy), text);
    dc.setPen(Qt::white);
    dc.drawText(QPoint(point.x, baseline), text);
    dc.restore();
}

}  // namespace morvak
