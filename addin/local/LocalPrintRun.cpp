/*
 * Drives one print run of the local preview. Run stores the control options and disables the
 * window; PrintLoaded then loads the label bytes into a fresh context, makes the output channel,
 * opens the label's log and walks the list in PrintItems. Each item is admitted, written by
 * WriteItem and marked by SetRecordResult, and the thread's events are pumped between items; a
 * quit seen while pumping sets aborted_ and cuts the run short. PDF pages are held until FinishPdf
 * publishes the file. Finish posts the summary, the JSON result and the progress event.
 */
#include "addin/local/LocalPrintRun.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>

#include "addin/local/LocalPreviewEvents.h"
#include "addin/local/LocalPrintLog.h"
#include "addin/local/LocalPrintTarget.h"
#include "addin/local/PrintRunPump.h"
#include "addin/local/UILocalPreview.h"
#include "foundation/JsonStyledWriter.h"
#include "printing/engine/driver/DriverOutput.h"
#include "printing/jobs/JobPrintContext.h"
#include "printing/jobs/JobPrintLog.h"
#include "printing/jobs/PrintContextSettings.h"
#include "printing/jobs/PrintListItem.h"
#include "printing/jobs/PrintParams.h"
#include "printing/jobs/PrintRecords.h"
#include "printing/jobs/PrintRunCounts.h"
#include "printing/jobs/PrintTargetSettings.h"
#include "printing/jobs/dialogs/JobItemAdmission.h"
#include "printing/jobs/dialogs/SerialNumberTakes.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "ui/UICheckBox.h"
#include "ui/UILabel.h"
#include "ui/UIManager.h"
#include "ui/UINumericUpDown.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// Bounds the controls' values: the interval is clamped to 0..10 seconds and copies to 1..10000.
constexpr int32_t kMaxIntervalSeconds = 10;
constexpr int32_t kMaxLocalCopies = 10000;

// A missing check box reads as unchecked.
bool Checked(const UICheckBox* box)
{
    return box != nullptr && box->IsChecked();
}

}  // namespace

LocalPrintRun::LocalPrintRun(UILocalPreview& preview, const PrintContextFactory& contexts)
    : preview_(preview), list_(*preview.printList), contexts_(contexts)
{
}

LocalPrintRun::~LocalPrintRun() = default;

void LocalPrintRun::Run()
{
    // Options are stored before the window is disabled, so a run with nothing to print leaves the
    // window as it was.
    if (!StoreOptions()) return;
    preview_.BeginPrintRun();
    SetRootEnabled(false);
    pump_ = std::make_unique<PrintRunPump>();
    PrintLoaded();
    // Log and context are released before EndPrintRun; the pump is released last.
    log_.reset();
    context_.reset();
    preview_.EndPrintRun();
    pump_.reset();  // a quit it took goes on to the thread's loop
}

// The options of the controls, written back to [DEFAULT]; false when there is nothing to print.
bool LocalPrintRun::StoreOptions()
{
    const PrintTargetSettings settings = preview_.PrintSettings();
    PrintDefaults stored = settings.ReadDefaults();
    // A missing port or missing label bytes stops the run before anything is written back to the
    // ini.
    if (stored.printPort.isEmpty()) {
        SetStatus("请设置打印端口！");
        return false;
    }
    if (list_.LabelBytes().empty()) {
        SetStatus("没有打印数据！");
        return false;
    }
    // For example, an interval of 15 becomes 10 and a copies value of 0 becomes 1.
    options_.interval = std::clamp(preview_.intervalBox->GetValue(), 0, kMaxIntervalSeconds);
    options_.copies = std::clamp(preview_.copiesBox->GetValue(), 1, kMaxLocalCopies);
    options_.autoClose = Checked(preview_.autoCloseBox);
    options_.printDefaultValue = Checked(preview_.defaultValueBox);
    stored.printInterval = options_.interval;
    stored.autoClose = options_.autoClose ? 1 : 0;
    stored.printDefaultValue = options_.printDefaultValue ? 1 : 0;
    // The box is stored as the user checked it. The run checks keys only when the list also has
    // keyword fields.
    stored.uniqueKey = Checked(preview_.uniqueKeyBox) ? 1 : 0;
    settings.WriteJobOptions(stored);
    options_.uniqueKey = stored.uniqueKey != 0 && !list_.KeywordFields().isEmpty();
    return true;
}

std::unique_ptr<JobPrintContext> LocalPrintRun::NewContext() const
{
    // A factory that was supplied wins. Otherwise the context is a default one that writes through
    // PrintToPrinter.
    if (contexts_) return contexts_();
    auto context = std::make_unique<JobPrintContext>();
    context->SetPrinterOutput(&morvak::PrintToPrinter);
    return context;
}

void LocalPrintRun::PrintLoaded()
{
    context_ = NewContext();
    const std::vector<uint8_t>& bytes = list_.LabelBytes();
    // A missing context or a nonzero load code ends here: the engine's message goes to the status
    // line, the window is enabled again, and no summary is posted.
    if (!context_ || context_->Vrl().LoadLabelBytes(bytes.data(), bytes.size(), 0, 1) != 0) {
        if (context_) preview_.statusLine->SetText(context_->Vrl().Message());
        return SetRootEnabled(true);
    }
    const PrintTargetSettings settings = preview_.PrintSettings();
    ApplyPrintSettings(context_->Vrl(), settings);
    std::unique_ptr<PrintParams> channel = LocalPrintTarget::Read(settings).CreateChannel(settings);
    // An unknown kind gives no channel. It ends with empty counts, so the print result still lists
    // every item.
    if (!channel) return Finish({});
    channel->copiesMultiplier = options_.copies;
    channel->printDefaultValue = options_.printDefaultValue ? 1 : 0;
    channel->uniqueKey = options_.uniqueKey ? 1 : 0;
    const bool files = LocalPrintTarget::WritesFiles(*channel);
    // Only file outputs are begun here. An empty list gives an empty summary without creating a
    // file, and a failed Begin shows one message and enables the window again.
    if (files) {
        if (list_.ItemCount() == 0) return Finish({});
        channel->SetMessageSink([this](const QString& text) { UserFeedback::Current().message(text, Host()); });
        if (channel->Begin(*context_) != 0) {
            ShowMessage(channel->type == PrintParams::Image ? "输出参数不正确！" : "创建PDF失败！");
            return SetRootEnabled(true);
        }
    }
    const std::vector<QString>& keys = context_->Vrl().KeyFields();
    // The log is keyed on the loaded label's first key field, or on none when it has none.
    log_ = LocalPrintLog(preview_.logsFolder, list_.LabelId()).OpenJobLog(keys.empty() ? QString() : keys.front());
    PrintRunCounts counts;
    std::vector<FilePage> pages;
    // total is the number of items visited, not the list size, so a run cut short reports fewer.
    counts.total = PrintItems(*channel, pages, counts);
    // The pages written so far stay readable even when the run is cut short.
    if (channel->type == PrintParams::Pdf)
        FinishPdf(*channel, pages, counts);
    else if (files)
        channel->End(*context_);
    // What the run logged is logged only once a reader finds it in the file.
    counts.unlogged += log_->CountItemsNotReadBack();
    // An aborted run posts no summary and never closes on its own.
    if (!aborted_) Finish(counts);
}

int32_t LocalPrintRun::PrintItems(PrintParams& channel, std::vector<FilePage>& pages, PrintRunCounts& counts)
{
    SerialNumberTakes serials(list_);
    const AdmissionQuestion ask = [this](const QString& question) {
        return UserFeedback::Current().ask(question, Host());
    };
    int32_t position = 0;
    for (; position < list_.ItemCount(); ++position) {
        // Only printed items are skipped, so failed and unknown items are tried again by a new
        // run.
        if (list_.ItemStatus(position) == PrintListItem::kPrinted) continue;
        Json::Value record = list_.ItemValue(position);
        std::vector<std::string> claims;
        // An empty refusal admits the item. claims then holds what the log claimed for it, and it
        // travels with the item to the write.
        const QString refusal = AdmitJobItem(serials, *log_, options_.uniqueKey, record, claims, ask);
        if (!refusal.isEmpty()) {
            Refuse(position, refusal, counts.failures);
            continue;
        }
        SetStatus("打印线程已启动");
        // A quit here returns position, which counts only the items before this one.
        if (!Pump(0)) return position;
        // The list may have been rebuilt while the thread's events ran.
        if (!list_.HasItem(position)) break;
        const std::string json = JsonStyledWriter::Write(record);
        const int32_t code = WriteItem(channel, {json, options_.copies, std::move(claims)}, RecordCopies(record),
                                       position, pages, counts);
        SetRecordResult(position, code, ItemMessage(channel, code));
        // A failed file output marks the rest and ends the loop as if every item had been visited.
        if (StopForOutput(channel, position + 1, counts)) return list_.ItemCount();
        // The interval is waited in milliseconds after every item, the last included: an interval
        // of 3 waits 3000 ms.
        if (!Pump(static_cast<uint32_t>(options_.interval) * 1000U)) return position;
    }
    return position;
}

// Writes one item and settles it in the log: a page of a PDF is kept in pages until the file is
// published, a picture is logged as it is named, a device's item as the device took it.
int32_t LocalPrintRun::WriteItem(PrintParams& channel, JobPrintLog::Printed item, int32_t copies, int32_t position,
                                 std::vector<FilePage>& pages, PrintRunCounts& counts)
{
    // write is handed to the log calls, which run it themselves.
    const auto write = [&] { return channel.Write(*context_, item.json, copies); };
    int32_t code = 0;
    bool logged = true;
    // A PDF page that writes is held in pages and not yet counted. A page that fails hands its
    // claims to ItemFailed and counts as a failure.
    if (channel.type == PrintParams::Pdf) {
        code = write();
        if (code == 0) {
            pages.push_back({position, std::move(item)});
        } else {
            log_->ItemFailed(item.claims);
            ++counts.failures;
        }
        return code;
    }
    if (LocalPrintTarget::WritesFiles(channel))
        code = log_->WriteNamed({item}, channel, write, logged);
    else
        code = log_->Send(item, write, logged);
    // Delivery is read from the code. Failed and unknown deliveries are counted, and a printed
    // item the log could not record counts as unlogged.
    const JobPrintLog::Delivery delivery = JobPrintLog::DeliveryOf(code);
    if (delivery == JobPrintLog::Delivery::Failed) ++counts.failures;
    if (delivery == JobPrintLog::Delivery::Unknown) ++counts.unknown;
    if (delivery == JobPrintLog::Delivery::Printed && !logged) ++counts.unlogged;
    return code;
}

QString LocalPrintRun::ItemMessage(const PrintParams& channel, int32_t code) const
{
    if (code == 0) return {};
    // The channel's own failure text is preferred over the context's last message.
    return channel.OutputFailure().isEmpty() ? context_->LastMessage() : channel.OutputFailure();
}

// A file output that failed stops the run: one message says why, and the items after next are
// left unprinted, marked and counted as failed.
bool LocalPrintRun::StopForOutput(const PrintParams& channel, int32_t next, PrintRunCounts& counts)
{
    if (channel.OutputFailure().isEmpty()) return false;
    UserFeedback::Current().message(channel.OutputFailure(), Host());
    // Printed and unknown items are left as they are; every other item from next on is marked
    // failed. For example, with five items and a failure at index 1, items 2 to 4 are refused.
    for (int32_t index = next; index < list_.ItemCount(); ++index) {
        const int32_t status = list_.ItemStatus(index);
        if (status == PrintListItem::kPrinted || status == PrintListItem::kUnknown) continue;
        Refuse(index, QStringLiteral("打印已停止！"), counts.failures);
    }
    return true;
}

// The PDF is completed and published, its pages' rows staged under its name first; when that
// fails, its pages count as failed.
void LocalPrintRun::FinishPdf(PrintParams& channel, const std::vector<FilePage>& pages, PrintRunCounts& counts)
{
    std::vector<JobPrintLog::Printed> printed;
    // The held pages go to the log together, so their rows are written under the one file's name.
    for (const FilePage& page : pages) printed.push_back(page.printed);
    bool published = false;
    bool logged = false;
    // Publish runs inside WriteNamed only after Finish returned 0, and published holds only when
    // that call returned 0. When Finish fails, every page's claims go to ItemFailed.
    if (channel.Finish(*context_) == 0)
        published = log_->WriteNamed(
                        printed, channel, [&] { return channel.Publish(); }, logged) == 0;
    else
        for (const FilePage& page : pages) log_->ItemFailed(page.printed.claims);
    if (published) {
        // A published file whose rows were not logged counts all its pages as unlogged; four pages
        // add 4.
        if (!logged) counts.unlogged += static_cast<int32_t>(pages.size());
        return;
    }
    const QString failure = channel.OutputFailure();
    // Only a failure without its own text gets the generic message, and none is shown after a
    // quit.
    if (!aborted_ && failure.isEmpty()) ShowMessage("生成PDF失败！");
    // Every held page is marked -1 and counted as failed, with the channel's text when it has one.
    for (const FilePage& page : pages) {
        SetRecordResult(page.index, -1, failure.isEmpty() ? QString::fromUtf8("生成PDF失败！") : failure);
        ++counts.failures;
    }
}

bool LocalPrintRun::Pump(uint32_t milliseconds)
{
    // aborted_ is never reset, so every later pump also reports false.
    if (!pump_->WaitPumpingMessages(milliseconds)) aborted_ = true;
    return !aborted_;
}

void LocalPrintRun::Refuse(int32_t index, const QString& message, int32_t& failures)
{
    list_.SetRecordStatus(index, PrintListItem::kFailed, message);
    list_.Layout();
    ++failures;
}

void LocalPrintRun::SetRecordResult(int32_t index, int32_t code, const QString& message)
{
    // An index the list no longer has is skipped, but the list is laid out regardless. An unknown
    // delivery outranks the code; after that, a nonzero code fails and zero prints.
    if (list_.HasItem(index)) {
        if (JobPrintLog::DeliveryOf(code) == JobPrintLog::Delivery::Unknown) {
            list_.SetRecordStatus(index, PrintListItem::kUnknown, QStringLiteral("打印结果未知！"));
        } else if (code != 0) {
            list_.SetRecordStatus(index, PrintListItem::kFailed, message);
        } else {
            list_.SetRecordStatus(index, PrintListItem::kPrinted, QString());
        }
    }
    list_.Layout();
}

void LocalPrintRun::Finish(const PrintRunCounts& counts)
{
    ReportPrintSummary(counts);
    if (options_.autoClose) preview_.RequestClose();
}

void LocalPrintRun::ReportPrintSummary(const PrintRunCounts& counts)
{
    preview_.statusLine->SetText(counts.Text());
    SetRootEnabled(true);
    // The result covers every item of the list, not only the ones this run visited.
    preview_.printResult = QString::fromStdString(PrintRunResult(list_, counts.failures));
    // The notice is posted rather than sent, and only when there is a host window.
    if (QWidget* host = Host()) QCoreApplication::postEvent(host, new QEvent(kPrintProgressEvent));
}

std::string LocalPrintRun::PrintRunResult(const UIBasePrint& list, int32_t failures)
{
    Json::Value items(Json::arrayValue);
    for (int i = 0; i < list.ItemCount(); ++i) {
        Json::Value entry(Json::objectValue);
        // With two items the result reads {"failture": f, "items": [{"index": 0, "ret": s0},
        // {"index": 1, "ret": s1}], "total": 2}.
        entry["index"] = Json::UInt(i);
        entry["ret"] = list.ItemStatus(i);
        items.append(entry);
    }
    Json::Value result(Json::objectValue);
    result["total"] = list.ItemCount();
    result["failture"] = failures;
    result["items"] = items;
    return JsonStyledWriter::Write(result);
}

QWidget* LocalPrintRun::Host() const
{
    return preview_.manager != nullptr ? preview_.manager->Host() : nullptr;
}

void LocalPrintRun::SetStatus(const char* utf8)
{
    // The status line and root are optional on the preview; when one is missing the call does
    // nothing.
    if (preview_.statusLine != nullptr) preview_.statusLine->SetText(QString::fromUtf8(utf8));
}

void LocalPrintRun::SetRootEnabled(bool enabled)
{
    if (preview_.root != nullptr) preview_.root->SetEnabled(enabled);
}

void LocalPrintRun::ShowMessage(const char* utf8)
{
    UserFeedback::Current().message(QString::fromUtf8(utf8), Host());
}

}  // namespace morvak
