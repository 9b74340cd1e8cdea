#pragma once
// The common base of the add-in's local designer and local preview: the add-in's folders (those of
// the data root the designer uses) and its own ini file there, the control manager and root control in the
// host window, window messages turned into control input, double-buffered painting, and the
// operations both objects share. Operations a mode does not support show the mode's message in
// the status text (SetStatusText, which every subclass gives) and return -1.

#include <QString>
#include <cstdint>

#include "addin/local/QDKLocalInterface.h"
#include "printing/jobs/PrintTargetSettings.h"

namespace morvak {

class UIControl;
class UIManager;

class UILocalExample : public QDKLocalInterface {
public:
    enum Mode : int32_t { kDesignMode = 0, kPreviewMode = 1, kPrintMode = 2 };

    // The folders stay empty and manager and root null until CreateLocalUI.
    UILocalExample(int32_t id, int32_t mode);
    // Deletes root (with its children), then manager.
    ~UILocalExample() override;

    bool WindowProc(const LocalEvent& event, intptr_t* result) override;
    bool IsCommandEnabled(uint32_t command) override;
    int32_t LoadLabelFile(const char16_t* path) override;
    int32_t LoadPrintDataFromDatabase(const char16_t* connection, const char16_t* query) override;
    int32_t LoadPrintData(const char* utf8, int32_t length, bool grouping) override;
    int32_t LoadPrintDataText(const char16_t* text, bool grouping) override;
    int32_t Reserved6() override;
    int32_t Reserved7() override;
    int32_t Reserved8() override;
    int32_t Reserved9() override;
    int32_t Reserved10() override;
    int32_t Reserved11() override;
    // The print-settings dialog as a chooser (no current target, no owner).
    const char16_t* ChoosePrintPort() override;
    const char16_t* GetLabelCatalog() override;
    // Empty in the base.
    const char16_t* GetStatusText() override;
    const char16_t* GetPrintResult() override;
    // The label picker on userLabelsFolder.
    const char16_t* PickLabel() override;
    int32_t SelectPrintPort(const char16_t* name) override;
    int32_t SetPrintCopies(int32_t copies) override;
    int32_t Reserved19() override;
    int32_t SetDataFields(const char16_t* json) override;
    int32_t Reserved21() override;
    int32_t Reserved22() override;
    int32_t Reserved23() override;
    int32_t Reserved24() override;
    int32_t Reserved25() override;
    int32_t Reserved26() override;
    int32_t Reserved27() override;
    int32_t Reserved28() override;
    int32_t Reserved29() override;
    int32_t Reserved30() override;
    int32_t Reserved31() override;
    // Works out the folders, makes the manager on host and a disabled root control, lays it out
    // at the host's size. False when host is null or the manager or root cannot be made. A
    // subclass calls this first and stops when it fails.
    bool CreateLocalUI(QWidget* host) override;
    // Passes the text to SetStatusText.
    void ShowMessage(const char16_t* text) override;
    bool OnCommand(uint32_t id, uintptr_t wParam, intptr_t lParam) override;
    bool OnContextMenu(Point* point) override;

    // The full path of the library file this code was loaded from (the add-in library; a program
    // that links the code itself gets its own path).
    static QString LibraryPath();
    // Fills the folder fields from the data root and iniPath (AddinIniPath) from the library's
    // file name; all stay empty when the path names no file.
    void SetFolders(const QString& libraryPath);
    // The add-in's print targets (iniPath): what its print-settings dialogs write and its print
    // runs read.
    PrintTargetSettings PrintSettings() const { return PrintTargetSettings(iniPath); }

    int32_t mode;
    int32_t id;
    QString filesFolder;       // <data root>/Files
    QString logsFolder;        // filesFolder/Logs
    QString iniPath;           // <data root>/<library file name>.ini
    QString sysFontsFolder;    // filesFolder/SysFonts
    QString sysLabelsFolder;   // filesFolder/SysLabels
    QString userImagesFolder;  // filesFolder/UserImages
    QString userLabelsFolder;  // filesFolder/UserLabels
    QString chosenPort;        // ChoosePrintPort's result
    QString catalogText;       // GetLabelCatalog's result
    QString pickedLabel;       // PickLabel's result
    QString printResult;       // GetPrintResult's result, written by the preview's print run
    UIManager* manager = nullptr;  // owned
    UIControl* root = nullptr;     // owned; the manager's root control

protected:
    // The mode's message in the status text; -1.
    int32_t RejectInMode();
    // The text's UTF-16 units, never null; valid while text is neither changed nor destroyed.
    static const char16_t* TextOf(const QString& text);

private:
    bool HandleInput(const LocalEvent& event);
    bool PaintBuffered();
    void FreeUI();
};

}  // namespace morvak
