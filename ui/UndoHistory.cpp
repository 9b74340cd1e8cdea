/*
 * Implements the snapshot list. Push trims and appends, while Undo and Redo restore a neighbouring
 * snapshot through RestoreAt. Every entry carries a serial taken from nextSerial_, which Clear
 * does not reset, so the saved mark is compared by serial.
 */
#include "ui/UndoHistory.h"

namespace morvak {

void UndoHistory::Clear()
{
    entries_.clear();
    cursor_ = -1;
    savedSerial_ = 0;
}

void UndoHistory::Push(int32_t kind, const DPaper& paper, const ElementMap& elements)
{
    // Entries after the cursor form the redo tail. With cursor 3 and six entries, kept is 4, so
    // entries 4 and 5 are removed.
    const size_t kept = static_cast<size_t>(cursor_ + 1);
    if (entries_.size() > kept) entries_.resize(kept);
    while (entries_.size() > kKept) entries_.pop_front();

    // The action's number is its position after trimming. It shares its unchanged element copies
    // with the newest remaining snapshot.
    auto action = std::make_unique<DAction>(static_cast<int32_t>(entries_.size()), kind);
    action->CaptureSnapshot(paper, elements, entries_.empty() ? nullptr : entries_.back().action.get());
    entries_.push_back(Entry{std::move(action), nextSerial_++});
    cursor_ = static_cast<int32_t>(entries_.size()) - 1;
}

bool UndoHistory::Undo(DPaper& paper, ElementMap& elements, bool& sizeChanged)
{
    sizeChanged = false;
    if (cursor_ <= 0) return false;
    return RestoreAt(cursor_ - 1, paper, elements, sizeChanged);
}

bool UndoHistory::Redo(DPaper& paper, ElementMap& elements, bool& sizeChanged)
{
    sizeChanged = false;
    if (cursor_ + 1 >= static_cast<int32_t>(entries_.size())) return false;
    return RestoreAt(cursor_ + 1, paper, elements, sizeChanged);
}

bool UndoHistory::RestoreAt(int32_t position, DPaper& paper, ElementMap& elements, bool& sizeChanged)
{
    if (position < 0 || position >= static_cast<int32_t>(entries_.size())) return false;
    sizeChanged = entries_[position].action->RestoreSnapshot(paper, elements);
    cursor_ = position;
    return true;
}

uint64_t UndoHistory::CurrentSerial() const
{
    if (cursor_ < 0 || cursor_ >= static_cast<int32_t>(entries_.size())) return 0;
    return entries_[cursor_].serial;
}

}  // namespace morvak
