#pragma once
// The print windows and the quick-entry plug-in a label document opens, behind one interface, so
// that the document itself needs no widgets. WidgetPrintWindows opens the real ones.

#include <QString>
#include <cstdint>

#include "printing/jobs/PrintRequest.h"

namespace morvak {

class UIBaseCanvas;

// What the print wizard is given besides the label.
struct PrintWizardArgs {
    QString title;  // the document's title: the proposed name of saved files
    int32_t copies = 1;
    int32_t first = 0;
    int32_t second = 0;
    int32_t restrictFlag = 0;  // the negated paper-wizard mode of the document
    QString port;
};

class PrintWindows {
public:
    virtual ~PrintWindows() = default;

    // The preview-and-print window, modal. mode 1: the print command; 0: data from elsewhere.
    virtual void RunPreview(int32_t mode, const PrintRequest& request) = 0;
    // The print wizard on the label being designed, modal; true when it ends with OK.
    virtual bool RunPrintWizard(UIBaseCanvas& canvas, const PrintWizardArgs& args) = 0;
    // Hands a label and its fields (JSON object text) to the quick-entry plug-in; window is the
    // token it sends print data back to. 1 when the plug-in accepted, else 0 after telling the user.
    virtual int32_t QuickEntry(int32_t window, const QString& labelPath, const QString& labelName,
                               const QString& fieldsJson) = 0;
};

}  // namespace morvak
