/*
 * Caches glyph outlines from TextLayout under a key built from the font, format, layout rectangle
 * and text. Entries sit in a list kept most recently used first, with a hash index into it.
 * Lookups hold the mutex only to find an entry and move it to the front. Layout and grouping run
 * outside the lock, and Store takes the lock again to insert and evict. Two threads may therefore
 * lay out the same text, and the entry already held is kept unless the new one adds groups.
 */
#include "platform/TextOutlineCache.h"

#include <bit>
#include <cstdint>
#include <optional>

#include "platform/FigureFill.h"
#include "platform/SharedPath.h"
#include "platform/TextLayout.h"

namespace {

// Stores the float's exact bits as two UTF-16 units, high half first, so rectangles and em sizes
// match only bit for bit; 0.0 and −0.0 give different keys.
void AppendFloat(QString& key, float value)
{
    const auto bits = std::bit_cast<uint32_t>(value);
    key += QChar(static_cast<char16_t>(bits >> 16));
    key += QChar(static_cast<char16_t>(bits & 0xFFFF));
}

}  // namespace

TextOutlineCache& TextOutlineCache::Instance()
{
    static TextOutlineCache cache;
    return cache;
}

QString TextOutlineCache::KeyOf(const QString& text, const GdiFont& font, const RectF& rect,
                                const StringFormat& format)
{
    // Everything TextLayout reads of the font: the family it resolved to, the style and the em size.
    QString key;
    key.reserve(text.size() + font.Family().size() + 16);
    key += font.Family();
    // The NUL ends the family so that it cannot run into the style unit that follows.
    key += QChar(u'\0');
    key += QChar(static_cast<char16_t>(font.Style()));
    // Example: alignment 1, lineAlignment 2 and noWrap give 16 + 4 + 1 = 21.
    key += QChar(static_cast<char16_t>(static_cast<int>(format.alignment) * 16 +
                                       static_cast<int>(format.lineAlignment) * 2 + (format.noWrap ? 1 : 0)));
    for (const float v : {font.EmSize(), rect.x, rect.y, rect.width, rect.height}) AppendFloat(key, v);
    // The text goes last, after the fixed-length fields, so it needs no separator.
    key += text;
    return key;
}

QPainterPath TextOutlineCache::Outline(const QString& text, const GdiFont& font, const RectF& rect,
                                       const StringFormat& format)
{
    const QString key = KeyOf(text, font, rect, format);
    {
        std::lock_guard lock(mutex_);
        const auto found = index_.find(key);
        if (found != index_.end()) {
            // Moving the found entry to the front marks it most recently used. List iterators stay
            // valid through the splice, so the index needs no update.
            entries_.splice(entries_.begin(), entries_, found->second);
            return found->second->path;
        }
    }
    QPainterPath path = TextLayout(text, font, rect, format).Path();
    SettleForSharing(path);
    Store(Entry{key, path, nullptr});
    return path;
}

TextOutlineCache::GroupedOutline TextOutlineCache::OutlineInGroups(const QString& text, const GdiFont& font,
                                                                   const RectF& rect, const StringFormat& format)
{
    const QString key = KeyOf(text, font, rect, format);
    std::optional<QPainterPath> path;
    {
        std::lock_guard lock(mutex_);
        const auto found = index_.find(key);
        if (found != index_.end()) {
            entries_.splice(entries_.begin(), entries_, found->second);
            const Entry& entry = *found->second;
            if (entry.groups) return GroupedOutline{entry.path, entry.groups};
            path = entry.path;
        }
    }
    // A cached outline without groups is reused, and only its groups are computed.
    if (!path) path = TextLayout(text, font, rect, format).Path();
    std::vector<QPainterPath> groups = FigureGroups(*path);
    // Other threads may paint the outline and its groups as soon as they are stored.
    SettleForSharing(*path);
    for (const QPainterPath& group : groups) SettleForSharing(group);
    GroupedOutline outline{*path, std::make_shared<const std::vector<QPainterPath>>(std::move(groups))};
    Store(Entry{key, outline.path, outline.groups});
    return outline;
}

size_t TextOutlineCache::ElementsOf(const Entry& entry)
{
    size_t size = static_cast<size_t>(entry.path.elementCount());
    if (entry.groups)
        for (const QPainterPath& group : *entry.groups) size += static_cast<size_t>(group.elementCount());
    return size;
}

void TextOutlineCache::Store(Entry entry)
{
    const size_t size = ElementsOf(entry);
    // An outline larger than the whole bound is never kept, so it cannot empty the cache.
    if (size > kMaxElements) return;
    std::lock_guard lock(mutex_);
    const auto found = index_.find(entry.key);
    if (found != index_.end()) {
        // A grouped entry replaces a plain one for the same key; in every other case the entry
        // already held stays.
        if (!entry.groups || found->second->groups) return;  // another thread laid it out meanwhile
        elements_ -= ElementsOf(*found->second);
        entries_.erase(found->second);
        index_.erase(found);
    }
    // Evicts from the back, the least recently used, until the new entry fits. With 249,000
    // elements kept and 2,000 new ones, entries go until at most 248,000 remain.
    while (!entries_.empty() && elements_ + size > kMaxElements) {
        elements_ -= ElementsOf(entries_.back());
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    // The key is copied before the entry moves into the list, because the index still needs it
    // after the move.
    const QString key = entry.key;
    entries_.push_front(std::move(entry));
    index_.emplace(key, entries_.begin());
    elements_ += size;
}

size_t TextOutlineCache::Count() const
{
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void TextOutlineCache::Clear()
{
    std::lock_guard lock(mutex_);
    entries_.clear();
    index_.clear();
    elements_ = 0;
}
