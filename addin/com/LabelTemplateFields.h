#pragma once
// The header a label wants on a worksheet: the names of the data fields its elements use, from
// the label file's field-name block, then "$打印份数$" and "$流水份数$".

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace morvak {

// Fills names (each once, in the block's order; null elements and empty texts skipped, logical ones as
// "true"/"false") and gives an empty text, or gives the message that refuses the label with
// names empty: "标签文件已损坏！", "标签版本不兼容！", "数据源格式不正确！" (the block is not a
// non-empty JSON array) or "读取失败" (an element is a number, array or object).
QString ReadTemplateFields(const std::vector<uint8_t>& labelBytes, QStringList& names);

}  // namespace morvak
