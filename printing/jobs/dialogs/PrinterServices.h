#pragma once
// What the settings pages ask of the machine's printing system: the printer queues, a printer's
// paper names, and its properties window. Current() is the CUPS-backed service unless a
// replacement (a test's list of printers) lives: a derived object is current from its
// construction to its destruction.

#include <QString>
#include <QStringList>
#include <QUrl>

#include "printing/engine/DeviceLists.h"

namespace morvak {

class PrinterServices {
public:
    static PrinterServices& Current();

    virtual ~PrinterServices();
    PrinterServices(const PrinterServices&) = delete;
    PrinterServices& operator=(const PrinterServices&) = delete;

    // (printer name, port) of every printer; false when there is none.
    virtual bool Printers(DeviceList& list);
    // Appends the printer's paper names; false when the list is still empty.
    virtual bool PaperNames(const QString& printer, const QString& port, QStringList& names);
    // Opens the printer's own settings without waiting: the printer configuration tool when it is
    // installed, else the queue's page of the CUPS web interface.
    virtual void OpenProperties(const QString& printer);

    // The queue's page of the local CUPS web interface.
    static QUrl QueuePage(const QString& printer);

protected:
    PrinterServices();  // becomes current

private:
    struct Builtin {};
    explicit PrinterServices(Builtin);

    PrinterServices* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace morvak
