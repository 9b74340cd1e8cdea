#pragma once
// The spooler's printers and their document defaults: the queues of the default CUPS server, the
// default media size (media-default, a PWG size name) and the default resolution
// (printer-resolution-default).

#include "designer/editors/PrinterDefaultsSource.h"

namespace morvak {

class CupsPrinterDefaults : public PrinterDefaultsSource {
public:
    void ListPrinters(DeviceList& list) override;
    // False when the queue is unknown or the server does not answer; a queue without a media or
    // resolution default gives true with those fields unflagged.
    bool ReadDefaults(const QString& printer, PrinterDefaults& out) override;
};

}  // namespace morvak
