#pragma once
// Glyph outlines of short texts laid out by TextLayout, kept for the process per text, font, em size,
// layout rectangle and format: a symbol's human-readable text (or one digit of it) drawn again at the
// same font and size takes its outline from here instead of shaping it again. Thread-safe; the
// least recently used outlines go once the kept elements pass a bound. An outline asked for in
// groups keeps its FigureGroups too, for rasters that fill them apart.

#include <QPainterPath>
#include <QString>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/GdiFont.h"
#include "platform/Geometry.h"
#include "platform/StringFormat.h"

class TextOutlineCache {
public:
    // Path elements kept at most, about 24 bytes each.
    static constexpr size_t kMaxElements = 250000;

    static TextOutlineCache& Instance();

    // TextLayout(text, font, rect, format).Path(), from the cache when it holds it.
    QPainterPath Outline(const QString& text, const GdiFont& font, const RectF& rect, const StringFormat& format = {});

    struct GroupedOutline {
        QPainterPath path;
        std::shared_ptr<const std::vector<QPainterPath>> groups;  // FigureGroups(path)
    };
    // Outline(text, font, rect, format) and its figure groups, from the cache when it holds them.
    GroupedOutline OutlineInGroups(const QString& text, const GdiFont& font, const RectF& rect,
                                   const StringFormat& format = {});

    size_t Count() const;
    void Clear();

private:
    struct Entry {
        QString key;
        QPainterPath path;
        std::shared_ptr<const std::vector<QPainterPath>> groups;  // none until asked for in groups
    };

    static QString KeyOf(const QString& text, const GdiFont& font, const RectF& rect, const StringFormat& format);
    static size_t ElementsOf(const Entry& entry);
    // Keeps the outline (with its groups when given) unless the cache holds it already (in groups).
    void Store(Entry entry);

    mutable std::mutex mutex_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<QString, std::list<Entry>::iterator> index_;
    size_t elements_ = 0;
};
