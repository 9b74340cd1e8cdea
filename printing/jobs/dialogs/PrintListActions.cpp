#include "printing/jobs/dialogs/PrintListActions.h"

#include <algorithm>

#include "data/DBFlowHelper.h"
#include "model/design/DPaper.h"
#include "foundation/PrintDataMembers.h"
#include "printing/jobs/dialogs/PreviewDialogs.h"
#include "printing/jobs/dialogs/UIBasePrint.h"

namespace morvak {

namespace {

std::optional<BoundField> BoundFormat(const UIBasePrint& list, const char* member)
{
    BoundField field;
    if (!list.FindBoundField(QString::fromUtf8(member), field)) return std::nullopt;
    return field;
}

}  // namespace

CountFormats CountFormatsOf(const UIBasePrint& list)
{
    return CountFormats{BoundFormat(list, kCopiesMember), BoundFormat(list, kSerialCopiesMember)};
}

int32_t LabelsPerSheet(const DPaper& paper)
{
    return std::max<int32_t>(paper.rows, 1) * std::max<int32_t>(paper.columns, 1);
}

void PreviewSerialNumbers(const UIBasePrint& list, Json::Value& records)
{
    QStringList factors;
    list.GetSerialFactorIds(factors);
    if (factors.isEmpty() || !records.isArray() || records.empty()) return;
    DBFlowHelper* store = DBFlowHelper::Instance();
    if (store == nullptr) return;
    const auto count = static_cast<int32_t>(std::min<Json::ArrayIndex>(records.size(), INT32_MAX));
    for (const QString& factor : factors) {
        QStringList numbers;
        QStringList fields;
        if (!store->NextSerialNumber(false, factor, count, numbers)) continue;
        list.GetSerialFieldsOfFactor(factor, fields);
        if (!fields.isEmpty()) SpreadSerialNumbers(records, numbers, fields);
    }
}

bool EditItemForms(PreviewDialogs& dialogs, QWidget* parent, UIBasePrint& list, int index)
{
    if (LabelsPerSheet(list.Paper()) < 2) {
        if (list.Item(index) == nullptr) return false;
        FormInputMap form;
        list.GetFormInputMap(index, form);
        form.itemIndex = index;
        form.row = 0;
        return dialogs.RunForm(parent, form) && list.ApplyFormInput(form);
    }
    FormInputMapArray rows;
    list.GetFormInputRows(index, rows);
    return dialogs.RunList(parent, rows) && list.ApplyFormInput(rows);
}

bool EditAllForms(PreviewDialogs& dialogs, QWidget* parent, UIBasePrint& list)
{
    FormInputMapArray rows;
    list.GetAllFormInputRows(rows);
    return dialogs.RunList(parent, rows) && list.ApplyFormInput(rows);
}

}  // namespace morvak
