#pragma once
// One undo snapshot: a complete copy of the label (paper settings and a clone of every element)
// taken after an edit. Restoring clones again, so one snapshot can be restored any number of times;
// it never changes after capture.
//
// Clones share what their originals share: pictures and 2-D code logos point into the design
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
    DAction(const DAction&) = delete;  // the clones point to this snapshot's paper
    DAction& operator=(const DAction&) = delete;
    virtual ~DAction();

    // Takes a copy of the surface's paper (its element counter included) and a clone of every
    // element in ascending id order, each keeping its id. The rubber-band selection is left out.
    void CaptureSnapshot(const DPaper& surfacePaper, const ElementMap& surfaceElements);
    // Replaces the surface's elements by fresh clones of the snapshot's, pointing to surfacePaper,
    // and the paper's settings by the snapshot's (element counter included); 1-D barcodes generate
    // their symbols again. True when the label's width, height or resolution changed, so that the
    // surface lays itself out again.
    bool RestoreSnapshot(DPaper& surfacePaper, ElementMap& surfaceElements) const;

    int32_t sequence;  // the surface's undo cursor when the snapshot was taken
    int32_t kind;      // a Kind
    DPaper paper;
    std::vector<std::unique_ptr<DElement>> elements;  // ascending ids; they point to `paper`
};

}  // namespace morvak
