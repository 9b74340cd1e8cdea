#pragma once
// What the add-in's five commands do once the add-in object has decided to run one. The object
// keeps the state they share and hands it over; the print and design dialogs come in here.

#include "platform/ComResult.h"

#include <QString>

namespace morvak {

class SheetHost;

// The commands by dispatch identifier.
enum class AddinCommand { PrintLine = 1, PrintPage = 2, PrintSelect = 3, PrintConfig = 4, DesignLabel = 5 };

struct AddinCommandContext {
    SheetHost* host = nullptr;  // null for DesignLabel when no host is held
    QString addinFolder;  // the data root the add-in keeps its files in
    QString iniPath;      // the add-in's own ini there
    // The chosen label; the print-setting dialog may replace it, through PrintConfig or a print
    // command that finds no label (kept only when the command succeeds).
    QString labelPath;
};

class AddinCommandHandler {
public:
    virtual ~AddinCommandHandler() = default;
    // A failure result (or an exception) ends the command without effect.
    virtual HRESULT Run(AddinCommand command, AddinCommandContext& context) = 0;
};

// The handler the add-in object starts with.
AddinCommandHandler& DefaultAddinCommands();

}  // namespace morvak
