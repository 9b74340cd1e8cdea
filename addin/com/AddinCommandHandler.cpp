/*
 * Supplies the default command handler. PrintLine, PrintPage, PrintSelect and PrintConfig go to a
 * fresh AddinPrintCommands bound to the real dialogs. DesignLabel opens the local label designer
 * modally, and any other value does nothing.
 */
#include "addin/com/AddinCommandHandler.h"

#include "addin/com/AddinPrintCommands.h"
#include "addin/com/AddinPrintUi.h"
#include "addin/local/CQDKDesignerLocal.h"

namespace morvak {

namespace {

class DefaultCommands : public AddinCommandHandler {
public:
    HRESULT Run(AddinCommand command, AddinCommandContext& context) override
    {
        switch (command) {
        case AddinCommand::PrintLine:
        case AddinCommand::PrintPage:
        case AddinCommand::PrintSelect:
        case AddinCommand::PrintConfig: return AddinPrintCommands(AddinDialogs()).Run(command, context);
        case AddinCommand::DesignLabel: {
            CQDKDesignerLocal dialog(0);
            dialog.exec();
            return S_OK;
        }
        default: return S_OK;
        }
    }
};

}  // namespace

AddinCommandHandler& DefaultAddinCommands()
{
    // A function-local static, built on first use and shared by every caller for the rest of the
    // library's life.
    static DefaultCommands handler;
    return handler;
}

}  // namespace morvak
