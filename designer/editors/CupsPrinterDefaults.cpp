/*
 * Reads a CUPS queue's default media size and resolution into PrinterDefaults, flagging in fields
 * only the values it found. ReadDefaults looks up the destination and its info on the default
 * server and resets the output. Each reader then fills its own pair of fields independently, and
 * both CUPS objects are freed before a successful return.
 */
#include "designer/editors/CupsPrinterDefaults.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cmath>

namespace morvak {

PrinterDefaultsSource& PrinterDefaultsSource::Standard()
{
    // A function-local static, built on the first call and shared by every later caller.
    static CupsPrinterDefaults source;
    return source;
}

void CupsPrinterDefaults::ListPrinters(DeviceList& list)
{
    EnumLocalPrinters(list);
}

namespace {

void ReadMedia(cups_dest_t* dest, cups_dinfo_t* info, PrinterDefaults& out)
{
    // media-default, or the queue's default media option when the server lists none.
    ipp_attribute_t* media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA);
    const char* name = media ? ippGetString(media, 0, nullptr) : nullptr;
    if (!name) name = cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options);
    pwg_media_t* size = name ? pwgMediaForPWG(name) : nullptr;
    // An unknown PWG name, or a size with a non-positive length, leaves both paper fields
    // unflagged.
    if (!size || size->width <= 0 || size->length <= 0) return;
    // PWG sizes are in 0.01 mm.
    out.paperWidth = static_cast<int32_t>(std::lround(size->width / 10.0));
    out.paperLength = static_cast<int32_t>(std::lround(size->length / 10.0));
    out.fields |= PrinterDefaults::kPaperWidth | PrinterDefaults::kPaperLength;
}

void ReadResolution(cups_dest_t* dest, cups_dinfo_t* info, PrinterDefaults& out)
{
    ipp_attribute_t* resolution = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
    // Only a value of resolution type is read; any other tag leaves the resolution fields
    // unflagged.
    if (!resolution || ippGetValueTag(resolution) != IPP_TAG_RESOLUTION) return;
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    int x = ippGetResolution(resolution, 0, &y, &units);
    // Dots per centimetre become dots per inch: 118 dpcm gives lround(299.72) = 300.
    if (units == IPP_RES_PER_CM) {
        x = static_cast<int>(std::lround(x * 2.54));
        y = static_cast<int>(std::lround(y * 2.54));
    }
    // Checked after the conversion, so a zero or negative value in either direction flags neither
    // field.
    if (x <= 0 || y <= 0) return;
    out.printQuality = x;
    out.yResolution = y;
    out.fields |= PrinterDefaults::kPrintQuality | PrinterDefaults::kYResolution;
}

}  // namespace

bool CupsPrinterDefaults::ReadDefaults(const QString& printer, PrinterDefaults& out)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), nullptr);
    if (!dest) return false;
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (!info) {
        cupsFreeDests(1, dest);
        return false;
    }
    // Clearing first means flags and values from an earlier read never survive into this one.
    out = PrinterDefaults{};
    ReadMedia(dest, info, out);
    ReadResolution(dest, info, out);
    cupsFreeDestInfo(info);
    cupsFreeDests(1, dest);
    return true;
}

}  // namespace morvak
