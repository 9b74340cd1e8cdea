#include "printing/engine/driver/DriverOutput.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinterInfo>
#include <QThread>

#include <algorithm>

#include "platform/CupsSpool.h"
#include "printing/engine/LabelRendering.h"
#include "printing/engine/SpoolOutput.h"
#include "printing/engine/VRLContext.h"

namespace morvak {

namespace {

// One side of the sheet in 0.1 mm: count labels with the gaps between them and both margins.
int64_t SheetTenths(int32_t count, int32_t label, int32_t gap, int32_t before, int32_t after)
{
    const int64_t n = std::max(1, count);
    return n * label + (n - 1) * gap + before + after;
}

int32_t StartFailed(VRLContext& context, const QString& reason = QString())
{
    return context.SetResult(kDriverStartFailed, QStringLiteral("打印失败：无法启动打印！") + reason);
}

// Qt's print engine hands a printer's job to the spooler as its painting ends and keeps the
// spooler's answer to itself; libcups keeps it as this thread's last status. Output to a file
// goes to no spooler.
int32_t SpoolerAnswer(VRLContext& context, const QPrinter& printer)
{
    QString reason;
    const bool spooled = printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
    if (spooled && !CupsLastRequestTaken(reason)) return StartFailed(context, reason);
    return context.SetResult(0, QStringLiteral("打印成功！"));
}

}  // namespace

bool BuildLabelDevMode(bool keepDriverPaper, QPrinter& printer, const KPaper& paper)
{
    if (!printer.isValid()) return false;
    if (keepDriverPaper) return true;
    const PaperLengths& t = paper.tenths;
    int64_t width = SheetTenths(paper.columns, t.width, t.columnGap, t.leftMargin, t.rightMargin);
    int64_t height = SheetTenths(paper.rows, t.height, t.rowGap, t.topMargin, t.bottomMargin);
    if (paper.rotation == 90 || paper.rotation == 270) std::swap(width, height);
    if (width <= 0 || height <= 0 || width > 100000 || height > 100000) return false;
    const QPageSize size(QSizeF(width / 10.0, height / 10.0), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const QPageLayout layout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return printer.setPageLayout(layout);
}

int32_t PrintToPrinterDriver(VRLContext& context, bool useDefaults, std::string_view records, int32_t copies,
                             QPrinter& printer, bool fitToPage, bool monochrome)
{
    // The sheet first: a job that cannot draw it never reaches the printer.
    QImage sheet;
    const int32_t drawn = RenderPrinterSheet(context, useDefaults, records, monochrome, sheet);
    if (drawn != 0) return drawn;
    if (!fitToPage) BuildLabelDevMode(false, printer, context.Paper());
    if (context.Dpi() > 0) printer.setResolution(context.Dpi());
    printer.setFullPage(true);
    printer.setDocName(QStringLiteral("QDK Printing"));
    QPainter page;
    if (!page.begin(&printer)) return StartFailed(context);
    for (int32_t copy = 0; copy < copies; ++copy) {
        if (copy > 0) {
            QThread::msleep(100);
            if (!printer.newPage()) {
                printer.abort();
                return StartFailed(context);
            }
        }
        const int32_t code = PaintPrinterSheet(context, sheet, page, fitToPage);
        if (code != 0) {
            printer.abort();
            return code;
        }
    }
    if (!page.end()) return StartFailed(context);
    return SpoolerAnswer(context, printer);
}

int32_t PrintToPrinter(VRLContext& context, bool useDefaults, std::string_view records, int32_t copies,
                       const QString& printerName, bool sendLanguage, bool fitToPage, bool monochrome)
{
    if (sendLanguage) return PrintToPrinterRaw(context, useDefaults, records, copies, printerName);
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull() || printerName.isEmpty()) {
        return context.SetResult(kDriverNoPrinter, QStringLiteral("打印失败：无法访问目标打印机[%1]！ErrCode=%2")
                                                       .arg(printerName)
                                                       .arg(CupsLastErrorCode()));
    }
    QPrinter printer(info, QPrinter::HighResolution);
    return PrintToPrinterDriver(context, useDefaults, records, copies, printer, fitToPage, monochrome);
}

bool EnumPaperNames(const QString& printerName, const QString& port, QStringList& names)
{
    Q_UNUSED(port);
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (!info.isNull()) {
        for (const QPageSize& size : info.supportedPageSizes()) names.append(size.name().left(63));
    }
    return !names.isEmpty();
}

}  // namespace morvak
