#include "printing/jobs/PrintThread.h"

#include "printing/jobs/PagePool.h"

#include <system_error>
#include <thread>
#include <vector>

namespace morvak {

namespace {

// Runs call on the listener's thread and waits; nothing happens when the listener is gone.
void Tell(const UiBridge& bridge, PrintJobListener* listener, const std::function<void(PrintJobListener&)>& call)
{
    if (listener) bridge.invokeBlocking([&] { call(*listener); });
}

// A report the job may go on without: awaited, or queued (call holds copies of what it reports)
// when the job does not wait for its item reports.
template <class Call>
void Report(const PrintThreadParams& job, const Call& call)
{
    if (!job.listener) return;
    if (job.awaitItemReports) return Tell(job.bridge, job.listener, call);
    job.bridge.post([listener = job.listener, call] { call(*listener); });
}

void ReportBegin(const PrintThreadParams& job, int32_t recordIndex)
{
    Report(job, [recordIndex](PrintJobListener& l) { l.OnPrintItemBegin(recordIndex); });
}

void ReportDone(const PrintThreadParams& job, int32_t recordIndex, const PrintItemResult& result)
{
    Report(job, [recordIndex, result](PrintJobListener& l) { l.OnPrintItemDone(recordIndex, result); });
}

bool IsFileChannel(const PrintParams* channel)
{
    return channel && (channel->type == PrintParams::Pdf || channel->type == PrintParams::Image);
}

// A failure the job counts: an item whose outcome is unknown is not one.
int32_t FailureOf(bool printed, const PrintItemResult& result)
{
    return printed || result.unconfirmed ? 0 : 1;
}

// Prints one item whose output is logged as it goes (a picture, or an item a device prints): write
// gives the channel's code, message the reason of a failure. Returns whether it printed.
bool PrintLogged(PrintThreadParams& job, const PrintJobItem& item, const std::function<int32_t()>& write,
                 const std::function<QString()>& message, PrintItemResult& result)
{
    if (!job.channel) {
        job.log->ItemFailed(item.claims);
        return PrintItem(job, item.json, item.copies, result);
    }
    bool logged = false;
    const JobPrintLog::Printed printed{item.json, item.copies, item.claims};
    const int32_t code = IsFileChannel(job.channel.get()) ? job.log->WriteNamed({printed}, *job.channel, write, logged)
                                                          : job.log->Send(printed, write, logged);
    const bool done = TakeOutcome(code, code != 0 ? message() : QString(), item.json, item.copies, result);
    if (done) result.logged = logged;
    return done;
}

// Why an item of the job failed: the output's own failure, else the context's message.
QString FailureMessage(const PrintThreadParams& job)
{
    const QString& output = job.channel->OutputFailure();
    return output.isEmpty() ? job.context->LastMessage() : output;
}

// Begin, print, log, report: one item. Returns whether it printed.
bool PrintAndReport(PrintThreadParams& job, const PrintJobItem& item, PrintItemResult& result)
{
    ReportBegin(job, item.recordIndex);
    const bool printed = PrintLogged(
        job, item, [&] { return job.channel->Write(*job.context, item.json, item.copies); },
        [&] { return FailureMessage(job); }, result);
    ReportDone(job, item.recordIndex, result);
    return printed;
}

// Whether the job takes no further item: its owner asked it to stop, or its output failed.
bool Stopping(const PrintThreadParams& job)
{
    return job.control->StopRequested() || (job.channel && !job.channel->OutputFailure().isEmpty());
}

// The job's next item; false once there is none, or once the job stops.
bool NextItem(PrintThreadParams& job, PrintJobItem& item)
{
    return !Stopping(job) && job.nextItem && job.nextItem(item);
}

// Items of a direct channel, with the job's pause between two of them, one after another on the
// job's thread. Counts the items taken and returns the failures.
int32_t PrintDeviceItems(PrintThreadParams& job, PrintItemResult& result, int32_t& taken)
{
    int32_t failures = 0;
    PrintJobItem item;
    for (; NextItem(job, item); ++taken) {
        if (taken > 0) {
            job.sleeper(job.intervalMs);
            if (Stopping(job)) {
                job.log->ItemFailed(item.claims);
                break;
            }
        }
        failures += FailureOf(PrintAndReport(job, item, result), result);
    }
    return failures;
}

// Every item fails with the message of a file output that could not be opened; nothing printed.
int32_t FailEveryItem(PrintThreadParams& job, int32_t code, PrintItemResult& result, int32_t& taken)
{
    const QString text = job.channel->type == PrintParams::Image ? QStringLiteral("输出参数不正确！")
                                                                 : QStringLiteral("创建PDF失败！");
    Tell(job.bridge, job.listener, [&](PrintJobListener& l) { l.OnPrintMessage(text); });
    result.code = code;
    result.message = text;
    PrintJobItem item;
    for (; NextItem(job, item); ++taken) {
        job.log->ItemFailed(item.claims);
        ReportDone(job, item.recordIndex, result);
    }
    return taken;
}

// A page of a PDF written and not yet reported: the file must be complete first.
struct PendingPage {
    int32_t recordIndex = 0;
    std::vector<std::string> claims;
    PrintItemResult result;
};

// The PDF's pages are written: the file is completed, then published, its printed pages' rows
// staged under its name just before. When it cannot be completed or published, every page fails.
int32_t FinishOneFile(PrintThreadParams& job, std::vector<PendingPage>& pages)
{
    PrintParams& channel = *job.channel;
    std::vector<JobPrintLog::Printed> printed;
    for (const PendingPage& page : pages) {
        if (page.result.code == 0) printed.push_back({page.result.json, page.result.copies, page.claims});
    }
    bool published = false;
    bool logged = false;
    if (channel.Finish(*job.context) == 0)
        published = job.log->WriteNamed(
                        printed, channel, [&] { return channel.Publish(); }, logged) == 0;
    else
        for (const JobPrintLog::Printed& item : printed) job.log->ItemFailed(item.claims);
    int32_t failures = 0;
    if (!published) {
        // An output that failed on a page has said why already.
        const QString& failure = channel.OutputFailure();
        const QString text = failure.isEmpty() ? QStringLiteral("生成PDF失败！") : failure;
        if (failure.isEmpty()) Tell(job.bridge, job.listener, [&](PrintJobListener& l) { l.OnPrintMessage(text); });
        for (PendingPage& page : pages) {
            if (page.result.code != 0) continue;
            page.result.code = -1;
            page.result.message = text;
            ++failures;
        }
    }
    for (PendingPage& page : pages) {
        if (page.result.code == 0) page.result.logged = logged;
    }
    return failures;
}

// One item of a file channel: a picture is written, logged and reported at once; a page of a PDF
// is written and kept with its result until the file is complete. write gives the channel's code,
// message the reason of a failure. Returns whether it was written.
bool WriteFileItem(PrintThreadParams& job, PrintJobItem& item, const std::function<int32_t()>& write,
                   const std::function<QString()>& message, PrintItemResult& result, std::vector<PendingPage>& pages)
{
    ReportBegin(job, item.recordIndex);
    if (job.channel->type != PrintParams::Pdf) {
        const bool printed = PrintLogged(job, item, write, message, result);
        ReportDone(job, item.recordIndex, result);
        return printed;
    }
    const int32_t code = write();
    const bool printed = TakeOutcome(code, code != 0 ? message() : QString(), item.json, item.copies, result);
    if (!printed) job.log->ItemFailed(item.claims);
    pages.push_back({item.recordIndex, printed ? std::move(item.claims) : std::vector<std::string>(), result});
    return printed;
}

// The job's items printed one after another on the job's thread. Returns the failures.
int32_t PrintFileItems(PrintThreadParams& job, PrintItemResult& result, int32_t& taken, std::vector<PendingPage>& pages)
{
    int32_t failures = 0;
    PrintJobItem item;
    for (; NextItem(job, item); ++taken) {
        const bool printed = WriteFileItem(
            job, item, [&] { return job.channel->Write(*job.context, item.json, item.copies); },
            [&] { return FailureMessage(job); }, result, pages);
        if (!printed) ++failures;
    }
    return failures;
}

int32_t PageWorkers(const PrintThreadParams& job)
{
    return job.pageWorkers > 0 ? job.pageWorkers : PrintThreadParams::DefaultPageWorkers();
}

// Up to count contexts from newContext, fewer when one cannot be made; none for channels that do
// not draw apart.
std::vector<std::unique_ptr<ChannelContext>> NewContexts(PrintThreadParams& job, int32_t count)
{
    std::vector<std::unique_ptr<ChannelContext>> made;
    if (!job.newContext || !job.channel->RendersApart()) return made;
    while (static_cast<int32_t>(made.size()) < count) {
        std::unique_ptr<ChannelContext> context = job.newContext();
        if (!context) break;
        made.push_back(std::move(context));
    }
    return made;
}

// The contexts a file job's pages are drawn with besides the job's own: one per further worker.
std::vector<std::unique_ptr<ChannelContext>> MoreContexts(PrintThreadParams& job)
{
    return NewContexts(job, PageWorkers(job) - 1);
}

// The contexts a direct job's items are encoded with, one per worker: never the job's own, which
// sends them. None with one worker or a context that cannot encode apart.
std::vector<ChannelContext*> EncodingContexts(PrintThreadParams& job,
                                              std::vector<std::unique_ptr<ChannelContext>>& made)
{
    std::vector<ChannelContext*> contexts;
    if (PageWorkers(job) < 2 || !job.context || !job.context->EncodesApart()) return contexts;
    made = NewContexts(job, PageWorkers(job));
    for (const auto& context : made) {
        if (!context->EncodesApart()) return {};
        contexts.push_back(context.get());
    }
    return contexts;
}

// Puts the job's items into a pool of two items a worker, which keeps every worker busy while the
// job's thread adds them, and hands each drawn item to add in item order, counting the items taken.
// Once the job stops, the items already taken go to drop instead.
template <class Add, class Drop>
void AddInOrder(PrintThreadParams& job, const std::vector<ChannelContext*>& contexts, int32_t& taken, Add&& add,
                Drop&& drop)
{
    PagePool pool(*job.channel, contexts, 2 * contexts.size());
    PrintJobItem item;
    bool more = true;
    for (;; ++taken) {
        while (more && !pool.Full() && (more = NextItem(job, item))) pool.Put(std::move(item));
        if (pool.Empty()) break;
        if (Stopping(job))
            drop(pool.Oldest());
        else
            add(pool.Oldest());
        pool.Pop();
    }
}

// An item taken but not printed since the job stopped: its claims dropped, reported failed with
// the output's failure or, when its owner stopped the job, "打印已停止！". Returns 1, a failure.
int32_t DropItem(PrintThreadParams& job, const PagePool::Slot& slot, PrintItemResult& result)
{
    job.log->ItemFailed(slot.item.claims);
    const QString& output = job.channel->OutputFailure();
    result.code = -1;
    result.message = output.isEmpty() ? QStringLiteral("打印已停止！") : output;
    result.unconfirmed = false;
    ReportDone(job, slot.item.recordIndex, result);
    return 1;
}

// The job's items encoded by the pool's workers and sent in order on the job's thread with the
// job's context, each logged and reported as PrintDeviceItems does. Returns the failures.
int32_t PrintDeviceItemsOnWorkers(PrintThreadParams& job, const std::vector<ChannelContext*>& contexts,
                                  PrintItemResult& result, int32_t& taken)
{
    int32_t failures = 0;
    AddInOrder(
        job, contexts, taken,
        [&](PagePool::Slot& slot) {
            if (taken > 0) job.sleeper(job.intervalMs);
            if (Stopping(job)) {
                failures += DropItem(job, slot, result);
                return;
            }
            ReportBegin(job, slot.item.recordIndex);
            const bool printed = PrintLogged(
                job, slot.item, [&] { return job.channel->AddItem(*job.context, slot.page); },
                [&] { return slot.page.code != 0 ? slot.message : job.context->LastMessage(); }, result);
            failures += FailureOf(printed, result);
            ReportDone(job, slot.item.recordIndex, result);
        },
        [&](PagePool::Slot& slot) { failures += DropItem(job, slot, result); });
    return failures;
}

// Items of a direct channel, encoded on workers when the job has them.
int32_t PrintToDevice(PrintThreadParams& job, PrintItemResult& result, int32_t& taken)
{
    std::vector<std::unique_ptr<ChannelContext>> made;
    std::vector<ChannelContext*> contexts;
    if (job.channel) contexts = EncodingContexts(job, made);
    if (contexts.empty()) return PrintDeviceItems(job, result, taken);
    return PrintDeviceItemsOnWorkers(job, contexts, result, taken);
}

// The job's items drawn by the pool's workers and added in order on the job's thread, each reported
// as it is added, as PrintFileItems does. Returns the failures.
int32_t PrintFileItemsOnWorkers(PrintThreadParams& job, const std::vector<ChannelContext*>& contexts,
                                PrintItemResult& result, int32_t& taken, std::vector<PendingPage>& pages)
{
    int32_t failures = 0;
    AddInOrder(
        job, contexts, taken,
        [&](PagePool::Slot& slot) {
            // A failed drawing says why in the drawing context's message, a failed write in the output's.
            const bool printed = WriteFileItem(
                job, slot.item, [&] { return job.channel->AddItem(*job.context, slot.page); },
                [&] { return slot.page.code != 0 ? slot.message : job.channel->OutputFailure(); }, result, pages);
            if (!printed) ++failures;
        },
        [&](PagePool::Slot& slot) { failures += DropItem(job, slot, result); });
    return failures;
}

// Items of a file channel, without pauses, between Begin and End. Pictures are logged and
// reported as each file is saved; the pages of a PDF only once the file is complete, so a PDF job
// keeps each page's result until then.
int32_t PrintToFile(PrintThreadParams& job, PrintItemResult& result, int32_t& taken)
{
    PrintParams& channel = *job.channel;
    const int32_t begun = channel.Begin(*job.context);
    if (begun != 0) return FailEveryItem(job, begun, result, taken);
    std::vector<PendingPage> pages;
    const std::vector<std::unique_ptr<ChannelContext>> more = MoreContexts(job);
    int32_t failures = 0;
    if (more.empty()) {
        failures = PrintFileItems(job, result, taken, pages);
    } else {
        std::vector<ChannelContext*> contexts{job.context.get()};
        for (const auto& context : more) contexts.push_back(context.get());
        failures = PrintFileItemsOnWorkers(job, contexts, result, taken, pages);
    }
    // An output that failed stops the job: one message says why.
    if (!channel.OutputFailure().isEmpty())
        Tell(job.bridge, job.listener, [&](PrintJobListener& l) { l.OnPrintMessage(channel.OutputFailure()); });
    if (channel.type != PrintParams::Pdf) {
        channel.End(*job.context);
        return failures;
    }
    failures += FinishOneFile(job, pages);
    for (const PendingPage& page : pages) ReportDone(job, page.recordIndex, page.result);
    return failures;
}

}  // namespace

bool StartPrintThread(std::unique_ptr<PrintThreadParams> job)
{
    try {
        std::thread(PrintThreadProc, std::move(job)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;  // the job went with the thread's arguments
    }
}

int PrintThreadProc(std::unique_ptr<PrintThreadParams> job)
{
    if (!job) return 0;
    if (!job->log) job->log = std::make_unique<JobPrintLog>(nullptr, QString(), false);
    if (job->channel)
        job->channel->SetMessageSink([bridge = job->bridge, listener = job->listener](const QString& text) {
            Tell(bridge, listener, [&](PrintJobListener& l) { l.OnPrintMessage(text); });
        });
    PrintItemResult result;
    result.keyFieldName = job->keyFieldName;
    Report(*job, [itemCount = job->itemCount](PrintJobListener& l) { l.OnPrintStarted(itemCount); });
    int32_t failures = 0;
    int32_t taken = 0;
    if (job->itemCount > 0)
        failures = IsFileChannel(job->channel.get()) ? PrintToFile(*job, result, taken) : PrintToDevice(*job, result, taken);
    // The item source goes before the end is told: one that makes items on the listener's thread
    // makes none for a job that has ended.
    job->nextItem = nullptr;
    // What the job logged is logged only once a reader finds it in the file.
    const int32_t notLogged = job->log->CountItemsNotReadBack();
    Tell(job->bridge, job->listener, [&](PrintJobListener& l) { l.OnPrintFinished(taken, failures, notLogged); });
    const std::shared_ptr<PrintJobControl> control = job->control;
    job.reset();
    control->MarkEnded();
    return 0;
}

bool PrintItem(PrintThreadParams& job, std::string_view json, int32_t copies, PrintItemResult& result)
{
    if (!job.channel) {
        result.code = -1;
        result.message = QStringLiteral("打印端口不能为空！");
        return false;
    }
    const int32_t code = job.channel->Write(*job.context, json, copies);
    return TakeOutcome(code, code != 0 ? job.context->LastMessage() : QString(), json, copies, result);
}

bool TakeOutcome(int32_t code, const QString& message, std::string_view json, int32_t copies, PrintItemResult& result)
{
    result.code = code;
    result.unconfirmed = JobPrintLog::DeliveryOf(code) == JobPrintLog::Delivery::Unknown;
    if (code != 0) {
        result.message = message;
        return false;
    }
    result.copies = copies;
    result.message.clear();
    result.json = std::string(json);
    result.logged = true;
    return true;
}

}  // namespace morvak
