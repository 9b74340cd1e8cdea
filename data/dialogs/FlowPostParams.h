#pragma once
// The request block of an online change of one serial-number factor: the window told of the
// outcome, the factor (defaults, then filled by the caller) and the reply record. The busy
// dialog's task holds it until it ends.

#include "data/FlowNO.h"
#include "data/dialogs/ServiceWindow.h"
#include "foundation/HttpPostData.h"

namespace morvak {

struct FlowPostParams {
    ServiceWindow owner;
    FlowNO flow;
    HttpPostData reply;
};

}  // namespace morvak
