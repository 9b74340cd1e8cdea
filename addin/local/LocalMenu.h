#pragma once
// A pop-up menu of the local designer as data: its resource id, the title of its popup and its
// items. The designer builds one, the prompts show it and answer the chosen item's id.

#include <QString>
#include <cstdint>
#include <vector>

namespace morvak {

struct LocalMenuItem {
    uint32_t id = 0;  // 0: a separator
    QString text;     // "&" marks the mnemonic, "\t" starts the key text
    bool enabled = true;
};

struct LocalMenu {
    uint32_t resourceId = 0;
    QString title;
    std::vector<LocalMenuItem> items;

    // The item of that id; null when there is none.
    const LocalMenuItem* Find(uint32_t itemId) const
    {
        for (const LocalMenuItem& item : items)
            if (item.id == itemId && itemId != 0) return &item;
        return nullptr;
    }
};

}  // namespace morvak
