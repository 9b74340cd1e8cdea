#pragma once
// A database cell as the local preview puts it into a print record.

#include <QString>

#include "data/DbValue.h"

namespace morvak {

// Null and empty cells give "". Integers of any width in full decimal; reals as "%10.6f" (right
// aligned in ten characters, six places); currency as a zh-CN amount ("¥1,234.50"); dates as
// "yyyy/M/d H:mm:ss" (the date alone at midnight, the time alone on 1899-12-30); text as it is;
// "TRUE"/"FALSE"; decimals exactly. Every other type (binary data, by reference, arrays …) gives
// "Unk type <code>/n" and false.
bool VariantToText(const DbValue& value, QString& out);

}  // namespace morvak
