#pragma once
// The print context's jobs drawn by the printer's own driver: each copy is one page of the whole
// sheet (RenderToPrinterDc), on a page the size of the sheet or the driver's own.

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string_view>

#include "model/print/KPaper.h"

namespace morvak {

class VRLContext;

constexpr int32_t kDriverNoPrinter = -101;    // "打印失败：无法访问目标打印机[<name>]！ErrCode=<code>"
constexpr int32_t kDriverStartFailed = -102;  // "打印失败：无法启动打印！", then the spooler's reason if it has one

// Unless keepDriverPaper: the printer's page becomes the sheet of the paper (columns × label
// width + gaps + margins, likewise down, in 0.1 mm), portrait, without margins; a label turned by
// 90 or 270 swaps width and height. False, with the printer untouched, when the printer is not
// valid or refuses the page.
bool BuildLabelDevMode(bool keepDriverPaper, QPrinter& printer, const KPaper& paper);

// Draws each copy of the job as one page of printer (at the label's dpi). Without fitToPage the
// page takes the sheet's size (the driver's when it refuses it); with it the driver's page is kept
// and the sheet fitted to it. A sheet that cannot be drawn (RenderPrinterSheet) fails before the
// printer's job begins; a job the spooler does not take fails with its reason (kDriverStartFailed).
int32_t PrintToPrinterDriver(VRLContext& context, bool useDefaults, std::string_view records, int32_t copies,
                             QPrinter& printer, bool fitToPage, bool monochrome);

// On the named queue: raw bytes in the label's language when sendLanguage, else driver pages.
int32_t PrintToPrinter(VRLContext& context, bool useDefaults, std::string_view records, int32_t copies,
                       const QString& printerName, bool sendLanguage, bool fitToPage, bool monochrome);

// Appends the printer's paper names; true when the list is then not empty.
bool EnumPaperNames(const QString& printerName, const QString& port, QStringList& names);

}  // namespace morvak
