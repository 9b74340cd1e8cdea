#pragma once
// One undo snapshot: a complete copy of the label (paper settings and a copy of every element)
// taken after an edit. Restoring clones again, so one snapshot can be restored any number of times;
// it never changes after capture.
//
// A snapshot taken with the one before it keeps that one's copy of every element that did not
// change (DElement::SameAs), so a history of edits holds one copy of what they left alone. Each
// copy keeps alive the paper it points to.
//
// Copies share what their originals share: pictures and 2-D code logos point into the design
// surface's PictureStore, icons share their outline. The PictureStore must therefore outlive
// every snapshot taken from its surface (clear the undo list before clearing the store).

#include <cstdint>
#include <memory>
#include <vector>

#include "model/design/DElement.h"
#include "model/design/DPaper.h"
#include "model/design/ElementMap.h"

namespace morvak {

class DAction {
    std::shared_ptr<DPaper> paper_;  // `paper`; the copies taken with it point to it and keep it

public:
    // What the edit was, as the design surface records it; the snapshot never reads it.
    enum Kind : int32_t {
        kNewLabel = 0,
        kOpened = 1,
        kAdded = 2,  // insert, duplicate, paste
        kPropertiesChanged = 3,
        kMoved = 4,  // moved or aligned
        kResized = 5,  // by a handle
        kDeleted = 6,
    };

    // An empty snapshot: a default paper and no elements.
    DAction(int32_t sequence, int32_t kind);
    DAction(const DAction&) = delete;
    DAction& operator=(const DAction&) = delete;
    virtual ~DAction();

    // Takes a copy of the surface's paper (its element counter included) and of every element in
    // ascending id order, each keeping its id. The rubber-band selection is left out. An element
    // the same as previous's copy of its id shares that copy; the others are cloned and point to
    // `paper`.
    void CaptureSnapshot(const DPaper& surfacePaper, const ElementMap& surfaceElements,
                         const DAction* previous = nullptr);
    // Replaces the surface's elements by fresh clones of the snapshot's, pointing to surfacePaper,
    // and the paper's settings by the snapshot's (element counter included); 1-D barcodes generate
    // their symbols again. True when the label's width, height or resolution changed, so that the
    // surface lays itself out again.
    bool RestoreSnapshot(DPaper& surfacePaper, ElementMap& surfaceElements) const;

    int32_t sequence;  // the surface's undo cursor when the snapshot was taken
    int32_t kind;      // a Kind
    DPaper& paper;
    std::vector<std::shared_ptr<const DElement>> elements;  // ascending ids
};

}  // namespace morvak
