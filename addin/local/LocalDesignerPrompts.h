#pragma once
// Every message box, question, file dialog and dialog of the add-in's local designer, behind one
// interface, so that its commands run without widgets in tests. WidgetLocalDesignerPrompts shows
// the real ones. A call returns true (or a non-empty answer) only when the user confirmed; out
// values are then set and left alone otherwise.

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/Geometry.h"

namespace morvak {

class DPaper;
class UIBaseCanvas;
struct LocalMenu;
struct PreviewRequest;

// Where the save-label dialog puts a label.
struct LibraryLabelPlace {
    QString categoryFolder;  // the chosen category's folder (it existed when OK was pressed)
    QString name;            // the label's name
    QString filePath;        // categoryFolder + "/" + name + ".vrl"
};

class LocalDesignerPrompts {
public:
    virtual ~LocalDesignerPrompts() = default;

    // A message box with OK only.
    virtual void Message(const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;

    // The paper wizard of a new label, owned by the host; paper is the chosen paper after OK.
    virtual bool RunPaperWizard(DPaper& paper) = 0;
    // The save-label dialog below root. labelPath empty: a new label, category and name start
    // empty. Otherwise they start from that label file, and a non-empty presetName replaces its
    // name.
    virtual bool RunLabelEditor(const QString& root, const QString& labelPath, const QString& presetName,
                                LibraryLabelPlace& place) = 0;
    // The name prompt, showing name at opening, no name taken; name is the name typed after OK.
    virtual bool AskName(QString& name) = 0;
    // The category manager of root, modal, no owner; how many categories it changed.
    virtual int RunCategoryManager(const QString& root) = 0;
    // A read-only text in its own window (the sample record), modal.
    virtual void ShowText(const QString& text) = 0;

    // A label file to open (".vrl"); empty when cancelled.
    virtual QString ChooseLabelFile() = 0;
    // Picture files to add to the user pictures; empty when cancelled.
    virtual QStringList ChoosePictureFiles() = 0;

    // The print wizard on the label of canvas, name being the label's name; true when it ended
    // with OK.
    virtual bool RunPrintWizard(UIBaseCanvas& canvas, const QString& name) = 0;
    // The local preview of request, modal, no owner; id is the designer's.
    virtual void ShowPreview(int32_t id, const PreviewRequest& request) = 0;
    // The options dialog on that ini file, modal, no owner.
    virtual void RunSetup(const QString& iniPath) = 0;
    // The about box, modal.
    virtual void RunAbout() = 0;
    // The search prompt; text is the word typed after OK.
    virtual bool AskSearchText(QString& text) = 0;
    // The menu's popup at a screen point, owned by the host; the id of the item chosen, 0 for none.
    virtual uint32_t TrackMenu(const LocalMenu& menu, Point screenPoint) = 0;
};

}  // namespace morvak
