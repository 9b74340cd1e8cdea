#pragma once
// The undo list of one design surface: whole-label snapshots (DAction), oldest first, and the
// position (cursor) of the snapshot that matches what is shown. Each snapshot is taken with the
// newest one kept, sharing its copies of the elements that did not change.
//
// Every snapshot also gets a serial number that is never handed out again, not even after Clear.
// The saved state is remembered by that number, not by position: positions shift when the oldest
// snapshot is dropped or a redo tail is cut, so an edited label could otherwise look saved.
//
// The snapshots' clones point into the surface's PictureStore: empty this list before the store.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "model/design/DAction.h"
#include "model/design/DPaper.h"
#include "model/design/ElementMap.h"

namespace morvak {

class UndoHistory {
public:
    // Snapshots kept before a push adds one, so the list holds at most kKept + 1.
    static constexpr size_t kKept = 500;

    UndoHistory() = default;
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Deletes every snapshot; the cursor becomes -1 and the saved mark names the empty state.
    void Clear();

    // Cuts the redo tail, drops the oldest while more than kKept remain, then appends a snapshot
    // of the paper and the elements (sharing the unchanged ones with the newest snapshot) and
    // moves the cursor onto it.
    void Push(int32_t kind, const DPaper& paper, const ElementMap& elements);
    // Steps back (or forward) one snapshot and restores it into paper and elements. False, with
    // nothing changed, at either end. sizeChanged tells whether the label's width, height or
    // resolution differ from before.
    bool Undo(DPaper& paper, ElementMap& elements, bool& sizeChanged);
    bool Redo(DPaper& paper, ElementMap& elements, bool& sizeChanged);

    bool CanUndo() const { return cursor_ > 0; }
    bool CanRedo() const { return cursor_ + 1 < static_cast<int32_t>(entries_.size()); }

    // Remembers the present snapshot (or the empty state) as the saved one.
    void MarkSaved() { savedSerial_ = CurrentSerial(); }
    // Whether what is shown differs from what was last marked saved.
    bool IsModified() const { return CurrentSerial() != savedSerial_; }

    // Serial number of the present snapshot; 0 for the empty state. A push gives a number above
    // every earlier one; undo and redo go back to one given before.
    uint64_t CurrentSerial() const;

    // Position of the present snapshot; -1 when there is none.
    int32_t Cursor() const { return cursor_; }
    size_t Count() const { return entries_.size(); }
    // The snapshot at a position (0 oldest); the position must be below Count().
    const DAction& At(size_t position) const { return *entries_.at(position).action; }

private:
    struct Entry {
        std::unique_ptr<DAction> action;
        uint64_t serial;
    };

    bool RestoreAt(int32_t position, DPaper& paper, ElementMap& elements, bool& sizeChanged);

    std::deque<Entry> entries_;
    int32_t cursor_ = -1;
    uint64_t nextSerial_ = 1;
    uint64_t savedSerial_ = 0;
};

}  // namespace morvak
