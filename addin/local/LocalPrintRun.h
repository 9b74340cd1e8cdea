#pragma once
// One print run of the local preview, on the window's thread: every item of the print list not
// yet printed goes, one after the other, to the target the add-in's ini names. Between items and
// during the interval the thread's events are pumped, so the window keeps painting; its controls
// stay disabled. Each item takes fresh serial numbers (an item that cannot take them fails),
// passes the keyword checks (its keywords claimed in the print log; one sent before without an
// answer prints again only when the user says so), is written, logged at once (JobPrintLog), and
// marked; the pages of a PDF are logged when the file is published. An item a network printer
// took without answering is marked of unknown outcome (status 3). A file output that fails
// stops the run with one message. The summary goes to the status line and, as JSON, to the print
// result.

#include <QString>
#include <cstdint>
#include <functional>
#include <json/value.h>
#include <memory>
#include <string>
#include <vector>

#include "printing/jobs/JobPrintLog.h"

class QWidget;

namespace morvak {

class JobPrintContext;
class PrintParams;
class PrintRunPump;
struct PrintRunCounts;
class UIBasePrint;
class UILocalPreview;

// A new print context for a run; a test hands in one whose writers record.
using PrintContextFactory = std::function<std::unique_ptr<JobPrintContext>()>;

class LocalPrintRun {
public:
    LocalPrintRun(UILocalPreview& preview, const PrintContextFactory& contexts);
    ~LocalPrintRun();
    LocalPrintRun(const LocalPrintRun&) = delete;
    LocalPrintRun& operator=(const LocalPrintRun&) = delete;

    void Run();

    // The outcome of one write into item index: status 2, or -1 with message.
    void SetRecordResult(int32_t index, int32_t code, const QString& message);
    // The summary line, the controls enabled, the print result over the whole list, and the
    // progress notice to the host.
    void ReportPrintSummary(const PrintRunCounts& counts);
    // {"failture", "items": [{"index", "ret"}], "total"} over the list; ret is the item's status.
    static std::string PrintRunResult(const UIBasePrint& list, int32_t failures);

private:
    struct Options {
        int32_t interval = 0;  // seconds
        int32_t copies = 1;
        bool printDefaultValue = false;
        bool autoClose = false;
        bool uniqueKey = false;
    };

    bool StoreOptions();
    // Loads the label into a new context, makes the channel and prints; the summary follows
    // unless the run was cut short.
    void PrintLoaded();
    // A page of the run's PDF, logged once the file is published.
    struct FilePage {
        int32_t index = 0;
        JobPrintLog::Printed printed;
    };

    // Visits every item; the count of items visited (all of them unless cut short). Each printed
    // item is logged at once, a PDF's pages are gathered into pages.
    int32_t PrintItems(PrintParams& channel, std::vector<FilePage>& pages, PrintRunCounts& counts);
    int32_t WriteItem(PrintParams& channel, JobPrintLog::Printed item, int32_t copies, int32_t position,
                      std::vector<FilePage>& pages, PrintRunCounts& counts);
    QString ItemMessage(const PrintParams& channel, int32_t code) const;
    bool StopForOutput(const PrintParams& channel, int32_t next, PrintRunCounts& counts);
    void FinishPdf(PrintParams& channel, const std::vector<FilePage>& pages, PrintRunCounts& counts);
    // Marks the item failed with message and counts it.
    void Refuse(int32_t index, const QString& message, int32_t& failures);
    // WaitPumpingMessages; false, and the run aborted, on a quit request.
    bool Pump(uint32_t milliseconds);
    std::unique_ptr<JobPrintContext> NewContext() const;
    void Finish(const PrintRunCounts& counts);
    QWidget* Host() const;
    void SetStatus(const char* utf8);
    void SetRootEnabled(bool enabled);
    void ShowMessage(const char* utf8);

    UILocalPreview& preview_;
    UIBasePrint& list_;
    const PrintContextFactory& contexts_;
    Options options_;
    std::unique_ptr<JobPrintContext> context_;
    std::unique_ptr<JobPrintLog> log_;
    std::unique_ptr<PrintRunPump> pump_;
    bool aborted_ = false;
};

}  // namespace morvak
