/*
 * Lays a control out while painting is suppressed, then repaints the whole window once.
 */
#include "addin/controls/LayoutThenRepaint.h"

#include "ui/UIBaseManager.h"

namespace morvak {

void LayoutThenRepaint(UIControl& control)
{
    UIBaseManager* manager = control.Manager();
    // Without a manager there is no painting switch to turn off and no window to invalidate.
    if (!manager) {
        control.Layout();
        return;
    }
    const bool painting = manager->paintEnabled;
    manager->paintEnabled = false;
    control.Layout();
    // The earlier value is restored rather than true, so nested calls leave painting off until the
    // outermost call ends.
    manager->paintEnabled = painting;
    manager->InvalidateAll();
}

}  // namespace morvak
