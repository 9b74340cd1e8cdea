#pragma once
// Where the paper import finds printers and their document defaults. The running program asks the
// print spooler (CupsPrinterDefaults); tests pass their own source.

#include <QString>

#include "designer/editors/PrinterDefaults.h"
#include "printing/engine/DeviceLists.h"

namespace morvak {

class PrinterDefaultsSource {
public:
    virtual ~PrinterDefaultsSource() = default;

    // The spooler's source.
    static PrinterDefaultsSource& Standard();

    // (printer name, port) of every printer, in the spooler's order.
    virtual void ListPrinters(DeviceList& list) = 0;
    // The named printer's defaults; false when they cannot be read.
    virtual bool ReadDefaults(const QString& printer, PrinterDefaults& out) = 0;
};

}  // namespace morvak
