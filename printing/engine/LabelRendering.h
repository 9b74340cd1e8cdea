#pragma once
// The print context's labels drawn rather than encoded: onto a page of a paged device (printers
// driven by their own driver, PDF), into one label bitmap (the ESC/POS raster path), and into a
// bitmap of a whole sheet (image files and PDF pages). Sizes are dots at the dpi the label was
// loaded at; one bitmap pixel is one dot. Records texts are UTF-8 JSON as for EncodeJob (empty
// stands for null). Each operation keeps its failure code and message in the context. QImage and
// QPainter only: these run on the print thread.

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <string_view>

namespace morvak {

class VRLContext;

// Every operation: VRLContext::kCodeRefused (-7) when a code of the records cannot be drawn, with
// its message (VRLContext.h); nothing is then handed out.
// RenderToPrinterDc
constexpr int32_t kPageNoElements = -1;     // "没有打印元素"
constexpr int32_t kPageNoBitmap = -2;       // "创建位图失败" (the sheet is too large)
constexpr int32_t kPageBadJson = -3;        // "JSON格式不正确"
constexpr int32_t kPageNotSheetData = -4;   // "打印数据必须的JSON对象或JSON对象数组"
constexpr int32_t kPageNotLabelData = -5;   // "打印数据必须的JSON对象"
constexpr int32_t kPageNotPainting = -6;    // "打印页无法绘制" (the painter is not active)
// RenderLabelBitmap
constexpr int32_t kLabelBadJson = -2;       // "JSON格式不正确"
constexpr int32_t kLabelNoRecord = -3;      // "打印数据不能为空"
constexpr int32_t kLabelNotRecords = -4;    // "打印数据必须的JSON对象或JSON对象数组"
constexpr int32_t kLabelNoBitmap = -5;      // "创建位图失败" (the label is too large)
// RenderSheetBitmap
constexpr int32_t kSheetNoElements = -1;    // "没有打印元素"
constexpr int32_t kSheetBadJson = -2;       // "JSON格式不正确"
constexpr int32_t kSheetNoBitmap = -3;      // "创建位图失败"
constexpr int32_t kSheetNotSheetData = -4;  // as kPageNotSheetData
constexpr int32_t kSheetNotLabelData = -5;  // as kPageNotLabelData

// Draws the job's sheet on the current page of page's device, in device pixels (the world
// transform is set aside for the call and restored). The labels of the records (placed as
// EncodeJob places them) are drawn without antialiasing on white, without the paper background.
// Unfitted, the sheet, turned by the label rotation (0, 90, 180 or 270), starts at the page's
// top-left corner. Fitted, it is scaled to the page's width and height as far as both allow and
// centred on it. 0 with an empty message on success.
int32_t RenderToPrinterDc(VRLContext& context, bool useDefaults, std::string_view records, QPainter& page,
                          bool fitToPage, bool monochrome);

// RenderToPrinterDc in two steps, so that a printer job begins only once its sheet is drawn: the
// sheet of the records (0 with sheet set; the failures of RenderToPrinterDc but kPageNotPainting),
// then the sheet painted on the current page (0 or kPageNotPainting).
int32_t RenderPrinterSheet(VRLContext& context, bool useDefaults, std::string_view records, bool monochrome,
                           QImage& sheet);
int32_t PaintPrinterSheet(VRLContext& context, const QImage& sheet, QPainter& page, bool fitToPage);

// One label-size bitmap (Format_RGB32, smoothly drawn) with the paper background and the first
// record: an object is the record, an array gives its first element. On success out takes the
// bitmap, 0 is returned and the context's code and message stay as they were; on failure out is
// untouched.
int32_t RenderLabelBitmap(VRLContext& context, bool useDefaults, std::string_view records, QImage& out);

// The whole sheet with the labels of the records: Format_ARGB32_Premultiplied, transparent outside
// the labels, when transparent, else Format_RGB32 on white. Each label is drawn without
// antialiasing on its paper background (drawBackground) or on opaque white, with the paper's border
// over it when drawBorder (KPaper::DrawBorder). On success out takes the bitmap, 0 is returned and
// the context's code and message stay as they were. A picture in out of the sheet's size and format
// that shares its pixels with no other is drawn over rather than made anew (a job that keeps its
// sheet between records allocates it once); a failure leaves out a picture of it, or untouched.
int32_t RenderSheetBitmap(VRLContext& context, bool monochrome, bool transparent, bool drawBackground,
                          bool drawBorder, bool useDefaults, std::string_view records, QImage& out);

}  // namespace morvak
