// The preview-and-print window's print data: loading and expanding it, serial numbers, the data
// dialogs and the option controls.

#include "data/DBFlowHelper.h"
#include "foundation/AppFolders.h"
#include "foundation/PrintDataMembers.h"
#include "printing/jobs/PrintDataExpansion.h"
#include "printing/jobs/PrintRecords.h"
#include "printing/jobs/dialogs/CQDKPreviewPro.h"
#include "printing/jobs/dialogs/PreviewDialogs.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "ui/UICheckBox.h"
#include "ui/UIImageButton.h"
#include "ui/UILabel.h"
#include "ui/UINumericUpDown.h"

#include <algorithm>
#include <exception>

namespace morvak {

namespace {

std::optional<BoundField> BoundFormat(const UIBasePrint& list, const char* member)
{
    BoundField field;
    if (!list.FindBoundField(QString::fromUtf8(member), field)) return std::nullopt;
    return field;
}

}  // namespace

int32_t CQDKPreviewPro::LoadPrintData(std::string_view text)
{
    printButton_->SetEnabled(false);
    try {
        const CountFormats formats{BoundFormat(*printList_, kCopiesMember),
                                   BoundFormat(*printList_, kSerialCopiesMember)};
        Json::Value records;
        const PrintDataResult result = ExpandPrintData(text, formats, serialCopiesBox_->GetValue(), records);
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

void CQDKPreviewPro::SetPrintRecords(Json::Value records)
{
    printList_->ClearItems();
    PreviewSerialNumbers(records);
    const DPaper& paper = printList_->Paper();
    const int32_t perSheet = (paper.rows > 1 || paper.columns > 1) ? paper.rows * paper.columns : 1;
    for (Json::Value& item : SheetItems(records, perSheet)) printList_->AppendItem(std::move(item));
    totalLabel_->SetText(QString::fromUtf8("总计：%1 张标签").arg(printList_->ItemCount()));
    printList_->Layout();
    printButton_->SetEnabled(true);
    SetStatus("打印数据加载成功！");
}

// Numbers the records would take, without taking them from the store.
void CQDKPreviewPro::PreviewSerialNumbers(Json::Value& records)
{
    QStringList factors;
    printList_->GetSerialFactorIds(factors);
    if (factors.isEmpty() || !records.isArray() || records.empty()) return;
    DBFlowHelper* store = DBFlowHelper::Instance();
    if (store == nullptr) return;
    for (const QString& factor : factors) {
        QStringList numbers;
        QStringList fields;
        if (!store->NextSerialNumber(false, factor, static_cast<int32_t>(records.size()), numbers)) continue;
        printList_->GetSerialFieldsOfFactor(factor, fields);
        if (!fields.isEmpty()) SpreadSerialNumbers(records, numbers, fields);
    }
}

void CQDKPreviewPro::AssignSerialNumbers(Json::Value& item)
{
    QStringList factors;
    printList_->GetSerialFactorIds(factors);
    const int32_t wanted = SerialNumbersWanted(item);
    if (factors.isEmpty() || wanted < 1) return;
    DBFlowHelper* store = DBFlowHelper::Instance();
    if (store == nullptr) return;
    for (const QString& factor : factors) {
        QStringList fields;
        printList_->GetSerialFieldsOfFactor(factor, fields);
        if (fields.isEmpty()) continue;
        QStringList numbers;
        if (store->NextSerialNumber(true, factor, wanted, numbers)) SpreadSerialNumbers(item, numbers, fields);
    }
}

void CQDKPreviewPro::OnCheckChanged(UIControl* sender, bool checked)
{
    if (sender != defaultValueCheck_ || printList_->defaultValueMode == checked) return;
    printList_->defaultValueMode = checked;
    printList_->Invalidate();
}

void CQDKPreviewPro::OnValueChanged(UIControl* sender, int /*value*/)
{
    if (printing_) return;
    if (sender == copiesBox_) {
        const int32_t copies = std::max(copiesBox_->GetValue(), 1);
        if (copies == printList_->copiesFactor) return;
        printList_->copiesFactor = copies;
        printList_->Invalidate();
    } else if (sender == serialCopiesBox_ && !printDataText_.empty()) {
        LoadPrintData(printDataText_);
    }
}

void CQDKPreviewPro::OnDataItemDbClick(UIControl* /*sender*/, int recordIndex)
{
    const DPaper& paper = printList_->Paper();
    if (paper.rows * paper.columns < 2) {
        if (printList_->Item(recordIndex) == nullptr) return;
        FormInputMap form;
        printList_->GetFormInputMap(recordIndex, form);
        form.itemIndex = recordIndex;
        form.row = 0;
        if (dialogs_->RunForm(this, form) && printList_->ApplyFormInput(form)) printList_->Invalidate();
        return;
    }
    FormInputMapArray rows;
    printList_->GetFormInputRows(recordIndex, rows);
    if (dialogs_->RunList(this, rows) && printList_->ApplyFormInput(rows)) printList_->Invalidate();
}

void CQDKPreviewPro::RunSolutionDialog()
{
    QString solution;
    if (!SolutionIniExists(printList_->LabelId(), solution)) return;
    std::string data;
    if (!dialogs_->RunSolution(this, solution, data)) return;
    printDataText_ = std::move(data);
    LoadPrintData(printDataText_);
}

void CQDKPreviewPro::RunDataDialog()
{
    QStringList names;
    printList_->GetBoundFieldNames(names);
    std::string data;
    if (!dialogs_->RunDataEntry(this, names, data)) return;
    printDataText_ = std::move(data);
    LoadPrintData(printDataText_);
}

void CQDKPreviewPro::RunBatchEdit()
{
    FormInputMapArray rows;
    printList_->GetAllFormInputRows(rows);
    if (dialogs_->RunList(this, rows) && printList_->ApplyFormInput(rows)) printList_->Invalidate();
}

void CQDKPreviewPro::RunSettingsDialog()
{
    QString chosen;
    if (dialogs_->RunPrintSetting(this, portLabel_->Text(), chosen)) portLabel_->SetText(chosen);
}

}  // namespace morvak
