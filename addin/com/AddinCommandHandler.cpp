#include "addin/com/AddinCommandHandler.h"

namespace morvak {

namespace {

// Until the print and design dialogs are in the library, the commands end without effect.
class NoDialogs : public AddinCommandHandler {
public:
    HRESULT Run(AddinCommand, AddinCommandContext&) override { return S_OK; }
};

}  // namespace

AddinCommandHandler& DefaultAddinCommands()
{
    static NoDialogs handler;
    return handler;
}

}  // namespace morvak
