/*
 * Free functions the print windows call on a UIBasePrint: they read what the loaded label binds
 * (the count formats, the labels per sheet, the serial-number factors) and drive the
 * PreviewDialogs forms. PreviewSerialNumbers reads the factors and their flows from the store
 * once, then returns a closure that writes into each record the numbers it would get, without
 * taking any. The form functions choose between a single-record form and a table by the number of
 * labels per sheet. They write values back through ApplyFormInput only when the dialog returns
 * true.
 */
#include "printing/jobs/dialogs/PrintListActions.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/DBFlowHelper.h"
#include "data/FlowNumbers.h"
#include "model/design/DPaper.h"
#include "foundation/PrintDataMembers.h"
#include "printing/jobs/dialogs/PreviewDialogs.h"
#include "printing/jobs/dialogs/UIBasePrint.h"

namespace morvak {

namespace {

// Copies out the format that the list's analysis bound to member; nullopt when no element bound to
// that field carries a format.
std::optional<BoundField> BoundFormat(const UIBasePrint& list, const char* member)
{
    BoundField field;
    if (!list.FindBoundField(QString::fromUtf8(member), field)) return std::nullopt;
    return field;
}

}  // namespace

CountFormats CountFormatsOf(const UIBasePrint& list)
{
    // Each of the two count fields is looked up on its own, so either one can be absent while the
    // other is present.
    return CountFormats{BoundFormat(list, kCopiesMember), BoundFormat(list, kSerialCopiesMember)};
}

int32_t LabelsPerSheet(const DPaper& paper)
{
    // Zero or negative rows and columns count as 1, so the result is at least 1: a paper with 0
    // rows and 3 columns gives 1 × 3 = 3.
    return std::max<int32_t>(paper.rows, 1) * std::max<int32_t>(paper.columns, 1);
}

PrintSheets::RecordStep PreviewSerialNumbers(const UIBasePrint& list)
{
    QStringList factors;
    list.GetSerialFactorIds(factors);
    // The store is asked for only when the label has serial factors; no factors or a null store
    // gives an empty step.
    DBFlowHelper* store = factors.isEmpty() ? nullptr : DBFlowHelper::Instance();
    if (store == nullptr) return {};
    struct Preview {
        FlowNO flow;
        std::vector<std::string> fields;
    };
    // Shared, so every copy of the returned step reads the same previews.
    auto previews = std::make_shared<std::vector<Preview>>();
    for (const QString& factor : factors) {
        Preview preview;
        QStringList fields;
        list.GetSerialFieldsOfFactor(factor, fields);
        // A factor with no bound field, or whose flow the store does not return, is skipped; the
        // flow is copied here, so the step works from the store as it is now.
        if (fields.isEmpty() || !store->GetFlow(factor, preview.flow)) continue;
        for (const QString& field : fields) preview.fields.push_back(field.toStdString());
        previews->push_back(std::move(preview));
    }
    // No usable factor gives an empty step rather than one that does nothing.
    if (previews->empty()) return {};
    // The clock is read once here, so every record's number is worked out against the same moment;
    // for record index, one number after index is generated from the copied flow, and the store is
    // not written.
    return [previews, now = FlowClockNow()](Json::Value& record, int64_t index) {
        for (const Preview& preview : *previews) {
            QStringList numbers;
            GenerateFlowNumbersAfter(index, 1, preview.flow, numbers, now);
            if (numbers.isEmpty()) continue;
            const std::string number = numbers.front().toStdString();
            // Every field bound to the factor gets the same number.
            for (const std::string& field : preview.fields) record[field] = number;
        }
    };
}

bool EditItemForms(PreviewDialogs& dialogs, QWidget* parent, UIBasePrint& list, int index)
{
    // With at most one label per sheet an item is a single record, so it gets one form for row 0;
    // with more labels, the item's data rows go into a table.
    if (LabelsPerSheet(list.Paper()) < 2) {
        // A missing item returns false without opening a form.
        if (!list.HasItem(index)) return false;
        FormInputMap form;
        list.GetFormInputMap(index, form);
        // itemIndex and row are set again because GetFormInputMap clears the map and returns
        // before setting them when the label has no editable field.
        form.itemIndex = index;
        form.row = 0;
        // ApplyFormInput runs only after the dialog returns true; the result is true only when a
        // value was written.
        return dialogs.RunForm(parent, form) && list.ApplyFormInput(form);
    }
    FormInputMapArray rows;
    list.GetFormInputRows(index, rows);
    return dialogs.RunList(parent, rows) && list.ApplyFormInput(rows);
}

bool EditAllForms(PreviewDialogs& dialogs, QWidget* parent, UIBasePrint& list)
{
    FormInputMapArray rows;
    // The rows of every item, in order; each map carries its own item index and row, so
    // ApplyFormInput writes it back to its own item.
    list.GetAllFormInputRows(rows);
    return dialogs.RunList(parent, rows) && list.ApplyFormInput(rows);
}

}  // namespace morvak
