#pragma once
// Pictures of the print list's picture fields, decoded from their base64 text once and kept per item,
// data row and field. An entry remembers a digest of the text it came from and is decoded again when
// the text changed; text that does not decode is remembered as no picture. Decoding goes through
// QImageReader with its allocation limit. When the decoded pixels would pass the budget, the whole
// cache is emptied first, so scrolling through many items with large pictures cannot use up memory.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>

#include "model/design/Picture.h"

namespace morvak {

class PrintPictureCache {
public:
    static constexpr size_t kBudgetBytes = size_t{256} << 20;

    explicit PrintPictureCache(size_t budgetBytes = kBudgetBytes) : budget_(budgetBytes) {}

    // The picture that the base64 text gives for this item, row and field; null when it does not
    // decode to a picture. Valid until the next call that changes the cache.
    const Picture* Find(int32_t item, int32_t row, const QString& field, std::string_view base64);
    // Forgets the pictures of one item (its values were written).
    void DropItem(int32_t item);
    void Clear();
    size_t Count() const { return entries_.size(); }

private:
    struct Key {
        int32_t item;
        int32_t row;
        QString field;
        friend bool operator<(const Key& a, const Key& b)
        {
            return std::tie(a.item, a.row, a.field) < std::tie(b.item, b.row, b.field);
        }
    };
    struct Entry {
        size_t digest = 0;
        size_t length = 0;
        Picture picture;  // a null image when the text did not decode
    };

    size_t budget_;
    std::map<Key, Entry> entries_;
    size_t bytes_ = 0;  // decoded pixels held
};

}  // namespace morvak
