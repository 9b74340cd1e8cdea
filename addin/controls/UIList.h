#pragma once
// A grid of one column with rows 40 high.

#include "addin/controls/UIGrid.h"

namespace morvak {

class UIList : public UIGrid {
public:
    explicit UIList(UIBaseManager* manager) : UIGrid(manager)
    {
        columns = 1;
        itemHeight = 40;
    }
};

}  // namespace morvak
