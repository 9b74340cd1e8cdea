#pragma once
// The text of a worksheet cell's value, as the add-in puts it into a print record or compares it
// with "": the same fixed zh-CN rules under every locale and for every host.

#include <QString>

#include "addin/com/SheetHost.h"

namespace morvak {

// Empty gives ""; numbers their shortest text of at most 15 significant digits with "." as the
// decimal point and "E+20" / "E-05" exponents where the digits would not fit; dates (the number
// counts days since 1899-12-30, the fraction being the time of day) as "2024/3/5", followed by
// " 13:04:05" when the time is not midnight, and the time alone on 1899-12-30; booleans "-1" and
// "0"; text unchanged. Error values, non-finite numbers and dates outside the years 100 to 9999
// have no text: false and out empty.
bool CellValueToText(const CellValue& value, QString& out);

}  // namespace morvak
