#pragma once
// The add-in's print commands: PrintLine (the active cell's row), PrintPage (the filled rows from
// row 2 down), PrintSelect (the filled rows at the start of each selected area) and PrintConfig
// (the print-setting dialog, then the header template on the active worksheet). The printed rows
// go to the local preview with the bytes of the chosen label. Every failure is a message after
// which the command ends without printing.

#include "addin/com/AddinCommandHandler.h"

#include <QStringList>
#include <string>

namespace morvak {

class AddinPrintUi;

class AddinPrintCommands : public AddinCommandHandler {
public:
    explicit AddinPrintCommands(AddinPrintUi& ui) : ui_(ui) {}

    // DesignLabel is not one of these: S_OK without effect.
    HRESULT Run(AddinCommand command, AddinCommandContext& context) override;

    // Reads the label file whole and hands it with printData to the preview.
    void PrintLabelData(const QString& labelPath, const std::string& printData);
    // Adds each name that the header (row 1) lacks into the header's first empty cells from A
    // rightwards; no other cell changes, so the rows below stay. False when a call of the host
    // failed (the template may then be incomplete).
    static bool WriteExcelTemplate(SheetHost& host, const QStringList& fieldNames);

private:
    void PrintConfig(AddinCommandContext& context);
    void PrintRows(AddinCommand command, AddinCommandContext& context);

    AddinPrintUi& ui_;
};

}  // namespace morvak
