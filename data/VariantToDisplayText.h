#pragma once
// Display text of a database cell value, the same under every locale.

#include <QString>

#include "data/DbValue.h"

namespace morvak {

// Empty and null give "". Integers in decimal; reals with six decimals, then trailing zeros and a
// trailing point removed (2.5, 3, 100); currency as its shortest decimal (at most 4 places);
// dates as "yyyy/M/d H:mm:ss", the date alone at midnight and the time alone on 1899-12-30 (an
// impossible date gives ""); text as it is; "TRUE"/"FALSE"; decimals exactly, with as many
// places as their scale; "[BLOB]" and "[STREAM]". Any other type (by reference, arrays …) gives
// "Unk type <code>/n" and false.
bool VariantToDisplayText(const DbValue& value, QString& out);

}  // namespace morvak
