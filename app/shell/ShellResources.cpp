#include "app/shell/ShellResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares its function in the enclosing namespace, so it runs from here; the
// call also keeps the resources in the link of the static library.
static void RegisterShellResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace morvak {

void EnsureShellResources()
{
    static const bool registered = (RegisterShellResources(), true);
    (void)registered;
}

}  // namespace morvak
