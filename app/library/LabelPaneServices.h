#pragma once
// What the library panes need of the main frame: the open-document step, the open label
// documents and closing one of them.

#include <QString>
#include <vector>

namespace morvak {

class CQDKProDoc;

class LabelPaneServices {
public:
    virtual ~LabelPaneServices() = default;
    // Opens the label file as a label document, or activates its window when it is open already.
    virtual void OpenLabel(const QString& path) = 0;
    virtual std::vector<CQDKProDoc*> OpenDocuments() const = 0;
    // Closes the document and its window at once, without asking to save.
    virtual void CloseDocument(CQDKProDoc* document) = 0;
};

}  // namespace morvak
