#pragma once
// The context menus the designer registers by name before its frame loads, with their menu ids.

#include <QString>
#include <cstdint>
#include <vector>

namespace morvak {

struct ContextMenuName {
    QString name;
    uint32_t menuId = 0;
};

// "编辑" 119, "资源管理器" 176, "我的标签" 190, "预置标签" 189, 201 and 202, in that order.
const std::vector<ContextMenuName>& ContextMenuNames();

}  // namespace morvak
