#pragma once
// Glyph outlines of short texts laid out by TextLayout, kept for the process per text, font, em size,
// layout rectangle and format: a symbol's human-readable text (or one digit of it) drawn again at the
// same font and size takes its outline from here instead of shaping it again. Thread-safe; the
// least recently used outlines go once the kept elements pass a bound.

#include <QPainterPath>
#include <QString>
#include <cstddef>
#include <list>
#include <mutex>
#include <unordered_map>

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

    size_t Count() const;
    void Clear();

private:
    struct Entry {
        QString key;
        QPainterPath path;
    };

    static QString KeyOf(const QString& text, const GdiFont& font, const RectF& rect, const StringFormat& format);
    void Store(const QString& key, const QPainterPath& path);

    mutable std::mutex mutex_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<QString, std::list<Entry>::iterator> index_;
    size_t elements_ = 0;
};
