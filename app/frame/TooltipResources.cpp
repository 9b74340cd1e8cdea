#include "app/frame/TooltipResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares its function in the enclosing namespace, so it runs from here; the
// call also keeps the resources in the link of the static library.
static void RegisterTooltipResources()
{
    Q_INIT_RESOURCE(tooltip);
}

namespace morvak {

void EnsureTooltipResources()
{
    static const bool registered = (RegisterTooltipResources(), true);
    (void)registered;
}

}  // namespace morvak
