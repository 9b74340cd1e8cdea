/*
 * Lists printers and paper names, and opens printer settings, through a chain of replacement
 * instances: an object built with the protected constructor makes itself current and puts back the
 * previous one when it is destroyed. Current() falls back to a built-in instance that is made on
 * first use and never registers. Putting back the right object relies on replacements ending in
 * reverse order of their construction.
 */
#include "printing/jobs/dialogs/PrinterServices.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#include "printing/engine/driver/DriverOutput.h"

namespace morvak {

namespace {

// The newest live replacement; null when none lives.
PrinterServices* installed = nullptr;

}  // namespace

// The built-in instance neither registers nor restores: installed_ stays false.
PrinterServices::PrinterServices(Builtin) {}

PrinterServices::PrinterServices() : previous_(installed), installed_(true)
{
    installed = this;
}

PrinterServices::~PrinterServices()
{
    // Only a registered object puts back the one that was current before it.
    if (installed_) installed = previous_;
}

PrinterServices& PrinterServices::Current()
{
    // Built on the first call and kept until exit.
    static PrinterServices builtin{Builtin{}};
    return installed ? *installed : builtin;
}

bool PrinterServices::Printers(DeviceList& list)
{
    return EnumLocalPrinters(list);
}

bool PrinterServices::PaperNames(const QString& printer, const QString& port, QStringList& names)
{
    return EnumPaperNames(printer, port, names);
}

void PrinterServices::OpenProperties(const QString& printer)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("system-config-printer"));
    // startDetached does not wait; when the tool is missing or fails to start, the CUPS web page
    // is opened instead.
    if (!tool.isEmpty() && QProcess::startDetached(tool, {QStringLiteral("--configure-printer"), printer})) return;
    QDesktopServices::openUrl(QueuePage(printer));
}

QUrl PrinterServices::QueuePage(const QString& printer)
{
    QUrl url(QStringLiteral("http://localhost:631/printers/"));
    // The printer name is appended to the path, so the queue "Office" gives /printers/Office.
    url.setPath(url.path() + printer);
    return url;
}

}  // namespace morvak
