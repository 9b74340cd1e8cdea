// The preview-and-print window's buttons, the print command, the job's progress and the print log.

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "foundation/AppFolders.h"
#include "foundation/JsonStyledWriter.h"
#include "printing/engine/VRLContext.h"
#include "printing/engine/driver/DriverOutput.h"
#include "printing/jobs/JobItemQueue.h"
#include "printing/jobs/JobPrintContext.h"
#include "printing/jobs/JobPrintLog.h"
#include "printing/jobs/PrintItemResult.h"
#include "printing/jobs/PrintJobControl.h"
#include "printing/jobs/PrintParams.h"
#include "printing/jobs/PrintParamsFactory.h"
#include "printing/jobs/PrintRecords.h"
#include "printing/jobs/PrintTargetSettings.h"
#include "printing/jobs/PrintThread.h"
#include "printing/jobs/PrintThreadParams.h"
#include "printing/jobs/SQLiteHelper.h"
#include "printing/jobs/dialogs/CQDKPreviewPro.h"
#include "printing/jobs/dialogs/JobItemAdmission.h"
#include "printing/jobs/dialogs/SerialNumberTakes.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "ui/UICheckBox.h"
#include "ui/UIImageButton.h"
#include "ui/UILabel.h"
#include "ui/UINumericUpDown.h"
#include "ui/UserFeedback.h"

namespace morvak {

void CQDKPreviewPro::OnClick(UIControl* sender)
{
    switch (sender->id) {
    case kBatchButton:
        RunBatchEdit();
        break;
    case kFilterButton:
        RunSolutionDialog();
        break;
    case kDataButton:
        RunDataDialog();
        break;
    case kPrintButton:
        Print();
        break;
    case kCloseButton:
        reject();
        break;
    case kSettingsButton:
        RunSettingsDialog();
        break;
    default:
        break;
    }
}

void CQDKPreviewPro::Print()
{
    const PrintTargetSettings settings(iniPath_);
    PrintDefaults options = settings.ReadDefaults();
    if (options.printPort.isEmpty()) return SetStatus("请设置打印端口！");
    if (printList_->LabelBytes().empty()) return SetStatus("没有打印数据！");
    options.printInterval = intervalBox_->GetValue();
    options.autoClose = autoCloseCheck_->IsChecked() ? 1 : 0;
    options.printDefaultValue = defaultValueCheck_->IsChecked() ? 1 : 0;
    options.uniqueKey = uniqueKeyCheck_->IsChecked() ? 1 : 0;
    settings.WriteJobOptions(options);
    const bool uniqueKey = options.uniqueKey != 0 && !printList_->KeywordFields().isEmpty();
    SetRootEnabled(false);
    if (!CheckLabel()) return SetRootEnabled(true);
    std::unique_ptr<PrintParams> channel = CreateChannel();
    if (!channel) return SetRootEnabled(true);
    channel->copiesMultiplier = copiesBox_->GetValue();
    channel->printDefaultValue = options.printDefaultValue;
    channel->uniqueKey = uniqueKey ? 1 : 0;
    StartPrintJob(uniqueKey, options.printInterval, std::move(channel));
}

// The label loads in a print context of its own before a job is built.
bool CQDKPreviewPro::CheckLabel()
{
    VRLContext check;
    const std::vector<uint8_t>& bytes = printList_->LabelBytes();
    if (check.LoadLabelBytes(bytes.data(), bytes.size(), 0, 1) == 0) return true;
    SetStatus(check.Message());
    return false;
}

std::unique_ptr<PrintParams> CQDKPreviewPro::CreateChannel()
{
    const PrintTargetSettings settings(iniPath_);
    const QString port = settings.ReadDefaults().printPort;
    std::unique_ptr<PrintParams> channel;
    switch (CreatePrintParams(settings.Ini(), settings.CurrentKind(), port, channel)) {
    case ChannelSetup::Created:
        return channel;
    case ChannelSetup::UnknownKind:
        SetStatus("未知打印端口");
        break;
    case ChannelSetup::BadSettings:
        SetStatus("打印端口参数初始化失败");
        break;
    }
    return nullptr;
}

void CQDKPreviewPro::StartPrintJob(bool uniqueKey, int32_t intervalSeconds, std::unique_ptr<PrintParams> channel)
{
    auto job = std::make_unique<PrintThreadParams>();
    job->bridge = bridge_;
    job->listener = this;
    job->intervalMs = PrintThreadParams::IntervalFromSeconds(intervalSeconds);
    // The list follows the job at screen rate (ShowProgress): the job never waits for it.
    job->awaitItemReports = false;
    // Page workers load the label again, each into a context of its own.
    job->newContext = [settings = portSettings_, bytes = printList_->LabelBytes(), dpi = channel->dpi,
                       initParams = channel->initParams]() -> std::unique_ptr<ChannelContext> {
        auto context = std::make_unique<JobPrintContext>(settings);
        if (context->Vrl().LoadLabelBytes(bytes.data(), bytes.size(), dpi, initParams) != 0) return nullptr;
        return context;
    };
    auto context = std::make_unique<JobPrintContext>(portSettings_);
    context->SetPrinterOutput(&morvak::PrintToPrinter);
    const std::vector<uint8_t>& bytes = printList_->LabelBytes();
    if (context->Vrl().LoadLabelBytes(bytes.data(), bytes.size(), channel->dpi, channel->initParams) != 0) {
        SetStatus(context->Vrl().Message());
        return SetRootEnabled(true);
    }
    const std::vector<QString>& keys = context->Vrl().KeyFields();
    keyFieldName_ = keys.empty() ? QString() : keys.front();
    job->keyFieldName = keyFieldName_;
    job->channel = std::move(channel);
    job->context = std::move(context);
    job->log = OpenJobLog();

    jobNext_ = 0;
    jobShownItem_ = -1;
    jobAhead_.clear();
    jobCounts_ = {};
    jobUniqueKey_ = uniqueKey;
    jobSerials_ = std::make_unique<SerialNumberTakes>(*printList_, !reprint_);
    // The items are made on this thread, a few ahead of the job, which takes them without waiting
    // for the window while some are queued. A window that is gone gives none.
    auto items = std::make_shared<JobItemQueue>(
        bridge_, job->control,
        [this, log = job->log.get()](PrintJobItem& item) {
            if (!NextJobItem(*log, item)) return false;
            jobAhead_.insert(item.recordIndex);
            return true;
        },
        kJobItemsAhead, kJobItemsAheadMost);
    items->Fill();
    if (jobAhead_.empty()) {
        SetStatus("没有可打印数据");
        return SetRootEnabled(true);
    }
    job->itemCount = printList_->ItemCount() - *jobAhead_.begin();
    job->nextItem = JobItemQueue::Source(std::move(items));
    printing_ = true;
    jobControl_ = job->control;
    if (!StartPrintThread(std::move(job))) {
        printing_ = false;
        SetStatus("打印线程启动失败");
        SetRootEnabled(true);
    }
}

bool CQDKPreviewPro::NextJobItem(JobPrintLog& log, PrintJobItem& item)
{
    while (jobNext_ < printList_->ItemCount()) {
        const int index = jobNext_++;
        if (printList_->ItemStatus(index) == PrintListItem::kPrinted) continue;
        Json::Value value = printList_->ItemValue(index);
        std::vector<std::string> claims;
        const QString refusal =
            AdmitJobItem(*jobSerials_, log, jobUniqueKey_, value, claims,
                         [this](const QString& question) { return UserFeedback::Current().ask(question, this); });
        if (!refusal.isEmpty()) {
            printList_->SetRecordStatus(index, PrintListItem::kFailed, refusal);
            ShowProgressNextFrame();
            ++jobCounts_.total;
            ++jobCounts_.failures;
            continue;
        }
        item = {index, printList_->ItemCopies(value), JsonStyledWriter::Write(value), std::move(claims)};
        return true;
    }
    return false;
}

// The label's print log for a job. A label without an id has none; an id whose log cannot be
// opened gives a log whose writes fail.
std::unique_ptr<JobPrintLog> CQDKPreviewPro::OpenJobLog() const
{
    QString path;
    SQLiteHelper* store = LogDatabasePath(printList_->LabelId(), path) ? SQLiteHelper::GetInstance(path) : nullptr;
    return std::make_unique<JobPrintLog>(store, keyFieldName_, !printList_->LabelId().isEmpty());
}

void CQDKPreviewPro::OnPrintStarted(int32_t /*itemCount*/)
{
    SetStatus("打印线程已启动");
}

void CQDKPreviewPro::OnPrintItemBegin(int32_t recordIndex)
{
    if (!printList_->HasItem(recordIndex)) return;
    printList_->SetRecordStatus(recordIndex, PrintListItem::kPrinting);
    jobShownItem_ = recordIndex;
    ShowProgressNextFrame();
}

void CQDKPreviewPro::OnPrintItemDone(int32_t recordIndex, const PrintItemResult& result)
{
    jobAhead_.erase(recordIndex);
    OnItemPrinted(recordIndex, result);
}

void CQDKPreviewPro::OnItemPrinted(int32_t index, const PrintItemResult& result)
{
    if (result.unconfirmed) {
        ++jobCounts_.unknown;
        printList_->SetRecordStatus(index, PrintListItem::kUnknown, QStringLiteral("打印结果未知！"));
        ShowProgressNextFrame();
        return;
    }
    if (result.code != 0) {
        printList_->SetRecordStatus(index, PrintListItem::kFailed, result.message);
        ShowProgressNextFrame();
        return;
    }
    printList_->SetRecordStatus(index, PrintListItem::kPrinted);
    // The list keeps what was printed only where it differs from what it shows (numbers taken
    // after others took some), so a long run keeps no copy of its items.
    Json::Value record;
    if (ParseRecordJson(record, result.json) && JsonStyledWriter::Write(printList_->ItemValue(index)) != result.json)
        printList_->SetItemValue(index, record);
    if (!result.logged) ++jobCounts_.unlogged;
    ShowProgressNextFrame();
}

// A frame, or longer when painting the window takes more than a tenth of the time, so that the
// job's threads keep the processor.
void CQDKPreviewPro::ShowProgressNextFrame()
{
    if (progressTimer_.isActive()) return;
    progressTimer_.start(std::max(kFrameMs, 9 * lastPaintMs_));
}

void CQDKPreviewPro::ShowProgress()
{
    progressTimer_.stop();
    if (jobShownItem_ >= 0)
        printList_->ScrollItemToTop(jobShownItem_);
    else
        printList_->Layout();
}

void CQDKPreviewPro::OnPrintFinished(int32_t itemCount, int32_t failures, int32_t notLogged)
{
    printing_ = false;
    ShowProgress();
    jobCounts_.total += itemCount;
    jobCounts_.failures += failures;
    jobCounts_.unlogged += notLogged;
    MarkItemsNotTaken();
    SetStatus(jobCounts_.Text());
    SetRootEnabled(true);
    if (autoCloseCheck_->IsChecked()) QTimer::singleShot(0, this, [this] { reject(); });
}

// A job that stopped early (its output failed) leaves the items it never took, those handed to it
// ahead among them: they count as failed, and can be printed again once the output works. Items
// printed, or of unknown outcome, in an earlier job keep their mark.
void CQDKPreviewPro::MarkItemsNotTaken()
{
    for (const int index : jobAhead_) MarkItemStopped(index);
    jobAhead_.clear();
    for (int index = jobNext_; index < printList_->ItemCount(); ++index) {
        const int32_t status = printList_->ItemStatus(index);
        if (status != PrintListItem::kPrinted && status != PrintListItem::kUnknown) MarkItemStopped(index);
    }
    jobNext_ = printList_->ItemCount();
    printList_->Layout();
}

void CQDKPreviewPro::MarkItemStopped(int index)
{
    printList_->SetRecordStatus(index, PrintListItem::kFailed, QStringLiteral("打印已停止！"));
    ++jobCounts_.total;
    ++jobCounts_.failures;
}

// Stops a running job at its next item boundary and waits for its end: its rows are settled and
// nothing of it runs on once the window is gone. Calls the job queued for the window meanwhile
// are dropped, which releases the job's thread.
void CQDKPreviewPro::StopJob()
{
    if (!jobControl_) return;
    if (!jobControl_->Ended()) {
        bridge_.invalidate();
        jobControl_->RequestStop();
    }
    while (!jobControl_->WaitForEnd(10)) QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    jobControl_.reset();
}

void CQDKPreviewPro::OnPrintMessage(const QString& text)
{
    UserFeedback::Current().message(text, this);
}

}  // namespace morvak
