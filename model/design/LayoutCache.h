#pragma once
// What an element laid out for drawing, kept with the inputs it was made from: a draw with the same
// inputs reuses it, other inputs lay out anew. Copies (undo snapshots, duplicates) share the kept
// result, which never changes. One element is drawn by one thread at a time.

#include <memory>
#include <utility>

namespace morvak {

template <class Key, class Value>
class LayoutCache {
public:
    // The value kept for key, made by make() when the inputs differ from the kept ones.
    template <class Make>
    const Value& Get(const Key& key, Make make) const
    {
        if (!entry_ || !(entry_->key == key)) entry_ = std::make_shared<const Entry>(key, make());
        return entry_->value;
    }

private:
    struct Entry {
        Entry(const Key& k, Value v) : key(k), value(std::move(v)) {}
        Key key;
        Value value;
    };
    mutable std::shared_ptr<const Entry> entry_;
};

}  // namespace morvak
