/*
 * Returns a fixed list of menu names with their ids, built once on the first call; the same name
 * appears under several ids.
 */
#include "app/shell/ContextMenuNames.h"

namespace morvak {

const std::vector<ContextMenuName>& ContextMenuNames()
{
    static const std::vector<ContextMenuName> names = {
        {QStringLiteral("编辑"), 119},     {QStringLiteral("资源管理器"), 176},
        {QStringLiteral("我的标签"), 190}, {QStringLiteral("预置标签"), 189},
        {QStringLiteral("预置标签"), 201}, {QStringLiteral("预置标签"), 202},
    };
    return names;
}

}  // namespace morvak
