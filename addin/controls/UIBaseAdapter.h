#pragma once
// The data behind a UIGrid or UIList: how many items there are, a new item control for a cell, and
// the filling of a control with one item. The grid owns its adapter and pools the controls; an
// adapter's owner changes the data and then calls NotifyDataChanged.

#include <memory>

#include "addin/controls/AddinListeners.h"

namespace morvak {

class UIBaseManager;
class UIControl;

class UIBaseAdapter {
public:
    explicit UIBaseAdapter(UIBaseManager* manager) : manager(manager) {}
    UIBaseAdapter(const UIBaseAdapter&) = delete;
    UIBaseAdapter& operator=(const UIBaseAdapter&) = delete;
    virtual ~UIBaseAdapter() = default;

    virtual int GetCount() const { return 0; }
    // A new item control for manager; null when the adapter makes none.
    virtual std::unique_ptr<UIControl> CreateItemControl() { return nullptr; }
    // Shows item index in control; controls of another kind and indexes out of range are left alone.
    virtual void BindItemControl(UIControl* /*control*/, int /*index*/) {}

    // Tells dataChangedListener, when set.
    void NotifyDataChanged()
    {
        if (dataChangedListener) dataChangedListener->OnDataChanged(this);
    }

    OnDataChangedListener* dataChangedListener = nullptr;  // not owned; the grid, once set on one
    UIBaseManager* manager;
};

}  // namespace morvak
