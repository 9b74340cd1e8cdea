#pragma once
// The machine's printers as a test declares them: a list of (name, port), paper names per
// printer, and the printers whose properties were asked to open. Current while it lives.

#include <QMap>
#include <QStringList>

#include "printing/jobs/dialogs/PrinterServices.h"

namespace qdktest {

class FakePrinterServices : public morvak::PrinterServices {
public:
    bool Printers(morvak::DeviceList& list) override
    {
        list = printers;
        return !list.empty();
    }
    bool PaperNames(const QString& printer, const QString& port, QStringList& names) override
    {
        paperQueries << printer + "|" + port;
        names += papers.value(printer);
        return !names.isEmpty();
    }
    void OpenProperties(const QString& printer) override { opened << printer; }

    morvak::DeviceList printers;
    QMap<QString, QStringList> papers;
    QStringList paperQueries;
    QStringList opened;
};

}  // namespace qdktest
