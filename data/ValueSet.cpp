/*
 * Reads and writes value sets as JSON arrays of strings that keep each distinct string once, in
 * first-seen order.
 */
#include "data/ValueSet.h"

#include <json/value.h>
#include <QSet>
#include <string>

#include "foundation/JsonParse.h"
#include "foundation/JsonStyledWriter.h"
#include "foundation/TextConversion.h"

namespace morvak {

QStringList DistinctTexts(const QStringList& texts)
{
    QSet<QString> seen;
    QStringList distinct;
    for (const QString& text : texts) {
        if (seen.contains(text)) continue;
        seen.insert(text);
        distinct.append(text);
    }
    return distinct;
}

bool ParseValueSet(const QString& text, QStringList& elements)
{
    elements.clear();
    Json::Value root;
    // An empty text fails, while a JSON null root passes and iterates to no elements, which is the
    // empty set.
    if (text.isEmpty() || !ParseJson(WideStringToUtf8(text), root) || !(root.isNull() || root.isArray())) return false;
    QStringList strings;
    for (const Json::Value& element : root)
        if (element.isString()) strings.append(Utf8StringToWide(element.asString()));
    // For ["a",1,"b","a"], the number is skipped and the repeated "a" dropped, which gives a and
    // b.
    elements = DistinctTexts(strings);
    return true;
}

QString CompactValueSetText(const QStringList& elements)
{
    std::string text = "[";
    for (const QString& element : elements) {
        // A size above 1 means something already follows "[", so every element but the first gets
        // a leading comma; no elements give "[]".
        if (text.size() > 1) text += ',';
        const std::string utf8 = WideStringToUtf8(element);
        text += JsonQuotedUtf8(utf8.data(), utf8.size());
    }
    text += ']';
    return Utf8StringToWide(text);
}

}  // namespace morvak
