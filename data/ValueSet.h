#pragma once
// Sets of texts as the condition values "in the set" and "not in the set" hold them: a JSON array
// of strings, each distinct string once, in the order of its first occurrence.

#include <QString>
#include <QStringList>

namespace morvak {

// The texts without repeats, each at its first occurrence.
QStringList DistinctTexts(const QStringList& texts);

// The distinct string elements of a set text; other elements are skipped. False, no elements,
// for text that is not JSON or whose root is neither an array nor null (null is the empty set).
bool ParseValueSet(const QString& text, QStringList& elements);

// The set on one line, as ini values keep it: ["a","b"] (raw UTF-8 text, control characters and
// quotes escaped).
QString CompactValueSetText(const QStringList& elements);

}  // namespace morvak
