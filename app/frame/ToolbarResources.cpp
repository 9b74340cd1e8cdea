#include "app/frame/ToolbarResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares its function in the enclosing namespace, so it runs from here; the
// call also keeps the resources in the link of the static library.
static void RegisterToolbarResources()
{
    Q_INIT_RESOURCE(toolbar);
}

namespace morvak {

void EnsureToolbarResources()
{
    static const bool registered = (RegisterToolbarResources(), true);
    (void)registered;
}

}  // namespace morvak
