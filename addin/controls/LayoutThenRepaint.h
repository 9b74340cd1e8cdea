#pragma once
// The add-in's controls re-lay themselves out without painting and end with one repaint.

#include "ui/UIControl.h"

namespace morvak {

// control.Layout() with its manager's painting switched off, the switch restored to what it was,
// then one repaint of the whole window (which does nothing while an outer layout keeps it off).
void LayoutThenRepaint(UIControl& control);

}  // namespace morvak
