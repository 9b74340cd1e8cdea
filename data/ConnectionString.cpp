#include "data/ConnectionString.h"

namespace morvak {

namespace {

// Reads a braced value starting after "{"; pos ends after the closing brace (or at the end).
QString ReadBracedValue(const QString& text, qsizetype& pos)
{
    QString value;
    while (pos < text.size()) {
        const QChar c = text[pos++];
        if (c != QLatin1Char('}')) {
            value += c;
        } else if (pos < text.size() && text[pos] == QLatin1Char('}')) {
            value += c;
            ++pos;
        } else {
            break;
        }
    }
    return value;
}

}  // namespace

std::vector<ConnectionAttribute> ParseConnectionString(const QString& text)
{
    std::vector<ConnectionAttribute> attributes;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), pos);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), pos);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            if (semicolon < 0) break;
            pos = semicolon + 1;  // a part without "=" is skipped
            continue;
        }
        ConnectionAttribute attribute;
        attribute.key = text.mid(pos, equals - pos).trimmed();
        pos = equals + 1;
        while (pos < text.size() && text[pos] == QLatin1Char(' ')) ++pos;
        if (pos < text.size() && text[pos] == QLatin1Char('{')) {
            ++pos;
            attribute.value = ReadBracedValue(text, pos);
            const qsizetype next = text.indexOf(QLatin1Char(';'), pos);
            pos = next < 0 ? text.size() : next + 1;
        } else {
            const qsizetype next = text.indexOf(QLatin1Char(';'), pos);
            const qsizetype end = next < 0 ? text.size() : next;
            attribute.value = text.mid(pos, end - pos).trimmed();
            pos = end + 1;
        }
        if (!attribute.key.isEmpty()) attributes.push_back(std::move(attribute));
    }
    return attributes;
}

QString ConnectionAttributeValue(const std::vector<ConnectionAttribute>& attributes, const QString& key)
{
    for (const ConnectionAttribute& attribute : attributes) {
        if (attribute.key.compare(key, Qt::CaseInsensitive) == 0) return attribute.value;
    }
    return QString();
}

QString ConnectionAttributeText(const QString& key, const QString& value, bool braced)
{
    const bool needsBraces = braced || value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{')) ||
                             value.contains(QLatin1Char('}')) || value.trimmed() != value;
    if (!needsBraces) return key + QLatin1Char('=') + value + QLatin1Char(';');
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return key + QLatin1String("={") + escaped + QLatin1String("};");
}

}  // namespace morvak
