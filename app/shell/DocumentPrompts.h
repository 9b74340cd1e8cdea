#pragma once
// Every message, question and dialog a label document shows, behind one interface, so that the
// document itself needs no widgets. WidgetDocumentPrompts shows the real ones.

#include <QString>
#include <cstdint>

#include "data/FieldTypeMap.h"

namespace morvak {

class DPaper;

// Where the label editor puts a label that is saved into the library.
struct LabelSavePlace {
    QString categoryFolder;  // the category's folder (may not exist yet)
    QString name;            // the label's name
    QString filePath;        // categoryFolder + "/" + name + ".vrl"
};

class DocumentPrompts {
public:
    virtual ~DocumentPrompts() = default;

    // A message box with OK only.
    virtual void Message(const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
    // The paper wizard of a new label; true on OK with the chosen settings in paper.
    virtual bool RunPaperWizard(int32_t mode, DPaper& paper) = 0;
    // The label editor: category and name of a label saved below the library folder root; true on OK.
    virtual bool RunLabelEditor(const QString& root, LabelSavePlace& place) = 0;
    // The save-file dialog of a label copy (".vrl", overwriting confirmed); true on OK with the path.
    virtual bool ChooseSaveFile(const QString& defaultName, QString& path) = 0;
    // The data-set dialog in its choosing mode; true on OK with the data set's name and field types.
    virtual bool ChooseDataSet(QString& name, FieldTypeMap& fields) = 0;
};

}  // namespace morvak
