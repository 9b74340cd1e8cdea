#pragma once
// One row of a UITree, as the owner added it.

#include <QString>

#include "platform/Geometry.h"

namespace morvak {

struct UITreeItem {
    int id = 0;        // given by the tree from 1 up
    int parentId = 0;  // 0 for a root
    int icon = -1;     // 0, 1 or 2: a picture of the icon strip; anything else: none
    int level = 0;     // indentation, given by the owner
    bool expanded = false;
    QString text;
    QString data;   // the owner's value (a path, for instance); not shown
    Size textSize;  // text in the tree's font, measured when added
};

}  // namespace morvak
