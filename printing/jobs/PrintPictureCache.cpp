/*
 * Decodes a picture field's base64 text and keeps the result in an ordered map keyed by item, row
 * and field. Each lookup is checked against a hash and the length of the text. bytes_ tracks the
 * decoded pixel bytes held in the map: every insert and erase adjusts it, and Clear zeroes it.
 */
#include "printing/jobs/PrintPictureCache.h"

#include <functional>
#include <limits>
#include <vector>

#include "foundation/TextConversion.h"
#include "platform/BitmapCodec.h"

namespace morvak {

namespace {

QImage DecodeBase64Picture(std::string_view base64)
{
    std::vector<uint8_t> bytes;
    if (!Base64Decode(base64.data(), static_cast<int64_t>(base64.size()), bytes)) return {};
    return DecodeImage(bytes);
}

}  // namespace

const Picture* PrintPictureCache::Find(int32_t item, int32_t row, const QString& field, std::string_view base64)
{
    const size_t digest = std::hash<std::string_view>{}(base64);
    Key key{item, row, field};
    auto found = entries_.find(key);
    // A different hash or length means the text changed. The old pixels leave the count before the
    // entry is erased.
    if (found != entries_.end() && (found->second.digest != digest || found->second.length != base64.size())) {
        bytes_ -= static_cast<size_t>(found->second.picture.image.sizeInBytes());
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        Entry entry{digest, base64.size(), Picture{}};
        entry.picture.image = DecodeBase64Picture(base64);
        const auto size = static_cast<size_t>(entry.picture.image.sizeInBytes());
        // A picture larger than the whole budget is still kept: the cache is emptied and that
        // picture becomes its only entry.
        if (bytes_ + size > budget_) Clear();
        bytes_ += size;
        found = entries_.emplace(std::move(key), std::move(entry)).first;
    }
    // Text that failed to decode stays cached as a null image of size 0, so it is not decoded
    // again on the next lookup.
    return found->second.picture.image.isNull() ? nullptr : &found->second.picture;
}

void PrintPictureCache::DropItem(int32_t item)
{
    // Row INT_MIN with an empty field sorts first within an item, so lower_bound lands on that
    // item's first entry.
    auto it = entries_.lower_bound(Key{item, std::numeric_limits<int32_t>::min(), QString()});
    while (it != entries_.end() && it->first.item == item) {
        bytes_ -= static_cast<size_t>(it->second.picture.image.sizeInBytes());
        it = entries_.erase(it);
    }
}

void PrintPictureCache::Clear()
{
    entries_.clear();
    bytes_ = 0;
}

}  // namespace morvak
