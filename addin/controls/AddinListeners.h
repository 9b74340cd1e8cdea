#pragma once
// Listener interfaces of the add-in's own controls, in the manner of ui/UIListeners.h: operations
// that do nothing by default, held by the controls as non-owning pointers.

#include "platform/Geometry.h"

namespace morvak {

class UITree;
class UIGrid;
class UIBaseAdapter;

// UITree: the row the user selected, by item id. Not called for selections made by the owner.
class OnTreeSelectionListener {
public:
    virtual ~OnTreeSelectionListener() = default;
    virtual void OnTreeSelectionChanged(UITree* /*tree*/, int /*itemId*/) {}
};

// An adapter's data or selection changed; normally the grid that shows it.
class OnDataChangedListener {
public:
    virtual ~OnDataChangedListener() = default;
    virtual void OnDataChanged(UIBaseAdapter* /*adapter*/) {}
};

// Item events of a UIGrid or UIList, by item index.
class OnItemClickListener {
public:
    virtual ~OnItemClickListener() = default;
    virtual void OnItemClick(UIGrid* /*grid*/, UIBaseAdapter* /*adapter*/, int /*index*/) {}
};

class OnItemDbClickListener {
public:
    virtual ~OnItemDbClickListener() = default;
    virtual void OnItemDbClick(UIGrid* /*grid*/, UIBaseAdapter* /*adapter*/, int /*index*/) {}
};

// On every release of a pressed item: the release point and the item's cell moved as far as the
// mouse travelled, both in window coordinates. A plain click reports the unmoved cell first.
class OnItemDragListener {
public:
    virtual ~OnItemDragListener() = default;
    virtual void OnItemDrag(UIGrid* /*grid*/, UIBaseAdapter* /*adapter*/, const Point& /*point*/,
                            const Rect& /*movedRect*/, int /*index*/)
    {
    }
};

}  // namespace morvak
