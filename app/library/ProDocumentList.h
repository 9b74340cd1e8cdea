#pragma once
// The program's open label documents as the label library sees them: each CQDKProDoc answers by
// the path it was opened from or saved to, closes through the main frame, and follows renames.

#include <memory>
#include <vector>

#include "ui/OpenLabelDocuments.h"

namespace morvak {

class LabelPaneServices;

class ProDocumentList : public OpenLabelDocuments {
public:
    explicit ProDocumentList(LabelPaneServices& services);
    ~ProDocumentList() override;

    // Valid until the next call.
    std::vector<LibraryDocument*> Documents() const override;

private:
    class Entry;
    LabelPaneServices& services_;
    mutable std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace morvak
