/*
 * Draws print records onto bitmaps and printer pages. Each entry point checks the context's
 * elements and parses the records text. The sheet is then laid out by PlaceLabels and drawn by
 * DrawLabels, where DrawLabel whitens a label bitmap and has the context draw one record on it.
 * Most failures set the context's result through Fail; a record the context refuses returns the
 * code the context already holds. RenderToPrinterDc then turns or scales the finished sheet onto
 * the page through PaintPrinterSheet.
 */
#include "printing/engine/LabelRendering.h"

#include <algorithm>
#include <vector>

#include "foundation/JsonParse.h"
#include "platform/BitmapRaster.h"
#include "platform/GdiGraphics.h"
#include "printing/engine/BaseEncoder.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/SheetLayout.h"
#include "printing/engine/VRLContext.h"

namespace morvak {

namespace {

int32_t Fail(VRLContext& context, int32_t code, const char* message)
{
    return context.SetResult(code, QString::fromUtf8(message));
}

// The records text as JSON; an empty text is null.
bool ParseRecords(std::string_view records, Json::Value& data)
{
    // An empty text succeeds and leaves data null, and the callers judge that later; only a
    // non-empty text is parsed.
    return records.empty() || ParseJson(records, data);
}

// The failure of records that do not fit the paper (PlaceLabels): −4 for a sheet, −5 for a label.
int32_t RefuseRecords(VRLContext& context)
{
    const KPaper& paper = context.Paper();
    // Paper with more than one column or row counts as a sheet and takes an object or an array of
    // objects; a single label takes only an object.
    return paper.columns > 1 || paper.rows > 1 ? Fail(context, kPageNotSheetData, "打印数据必须的JSON对象或JSON对象数组")
                                               : Fail(context, kPageNotLabelData, "打印数据必须的JSON对象");
}

// An opaque white bitmap, or a transparent one, within the working-picture limits.
QImage NewBitmap(int64_t width, int64_t height, bool transparent)
{
    if (!transparent) return NewWorkingPicture(width, height);
    // Only the transparent bitmap checks the limits here; CreateBitmap may still give a null
    // image, so the fill is guarded.
    if (!FitsPictureLimits(width, height)) return {};
    QImage bitmap = CreateBitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    if (!bitmap.isNull()) bitmap.fill(Qt::transparent);
    return bitmap;
}

struct SheetStyle {
    bool monochrome = false;
    bool transparent = false;
    bool drawBackground = false;
    bool drawBorder = false;
    bool useDefaults = false;
};

// Whether out is a picture of that size and format that shares its pixels with no other.
bool CanDrawOver(const QImage& out, const Size& size, bool transparent)
{
    const QImage::Format format = transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    // isDetached ensures that filling out in place cannot change pixels a copy elsewhere still
    // shares.
    return out.isDetached() && out.format() == format && out.width() == size.cx && out.height() == size.cy;
}

// One label drawn without antialiasing on target, filled white first; false when a code of the
// record cannot be drawn (the context's result says why).
bool DrawLabel(VRLContext& context, const Json::Value& record, const SheetStyle& style, QImage& target)
{
    const KPaper& paper = context.Paper();
    // The same label bitmap is reused for every place in DrawLabels, so without this fill one
    // label's pixels would show through the next.
    target.fill(Qt::white);
    QPainter painter(&target);
    SetRenderQuality(painter, RenderQuality::Print);
    if (style.drawBackground) paper.DrawBackground(style.monochrome, style.transparent, painter);
    if (!context.DrawRecord(style.useDefaults, record, painter, style.monochrome)) return false;
    // The border is drawn after the record so that it lies over the elements; a refused record
    // gets no border.
    if (style.drawBorder) paper.DrawBorder(painter);
    return true;
}

enum class Drawn { Done, NoBitmap, Refused };

// Each label drawn on a label bitmap and copied onto the sheet at its place; a single label that is
// the whole sheet is drawn on the sheet itself.
Drawn DrawLabels(VRLContext& context, const std::vector<LabelPlace>& places, const SheetStyle& style, QImage& sheet)
{
    const KPaper& paper = context.Paper();
    // The shortcut needs one place at 0,0 and a sheet exactly the label's size, so no copy is
    // needed; any other layout draws on a separate label bitmap and copies it.
    if (places.size() == 1 && places.front().origin == Point{0, 0} && sheet.width() == paper.dots.width &&
        sheet.height() == paper.dots.height)
        return DrawLabel(context, *places.front().record, style, sheet) ? Drawn::Done : Drawn::Refused;
    QImage label = NewBitmap(paper.dots.width, paper.dots.height, style.transparent);
    if (label.isNull()) return Drawn::NoBitmap;
    QPainter onSheet(&sheet);
    // Source mode copies the label's pixels as they are, transparent ones included, instead of
    // blending them over what the sheet holds.
    onSheet.setCompositionMode(QPainter::CompositionMode_Source);
    for (const LabelPlace& place : places) {
        // A refusal stops at that label; labels already copied stay on the sheet.
        if (!DrawLabel(context, *place.record, style, label)) return Drawn::Refused;
        onSheet.drawImage(place.origin.x, place.origin.y, label);
    }
    return Drawn::Done;
}

// The sheet of a printer page for parsed records: 0 with sheet set, else the failure's code.
int32_t DrawPrinterSheet(VRLContext& context, bool useDefaults, const Json::Value& data, bool monochrome, QImage& sheet)
{
    const Size size = SheetSize(context.Paper());
    // The sheet is allocated before the records are placed, so a sheet too large fails as
    // kPageNoBitmap even for records that would be refused.
    QImage drawn = NewBitmap(size.cx, size.cy, false);
    if (drawn.isNull()) return Fail(context, kPageNoBitmap, "创建位图失败");
    std::vector<LabelPlace> places;
    if (!PlaceLabels(context.Paper(), data, places)) return RefuseRecords(context);
    // Printer sheets are opaque, with no background and no border.
    switch (DrawLabels(context, places, SheetStyle{monochrome, false, false, false, useDefaults}, drawn)) {
    case Drawn::NoBitmap: return Fail(context, kPageNoBitmap, "创建位图失败");
    case Drawn::Refused: return context.ResultCode();
    case Drawn::Done: break;
    }
    // sheet is replaced only on success; on any failure the caller's image is left as it was.
    sheet = std::move(drawn);
    return 0;
}

// The sheet on the page in device pixels: turned so that it starts at the page's corner, or
// scaled to fit the page and centred on it.
void PaintSheet(QPainter& page, const QImage& sheet, int32_t rotation, bool fitToPage)
{
    const double w = sheet.width(), h = sheet.height();
    const bool sideways = rotation == 90 || rotation == 270;
    const double across = sideways ? h : w, down = sideways ? w : h;
    QTransform place;
    if (fitToPage) {
        const double pageWidth = page.device()->width(), pageHeight = page.device()->height();
        // Example: a 400×200 sheet on an 800×800 page scales by min(2, 4) = 2 and is offset by (0,
        // 200) to centre it.
        const double scale = std::min(pageWidth / across, pageHeight / down);
        place.translate((pageWidth - scale * across) / 2, (pageHeight - scale * down) / 2);
        place.scale(scale, scale);
    }
    // rotate(90) maps (x, y) to (−y, x), putting the sheet at x from −h to 0; the translation,
    // applied after the turn, moves it back to start at 0. The 180 and 270 cases work the same
    // way.
    if (rotation == 90) place.translate(h, 0);
    if (rotation == 180) place.translate(w, h);
    if (rotation == 270) place.translate(0, w);
    place.rotate(rotation);
    // save and restore hand the page back with its own transform and hints for whatever is drawn
    // after.
    page.save();
    // With smoothing off, scaled dots are repeated rather than blended.
    page.setRenderHint(QPainter::SmoothPixmapTransform, false);
    page.setWorldTransform(place);
    page.drawImage(0, 0, sheet);
    page.restore();
}

}  // namespace

int32_t RenderToPrinterDc(VRLContext& context, bool useDefaults, std::string_view records, QPainter& page,
                          bool fitToPage, bool monochrome)
{
    if (context.Elements().empty()) return Fail(context, kPageNoElements, "没有打印元素");
    Json::Value data;
    if (!ParseRecords(records, data)) return Fail(context, kPageBadJson, "JSON格式不正确");
    if (!page.isActive() || page.device() == nullptr) return Fail(context, kPageNotPainting, "打印页无法绘制");
    QImage sheet;
    const int32_t drawn = DrawPrinterSheet(context, useDefaults, data, monochrome, sheet);
    // The page is checked here before any drawing and again in PaintPrinterSheet, which can also
    // be called on its own.
    return drawn != 0 ? drawn : PaintPrinterSheet(context, sheet, page, fitToPage);
}

int32_t RenderPrinterSheet(VRLContext& context, bool useDefaults, std::string_view records, bool monochrome,
                           QImage& sheet)
{
    if (context.Elements().empty()) return Fail(context, kPageNoElements, "没有打印元素");
    Json::Value data;
    if (!ParseRecords(records, data)) return Fail(context, kPageBadJson, "JSON格式不正确");
    return DrawPrinterSheet(context, useDefaults, data, monochrome, sheet);
}

int32_t PaintPrinterSheet(VRLContext& context, const QImage& sheet, QPainter& page, bool fitToPage)
{
    if (!page.isActive() || page.device() == nullptr) return Fail(context, kPageNotPainting, "打印页无法绘制");
    PaintSheet(page, sheet, BaseEncoder::RotationOf(context.Paper().rotation), fitToPage);
    // Success also sets the context's result to code 0 with an empty message.
    return context.SetResult(0, QString());
}

int32_t RenderLabelBitmap(VRLContext& context, bool useDefaults, std::string_view records, QImage& out)
{
    const KPaper& paper = context.Paper();
    // Unlike the sheet paths, this one allocates before parsing and has no element check.
    QImage bitmap = NewWorkingPicture(paper.dots.width, paper.dots.height);
    if (bitmap.isNull()) return Fail(context, kLabelNoBitmap, "创建位图失败");
    Json::Value data;
    if (!ParseRecords(records, data)) return Fail(context, kLabelBadJson, "JSON格式不正确");
    // Null (an empty text) passes this check, but it counts as empty below and fails as
    // kLabelNoRecord, as does an empty array.
    if (!data.isObject() && !data.isNull() && !data.isArray())
        return Fail(context, kLabelNotRecords, "打印数据必须的JSON对象或JSON对象数组");
    if (!data.isObject() && data.empty()) return Fail(context, kLabelNoRecord, "打印数据不能为空");
    // Only the first record of an array is drawn; the rest are ignored.
    const Json::Value& record = data.isObject() ? data : data[0];
    QPainter painter(&bitmap);
    // Designer quality here, where the sheet and printer paths use Print.
    SetRenderQuality(painter, RenderQuality::Designer);
    paper.DrawBackground(false, false, painter);
    if (!context.DrawRecord(useDefaults, record, painter, false)) return context.ResultCode();
    // Ending the painter releases the bitmap before it is moved into out.
    painter.end();
    out = std::move(bitmap);
    return 0;
}

int32_t RenderSheetBitmap(VRLContext& context, bool monochrome, bool transparent, bool drawBackground,
                          bool drawBorder, bool useDefaults, std::string_view records, QImage& out)
{
    if (context.Elements().empty()) return Fail(context, kSheetNoElements, "没有打印元素");
    Json::Value data;
    if (!ParseRecords(records, data)) return Fail(context, kSheetBadJson, "JSON格式不正确");
    const Size size = SheetSize(context.Paper());
    const bool drawOver = CanDrawOver(out, size, transparent);
    // Reusing out saves an allocation; it is cleared below to transparent or white to match a new
    // bitmap.
    QImage sheet = drawOver ? std::move(out) : NewBitmap(size.cx, size.cy, transparent);
    if (sheet.isNull()) return Fail(context, kSheetNoBitmap, "创建位图失败");
    if (drawOver) sheet.fill(transparent ? QColor(Qt::transparent) : QColor(Qt::white));
    std::vector<LabelPlace> places;
    // A failure hands back the pixels taken from out.
    const auto refuse = [&](int32_t code) {
        if (drawOver) out = std::move(sheet);
        return code;
    };
    if (!PlaceLabels(context.Paper(), data, places)) return refuse(RefuseRecords(context));
    switch (DrawLabels(context, places, SheetStyle{monochrome, transparent, drawBackground, drawBorder, useDefaults},
                       sheet)) {
    case Drawn::NoBitmap: return refuse(Fail(context, kSheetNoBitmap, "创建位图失败"));
    case Drawn::Refused: return refuse(context.ResultCode());
    case Drawn::Done: break;
    }
    out = std::move(sheet);
    return 0;
}

}  // namespace morvak
