/*
 * Adapts the main frame's open CQDKProDoc list to the library's OpenLabelDocuments view. Documents
 * builds fresh Entry wrappers on each call and keeps them in entries_, so the pointers it returned
 * on an earlier call are destroyed.
 */
#include "app/library/ProDocumentList.h"

#include "app/library/LabelPaneServices.h"
#include "app/shell/CQDKProDoc.h"

#include <utility>

namespace morvak {

class ProDocumentList::Entry : public LibraryDocument {
public:
    Entry(LabelPaneServices& services, CQDKProDoc* document) : services_(services), document_(document) {}

    QString LabelPath() const override { return document_ ? document_->PathText() : QString(); }
    void CloseWithoutSaving() override
    {
        // std::exchange clears document_ before the close, so a second call does nothing and
        // LabelPath afterwards returns an empty path.
        if (document_) services_.CloseDocument(std::exchange(document_, nullptr));
    }
    void FollowRenamedFile(const QString& oldPath, const QString& newPath) override
    {
        if (document_) document_->FollowRenamedFile(oldPath, newPath);
    }

private:
    LabelPaneServices& services_;
    CQDKProDoc* document_;
};

ProDocumentList::ProDocumentList(LabelPaneServices& services) : services_(services) {}

ProDocumentList::~ProDocumentList() = default;

std::vector<LibraryDocument*> ProDocumentList::Documents() const
{
    // This destroys the previous call's wrappers, which is why the result is valid only until the
    // next call.
    entries_.clear();
    std::vector<LibraryDocument*> documents;
    for (CQDKProDoc* document : services_.OpenDocuments()) {
        entries_.push_back(std::make_unique<Entry>(services_, document));
        documents.push_back(entries_.back().get());
    }
    return documents;
}

}  // namespace morvak
