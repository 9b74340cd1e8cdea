#include "foundation/DisplayText.h"

#include <QStringDecoder>
#include <algorithm>

#include "foundation/CharacterCodes.h"

namespace morvak {

namespace {

constexpr char16_t kEllipsis = 0x2026;

bool IsBreak(char32_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
}

bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

QString DisplayText(QStringView text, qsizetype maxChars)
{
    QString shown;
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (count == maxChars) {
            shown.append(QChar(kEllipsis));
            break;
        }
        ++count;
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            shown.append(ch);
            shown.append(text[++i]);
            continue;
        }
        const char16_t c = ch.unicode();
        shown.append(IsBreak(c) ? QChar(u' ') : IsControl(c) ? QChar(kReplacementCharacter) : ch);
    }
    return shown;
}

QString DisplayTextOfBytes(const uint8_t* bytes, size_t length, qsizetype maxChars)
{
    if (bytes == nullptr || maxChars < 0) return {};
    // Enough bytes for more than maxChars characters, so that a longer body is seen to be cut.
    const size_t read = std::min(length, static_cast<size_t>(maxChars + 2) * 4);
    const auto* chars = reinterpret_cast<const char*>(bytes);
    if (std::find(chars, chars + read, '\0') != chars + read) return {};
    // Reading stops inside the body: a sequence cut there is no fault of the body's.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           read < length ? QStringDecoder::Flag::Default : QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(chars, static_cast<qsizetype>(read)));
    if (decoder.hasError()) return {};
    return DisplayText(text, maxChars);
}

}  // namespace morvak
