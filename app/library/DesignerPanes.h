#pragma once
// The designer's six panes for the main frame: the label, picture and symbol panes over the
// frame's documents, the data-source pane and the properties pane with their pages.

#include "app/frame/FramePanes.h"

namespace morvak {

FramePanes DesignerPanes();

}  // namespace morvak
