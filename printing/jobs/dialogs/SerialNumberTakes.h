#pragma once
// Serial numbers for the items of one print run, taken from the store item by item and written
// into the fields bound to each of the label's factors. An item whose numbers cannot all be taken
// and committed (the store locked past its time-out, damaged, the disk full, the factor gone)
// must not print. Once a take failed, the run's later items fail at once with the same message
// rather than each waiting on the store again.

#include <QString>
#include <QStringList>
#include <json/value.h>

namespace morvak {

class UIBasePrint;

class SerialNumberTakes {
public:
    // Without take, no item takes numbers: each keeps those it has.
    explicit SerialNumberTakes(const UIBasePrint& list, bool take = true);

    // Takes and writes the item's numbers (an item that wants none takes none); false when the
    // item must not print. Numbers taken for a factor before another one failed stay used.
    bool Take(Json::Value& item);
    // Why an item was refused.
    static QString FailureMessage() { return QStringLiteral("流水号获取失败！"); }

private:
    const UIBasePrint& list_;
    QStringList factors_;
    bool failed_ = false;
};

}  // namespace morvak
