// The preview-and-print window's print data: loading and expanding it, serial numbers, the data
// dialogs and the option controls.

#include "data/SolutionFile.h"
#include "foundation/AppFolders.h"
#include "foundation/PrintDataMembers.h"
#include "printing/jobs/PrintDataExpansion.h"
#include "printing/jobs/PrintRecords.h"
#include "printing/jobs/PrintSheets.h"
#include "printing/jobs/PrintTargetSettings.h"
#include "printing/jobs/dialogs/CQDKPreviewPro.h"
#include "printing/jobs/dialogs/PreviewDialogs.h"
#include "printing/jobs/dialogs/PrintListActions.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "ui/UICheckBox.h"
#include "ui/UIImageButton.h"
#include "ui/UILabel.h"
#include "ui/UINumericUpDown.h"

#include <algorithm>
#include <exception>

namespace morvak {

// The text is shared because the expanded records keep spans of it; replacing it here frees the
// old text only once no sheets refer to it.
int32_t CQDKPreviewPro::LoadPrintData(std::string text)
{
    printDataText_ = std::make_shared<const std::string>(std::move(text));
    return ExpandLoadedPrintData();
}

int32_t CQDKPreviewPro::ExpandLoadedPrintData()
{
    // Disabled first so that every failure leaves printing off; only SetPrintRecords enables it
    // again.
    printButton_->SetEnabled(false);
    try {
        const CountFormats formats = CountFormatsOf(*printList_);
        ExpandedPrintData records;
        const PrintDataResult result =
            reprint_ ? ExpandLoggedPrintData(*printDataText_, records)
                     : ExpandPrintData(printDataText_, formats, serialCopiesBox_->GetValue(), records);
        switch (result) {
        case kPrintDataOk:
            SetPrintRecords(std::move(records));
            return 0;
        case kPrintDataBadJson:
        case kPrintDataNotArray:
            SetStatus("打印数据格式不正确！");
            return result;
        case kPrintDataEmpty:
        case kPrintDataNoRecords:
            SetStatus("打印数据不能为空！");
            return result;
        }
    } catch (const std::exception&) {
    }
    SetStatus("打印数据加载异常！");
    return -1;
}

void CQDKPreviewPro::SetPrintRecords(ExpandedPrintData records)
{
    // A reprint shows and prints the numbers its records were logged with.
    PrintSheets::RecordStep step = reprint_ ? PrintSheets::RecordStep() : PreviewSerialNumbers(*printList_);
    printList_->SetItems(std::make_shared<const PrintSheets>(std::move(records), LabelsPerSheet(printList_->Paper()),
                                                             std::move(step), !reprint_));
    totalLabel_->SetText(QString::fromUtf8("总计：%1 张标签").arg(printList_->ItemCount()));
    printButton_->SetEnabled(true);
    SetStatus("打印数据加载成功！");
}

void CQDKPreviewPro::OnCheckChanged(UIControl* sender, bool checked)
{
    // Other senders, and clicks that leave the mode unchanged, cause no repaint.
    if (sender != defaultValueCheck_ || printList_->defaultValueMode == checked) return;
    printList_->defaultValueMode = checked;
    printList_->Invalidate();
}

void CQDKPreviewPro::OnValueChanged(UIControl* sender, int /*value*/)
{
    // Ignored while printing, so the items of a running job are neither rescaled nor reloaded.
    if (printing_) return;
    if (sender == copiesBox_) {
        // Clamped to at least 1, so a value of 0 gives a factor of 1.
        const int32_t copies = std::max(copiesBox_->GetValue(), 1);
        if (copies == printList_->copiesFactor) return;
        printList_->copiesFactor = copies;
        printList_->Invalidate();
    } else if (sender == serialCopiesBox_ && printDataText_ && !printDataText_->empty()) {
        ExpandLoadedPrintData();
    }
}

void CQDKPreviewPro::OnDataItemDbClick(UIControl* /*sender*/, int recordIndex)
{
    // Repaints only when the edit dialog reports a change.
    if (EditItemForms(*dialogs_, this, *printList_, recordIndex)) printList_->Invalidate();
}

QString CQDKPreviewPro::RunnableSolution() const
{
    QString path;
    // SolutionIniExists fills path. The result is empty when there is no solution file or it has
    // no runnable binding.
    return SolutionIniExists(printList_->LabelId(), path) && SolutionFile(path).HasRunnableBinding() ? path : QString();
}

void CQDKPreviewPro::RunSolutionDialog()
{
    const QString solution = RunnableSolution();
    if (solution.isEmpty()) return;
    std::string data;
    if (!dialogs_->RunSolution(this, solution, data)) return;
    // Data from the dialogs are never a reprint, so serial copies apply again.
    SetReprint(false);
    LoadPrintData(std::move(data));
}

void CQDKPreviewPro::RunDataDialog()
{
    QStringList names;
    printList_->GetBoundFieldNames(names);
    std::string data;
    if (!dialogs_->RunDataEntry(this, names, data)) return;
    SetReprint(false);
    LoadPrintData(std::move(data));
}

void CQDKPreviewPro::RunBatchEdit()
{
    if (EditAllForms(*dialogs_, this, *printList_)) printList_->Invalidate();
}

void CQDKPreviewPro::RunSettingsDialog()
{
    QString chosen;
    // The port label changes only when the dialog returns true.
    if (dialogs_->RunPrintSetting(this, PrintTargetSettings(iniPath_), portLabel_->Text(), chosen))
        portLabel_->SetText(chosen);
}

}  // namespace morvak
