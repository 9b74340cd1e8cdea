#pragma once
// What an element laid out for drawing, kept with the inputs it was made from: a draw with the same
// inputs reuses it, other inputs lay out anew. The last kKept layouts stay (most recently used
// first), so that zooming back and forth between a few zoom levels lays nothing out again; that
// count bounds the memory an element holds. Copies (undo snapshots, duplicates) share the kept
// results, which never change. One element is drawn by one thread at a time.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace morvak {

template <class Key, class Value>
class LayoutCache {
public:
    static constexpr size_t kKept = 4;

    // The value kept for key, made by make() when no kept inputs equal key. The reference holds
    // until the next Get.
    template <class Make>
    const Value& Get(const Key& key, Make make) const
    {
        const auto found = std::find_if(entries_.begin(), entries_.end(),
                                        [&](const std::shared_ptr<const Entry>& e) { return e->key == key; });
        if (found != entries_.end()) {
            std::rotate(entries_.begin(), found, found + 1);
        } else {
            if (entries_.size() >= kKept) entries_.pop_back();
            entries_.insert(entries_.begin(), std::make_shared<const Entry>(key, make()));
        }
        return entries_.front()->value;
    }

    size_t Count() const { return entries_.size(); }

    // Kept layouts are derived state: two caches always compare equal.
    friend bool operator==(const LayoutCache&, const LayoutCache&) { return true; }

private:
    struct Entry {
        Entry(const Key& k, Value v) : key(k), value(std::move(v)) {}
        Key key;
        Value value;
    };
    mutable std::vector<std::shared_ptr<const Entry>> entries_;
};

}  // namespace morvak
