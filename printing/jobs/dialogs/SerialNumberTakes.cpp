/*
 * Takes serial numbers from the store item by item for one print run and writes them into the
 * fields bound to each factor. The factors are read once, at construction, and left empty when
 * take is false, so every Take then succeeds without touching the store. failed_ stays set after
 * the first failure.
 */
#include "printing/jobs/dialogs/SerialNumberTakes.h"

#include "data/DBFlowHelper.h"
#include "printing/jobs/PrintDataExpansion.h"
#include "printing/jobs/dialogs/UIBasePrint.h"

namespace morvak {

SerialNumberTakes::SerialNumberTakes(const UIBasePrint& list, bool take) : list_(list)
{
    if (take) list_.GetSerialFactorIds(factors_);
}

bool SerialNumberTakes::Take(Json::Value& item)
{
    // An item that wants no numbers, or a run without factors, succeeds before the failure flag is
    // checked.
    const int32_t wanted = SerialNumbersWanted(item);
    if (factors_.isEmpty() || wanted < 1) return true;
    if (failed_) return false;
    DBFlowHelper* store = DBFlowHelper::Instance();
    for (const QString& factor : factors_) {
        QStringList fields;
        list_.GetSerialFieldsOfFactor(factor, fields);
        if (fields.isEmpty()) continue;
        QStringList numbers;
        // The count must match exactly: a shorter list for wanted 5 counts as a failure and sets
        // failed_.
        if (!store->NextSerialNumber(true, factor, wanted, numbers) || numbers.size() != wanted) {
            failed_ = true;
            return false;
        }
        SpreadSerialNumbers(item, numbers, fields);
    }
    return true;
}

}  // namespace morvak
