#pragma once
// Listener interfaces of the add-in's own controls, in the manner of ui/UIListeners.h: operations
// that do nothing by default, held by the controls as non-owning pointers.

namespace morvak {

class UITree;

// UITree: the row the user selected, by item id. Not called for selections made by the owner.
class OnTreeSelectionListener {
public:
    virtual ~OnTreeSelectionListener() = default;
    virtual void OnTreeSelectionChanged(UITree* /*tree*/, int /*itemId*/) {}
};

}  // namespace morvak
