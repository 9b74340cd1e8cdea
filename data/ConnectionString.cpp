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

// Calls take(key, value, valueBegin, valueEnd) for each "key=value" part of text; the value's
// span runs from its first non-blank character to the ";" that ends the part (or the end).
template <class Take>
void ScanAttributes(const QString& text, Take&& take)
{
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), pos);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), pos);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            if (semicolon < 0) break;
            pos = semicolon + 1;  // a part without "=" is skipped
            continue;
        }
        const QString key = text.mid(pos, equals - pos).trimmed();
        pos = equals + 1;
        while (pos < text.size() && text[pos] == QLatin1Char(' ')) ++pos;
        const qsizetype valueBegin = pos;
        QString value;
        qsizetype end = 0;
        if (pos < text.size() && text[pos] == QLatin1Char('{')) {
            ++pos;
            value = ReadBracedValue(text, pos);
            const qsizetype next = text.indexOf(QLatin1Char(';'), pos);
            end = next < 0 ? text.size() : next;
        } else {
            const qsizetype next = text.indexOf(QLatin1Char(';'), pos);
            end = next < 0 ? text.size() : next;
            value = text.mid(pos, end - pos).trimmed();
        }
        pos = end + 1;
        if (!key.isEmpty()) take(key, std::move(value), valueBegin, end);
    }
}

bool IsPasswordKey(const QString& key)
{
    return key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::vector<ConnectionAttribute> ParseConnectionString(const QString& text)
{
    std::vector<ConnectionAttribute> attributes;
    ScanAttributes(text, [&](const QString& key, QString value, qsizetype, qsizetype) {
        attributes.push_back({key, std::move(value)});
    });
    return attributes;
}

QString MaskConnectionPasswords(const QString& text)
{
    QString masked;
    qsizetype copied = 0;
    ScanAttributes(text, [&](const QString& key, const QString&, qsizetype valueBegin, qsizetype valueEnd) {
        if (!IsPasswordKey(key)) return;
        masked += QStringView(text).mid(copied, valueBegin - copied);
        masked += QLatin1String(kMaskedPassword);
        copied = valueEnd;
    });
    masked += QStringView(text).mid(copied);
    return masked;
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
