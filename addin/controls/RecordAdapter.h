#pragma once
// An adapter over a sequence of records it owns, shown by item controls of one kind. Item controls
// only point at the record they show, so the owner notifies after changing the records and before
// the grid paints again.

#include <memory>
#include <vector>

#include "addin/controls/UIBaseAdapter.h"
#include "ui/UIControl.h"

namespace morvak {

template <typename Record, typename Item>
class RecordAdapter : public UIBaseAdapter {
public:
    using UIBaseAdapter::UIBaseAdapter;

    int GetCount() const override { return static_cast<int>(items.size()); }

    // A new Item for the adapter's manager, showing no record until bound.
    std::unique_ptr<UIControl> CreateItemControl() override
    {
        auto item = std::make_unique<Item>(manager);
        PrepareItem(*item);
        return item;
    }

    // Binds only an Item, for an index of a record that exists.
    void BindItemControl(UIControl* control, int index) override
    {
        auto* item = dynamic_cast<Item*>(control);
        if (!item || index < 0 || index >= GetCount()) return;
        Record* record = items[static_cast<size_t>(index)].get();
        if (record) Bind(*item, *record, index);
    }

    // Deletes every record.
    virtual void Clear() { items.clear(); }

    std::vector<std::unique_ptr<Record>> items;

protected:
    virtual void PrepareItem(Item& /*item*/) {}
    virtual void Bind(Item& item, Record& record, int index) = 0;
};

}  // namespace morvak
