#include "foundation/TextConversion.h"

#include <iconv.h>
#include <QStringDecoder>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>

#include "foundation/CharacterCodes.h"
#include "platform/Utf8Sequence.h"

namespace morvak {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int64_t kIconvPiece = 4096;  // UTF-16 units per iconv call

std::mutex codePageMutex;
std::string codePageName = "GBK";

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsAsciiAlphanumeric(char16_t unit)
{
    return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

// Resolves a negative length to the length up to the NUL; false for a null text or an empty one.
template <typename Char>
bool ResolveLength(const Char* text, int64_t& length)
{
    if (text == nullptr) return false;
    if (length < 0) {
        length = 0;
        while (text[length] != 0) ++length;
    }
    return length > 0;
}

char32_t DecodeSequence(const uint8_t* bytes, int length)
{
    static constexpr uint8_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t codePoint = bytes[0] & kLeadMask[length];
    for (int i = 1; i < length; ++i) codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    return codePoint;
}

// Decodes length bytes into out, which has room for length units (never fewer bytes than
// units); each invalid byte becomes one replacement. Returns the units written.
size_t DecodeUtf8(const uint8_t* bytes, int64_t length, char16_t* out)
{
    size_t units = 0;
    for (int64_t i = 0; i < length;) {
        if (bytes[i] < 0x80) {
            out[units++] = bytes[i++];
            continue;
        }
        const int sequence = Utf8SequenceLength(bytes + i, length - i);
        if (sequence == 0) {
            out[units++] = kReplacementCharacter;
            ++i;
            continue;
        }
        char32_t codePoint = DecodeSequence(bytes + i, sequence);
        i += sequence;
        if (codePoint < 0x10000) {
            out[units++] = static_cast<char16_t>(codePoint);
            continue;
        }
        codePoint -= 0x10000;
        out[units++] = static_cast<char16_t>(0xD800 + (codePoint >> 10));
        out[units++] = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    }
    return units;
}

template <typename Bytes>
void AppendUtf8(char32_t codePoint, Bytes& out)
{
    using Byte = typename Bytes::value_type;
    if (codePoint < 0x80) {
        out.push_back(static_cast<Byte>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<Byte>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<Byte>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<Byte>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<Byte>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<Byte>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<Byte>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<Byte>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<Byte>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<Byte>(0x80 | (codePoint & 0x3F)));
    }
}

char32_t CombineSurrogates(char16_t high, char16_t low)
{
    return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (low - 0xDC00);
}

// Number of units the character at wide[i] takes: 2 for a surrogate pair, else 1.
int64_t CharacterUnits(const char16_t* wide, int64_t length, int64_t i)
{
    return IsHighSurrogate(wide[i]) && i + 1 < length && IsLowSurrogate(wide[i + 1]) ? 2 : 1;
}

// Into out, whose capacity is kept; a byte per unit is reserved, as most text is ASCII.
template <typename Bytes>
bool WideToUtf8Bytes(const char16_t* wide, int64_t length, Bytes& out)
{
    out.clear();
    if (!ResolveLength(wide, length)) return false;
    out.reserve(static_cast<size_t>(length));
    for (int64_t i = 0; i < length;) {
        const int64_t units = CharacterUnits(wide, length, i);
        char32_t codePoint = units == 2 ? CombineSurrogates(wide[i], wide[i + 1]) : wide[i];
        if (units == 1 && (IsHighSurrogate(wide[i]) || IsLowSurrogate(wide[i]))) codePoint = kReplacementCharacter;
        AppendUtf8(codePoint, out);
        i += units;
    }
    return true;
}

const char* NativeUtf16Name()
{
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

// Writes the bytes that return the converter to its initial shift state.
bool FlushShiftState(iconv_t converter, std::vector<uint8_t>& out)
{
    char buffer[64];
    char* target = buffer;
    size_t targetLeft = sizeof buffer;
    if (iconv(converter, nullptr, nullptr, &target, &targetLeft) == static_cast<size_t>(-1)) return false;
    out.insert(out.end(), buffer, target);
    return true;
}

// Converts UTF-16 to the code page through iconv; a character it cannot take becomes "?".
bool IconvFromUtf16(iconv_t converter, const char16_t* wide, int64_t length, std::vector<uint8_t>& out)
{
    int64_t position = 0;
    char buffer[256];
    while (position < length) {
        // glibc's iconv may rescan all input it is given after each stop: give it a bounded piece.
        const int64_t piece = std::min<int64_t>(length - position, kIconvPiece);
        char* in = const_cast<char*>(reinterpret_cast<const char*>(wide + position));
        size_t inLeft = static_cast<size_t>(piece) * sizeof(char16_t);
        char* target = buffer;
        size_t targetLeft = sizeof buffer;
        const size_t status = iconv(converter, &in, &inLeft, &target, &targetLeft);
        const int error = errno;
        out.insert(out.end(), buffer, target);
        const int64_t consumed = (reinterpret_cast<const char16_t*>(in) - wide) - position;
        position += consumed;
        if (status != static_cast<size_t>(-1)) continue;
        if (error == E2BIG) continue;
        if (error == EINVAL && position + piece - consumed < length) continue;  // a pair cut by the piece
        if ((error != EILSEQ && error != EINVAL) || !FlushShiftState(converter, out)) return false;
        out.push_back('?');
        position += CharacterUnits(wide, length, position);
    }
    return FlushShiftState(converter, out);
}

template <typename Char>
bool ParseIntegerUnits(const Char* text, size_t length, int32_t& value)
{
    if (length == 0) return false;
    size_t i = 0;
    const bool negative = text[0] == Char('-');
    if (text[0] == Char('-') || text[0] == Char('+')) i = 1;
    int64_t magnitude = 0;
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (; i < length; ++i) {
        if (text[i] < Char('0') || text[i] > Char('9')) return false;
        magnitude = std::min(magnitude * 10 + (text[i] - Char('0')), kLimit);
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    value = static_cast<int32_t>(
        std::clamp<int64_t>(signedValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    return true;
}

int Base64Value(char c)
{
    const char* found = c != 0 ? std::strchr(kBase64Alphabet, c) : nullptr;
    return found != nullptr ? static_cast<int>(found - kBase64Alphabet) : -1;
}

void AppendQuartetBytes(const int (&quartet)[4], int byteCount, std::vector<uint8_t>& out)
{
    const uint32_t bits = (uint32_t(quartet[0]) << 18) | (uint32_t(quartet[1]) << 12) | (uint32_t(quartet[2]) << 6) |
                          uint32_t(quartet[3]);
    for (int i = 0; i < byteCount; ++i) out.push_back(static_cast<uint8_t>(bits >> (16 - 8 * i)));
}

}  // namespace

bool Utf8ToWideChars(const char* utf8, int64_t length, std::vector<char16_t>& out)
{
    out.clear();
    if (!ResolveLength(utf8, length)) return false;
    out.resize(static_cast<size_t>(length));
    out.resize(DecodeUtf8(reinterpret_cast<const uint8_t*>(utf8), length, out.data()));
    return true;
}

bool WideToUtf8Chars(const char16_t* wide, int64_t length, std::vector<uint8_t>& out)
{
    return WideToUtf8Bytes(wide, length, out);
}

bool WideToAnsi(const char16_t* wide, int64_t length, std::vector<uint8_t>& out)
{
    out.clear();
    if (!ResolveLength(wide, length)) return false;
    const iconv_t converter = iconv_open(AnsiCodePage().c_str(), NativeUtf16Name());
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    const bool ok = IconvFromUtf16(converter, wide, length, out);
    iconv_close(converter);
    if (!ok) out.clear();
    return ok;
}

void SetAnsiCodePage(const std::string& name)
{
    std::lock_guard lock(codePageMutex);
    codePageName = name;
}

std::string AnsiCodePage()
{
    std::lock_guard lock(codePageMutex);
    return codePageName;
}

QString AnsiToWide(const char* bytes, int64_t length)
{
    if (bytes == nullptr || length <= 0) return QString();
    iconv_t cd = iconv_open("UTF-8", AnsiCodePage().c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(bytes, static_cast<qsizetype>(length));
    constexpr size_t kPiece = 4096;
    std::string out;
    char buffer[4 * kPiece];
    char* in = const_cast<char*>(bytes);
    const char* const end = in + length;
    while (in < end) {
        // glibc's iconv may rescan all input it is given after each stop: give it a bounded piece.
        const size_t piece = std::min(static_cast<size_t>(end - in), kPiece);
        size_t inLeft = piece;
        const char* const pieceEnd = in + piece;
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (rc != static_cast<size_t>(-1) || error == E2BIG) continue;
        if (error == EINVAL && pieceEnd < end) continue;  // a character cut by the piece
        out.push_back('?');                               // invalid, or cut at the end of the text
        ++in;
    }
    iconv_close(cd);
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
}

namespace {

// Removes a UTF-8 byte-order mark that begins bytes; true when there was one.
bool TakeUtf8ByteOrderMark(QByteArray& bytes)
{
    static const QByteArray kUtf8Bom("\xEF\xBB\xBF");
    if (!bytes.startsWith(kUtf8Bom)) return false;
    bytes.remove(0, kUtf8Bom.size());
    return true;
}

}  // namespace

QString DecodeUtf8OrAnsi(QByteArray bytes, bool& byteOrderMark)
{
    byteOrderMark = TakeUtf8ByteOrderMark(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    byteOrderMark = false;
    return AnsiToWide(bytes.constData(), bytes.size());
}

QByteArray Utf8OrAnsiAsUtf8(QByteArray bytes)
{
    TakeUtf8ByteOrderMark(bytes);
    if (IsUtf8(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))) return bytes;
    return AnsiToWide(bytes.constData(), bytes.size()).toUtf8();
}

bool IsUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    const auto continuation = [&](const unsigned char* at, unsigned char low, unsigned char high) {
        return at < end && *at >= low && *at <= high;
    };
    while (p < end) {
        if (end - p >= 8) {  // eight ASCII bytes at a time
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char lead = *p;
        if (lead < 0x80) {
            p += 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            if (!continuation(p + 1, 0x80, 0xBF)) return false;
            p += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;   // not overlong
            const unsigned char high = lead == 0xED ? 0x9F : 0xBF;  // not a surrogate
            if (!continuation(p + 1, low, high) || !continuation(p + 2, 0x80, 0xBF)) return false;
            p += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;   // not overlong
            const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;  // not past U+10FFFF
            if (!continuation(p + 1, low, high) || !continuation(p + 2, 0x80, 0xBF) || !continuation(p + 3, 0x80, 0xBF))
                return false;
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

QString& Utf8ToWide(const char* utf8, int64_t length, QString& out)
{
    out.clear();
    if (!ResolveLength(utf8, length)) return out;
    out.resize(static_cast<qsizetype>(length));
    const size_t units =
        DecodeUtf8(reinterpret_cast<const uint8_t*>(utf8), length, reinterpret_cast<char16_t*>(out.data()));
    out.resize(static_cast<qsizetype>(units));
    if (static_cast<int64_t>(units) < length) out.squeeze();  // text beyond ASCII takes fewer units than bytes
    return out;
}

QString Utf8StringToWide(const std::string& utf8)
{
    QString out;
    return Utf8ToWide(utf8.data(), static_cast<int64_t>(utf8.size()), out);
}

QString Utf8CStringToWide(const char* utf8)
{
    QString out;
    return Utf8ToWide(utf8, -1, out);
}

void Utf8StringToWideInto(const std::string& utf8, QString& out)
{
    Utf8ToWide(utf8.data(), static_cast<int64_t>(utf8.size()), out);
}

void Utf8CStringToWideInto(const char* utf8, QString& out)
{
    Utf8ToWide(utf8, -1, out);
}

std::string& WideToUtf8(const char16_t* wide, int64_t length, std::string& out)
{
    WideToUtf8Bytes(wide, length, out);
    return out;
}

std::string WideStringToUtf8(const QString& wide)
{
    std::string out;
    return WideToUtf8(reinterpret_cast<const char16_t*>(wide.utf16()), wide.size(), out);
}

std::string WideCStringToUtf8(const char16_t* wide)
{
    std::string out;
    return WideToUtf8(wide, -1, out);
}

void WideStringToUtf8Into(const QString& wide, std::string& out)
{
    WideToUtf8(reinterpret_cast<const char16_t*>(wide.utf16()), wide.size(), out);
}

void BytesToHex(const uint8_t* bytes, int64_t length, std::string& out)
{
    out.clear();
    if (bytes == nullptr || length <= 0) return;
    out.reserve(static_cast<size_t>(length) * 2);
    for (int64_t i = 0; i < length; ++i) {
        out.push_back(kHexDigits[bytes[i] >> 4]);
        out.push_back(kHexDigits[bytes[i] & 0x0F]);
    }
}

bool UrlEncode(const char16_t* wide, int64_t length, QString& out)
{
    if (wide == nullptr || length < 1) return false;
    return UrlEncodeString(QString(reinterpret_cast<const QChar*>(wide), qsizetype(length)), out);
}

bool UrlEncodeString(const QString& text, QString& out)
{
    out.clear();
    if (text.isEmpty()) return false;
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const int64_t length = text.size();
    for (int64_t i = 0; i < length;) {
        const char16_t unit = units[i];
        if (IsAsciiAlphanumeric(unit)) {
            out.append(QChar(unit));
            ++i;
            continue;
        }
        const int64_t taken = CharacterUnits(units, length, i);
        if (taken == 1 && (IsHighSurrogate(unit) || IsLowSurrogate(unit))) return false;
        std::string bytes;
        AppendUtf8(taken == 2 ? CombineSurrogates(unit, units[i + 1]) : unit, bytes);
        for (const char byte : bytes) {
            const auto value = static_cast<uint8_t>(byte);
            out.append(QChar('%')).append(QChar(kHexDigits[value >> 4])).append(QChar(kHexDigits[value & 0x0F]));
        }
        i += taken;
    }
    return true;
}

bool HtmlEscape(const QString& text, QString& out)
{
    out.clear();
    if (text.isEmpty()) return false;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'&':
                out.append(u"&amp;");
                break;
            case u'\'':
                out.append(u"&#39;");
                break;
            case u'<':
                out.append(u"&lt;");
                break;
            case u'>':
                out.append(u"&gt;");
                break;
            case u'"':
                out.append(u"&#34;");
                break;
            default:
                out.append(c);
        }
    }
    return true;
}

bool WideToBase64(const QString& text, QString& out)
{
    out.clear();
    if (text.isEmpty()) return false;
    std::vector<uint8_t> utf8;
    if (!WideToUtf8Chars(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), utf8)) return false;
    std::string base64;
    Base64Encode(utf8.data(), utf8.size(), false, base64);
    out = QString::fromLatin1(base64.data(), qsizetype(base64.size()));
    return true;
}

void Base64Encode(const uint8_t* bytes, size_t length, bool lineBreaks, std::string& out)
{
    out.clear();
    if (bytes == nullptr) return;
    out.reserve((length + 2) / 3 * 4 + length / 57 * 2);
    size_t i = 0;
    for (size_t group = 1; i + 3 <= length; i += 3, ++group) {
        const uint32_t bits = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kBase64Alphabet[(bits >> shift) & 0x3F]);
        if (lineBreaks && group % 19 == 0) out.append("\r\n");
    }
    const size_t rest = length - i;
    if (rest == 0) return;
    const uint32_t bits = (uint32_t(bytes[i]) << 16) | (rest == 2 ? uint32_t(bytes[i + 1]) << 8 : 0);
    out.push_back(kBase64Alphabet[(bits >> 18) & 0x3F]);
    out.push_back(kBase64Alphabet[(bits >> 12) & 0x3F]);
    out.push_back(rest == 2 ? kBase64Alphabet[(bits >> 6) & 0x3F] : '=');
    out.push_back('=');
}

bool Base64Decode(const char* text, int64_t length, std::vector<uint8_t>& out)
{
    out.clear();
    if (text == nullptr || length < 3) return false;
    int quartet[4] = {};
    int pending = 0;
    for (int64_t i = 0; i < length - 2; ++i) {
        if (text[i] == '\r' || text[i] == '\n') continue;
        const int value = Base64Value(text[i]);
        if (value < 0) return false;
        quartet[pending++] = value;
        if (pending == 4) {
            AppendQuartetBytes(quartet, 3, out);
            pending = 0;
        }
    }
    if (pending != 2) return false;
    const char third = text[length - 2];
    const char fourth = text[length - 1];
    if (third == '=' && fourth == '=') {
        quartet[2] = quartet[3] = 0;
        AppendQuartetBytes(quartet, 1, out);
        return true;
    }
    quartet[2] = Base64Value(third);
    if (quartet[2] < 0) return false;
    if (fourth == '=') {
        quartet[3] = 0;
        AppendQuartetBytes(quartet, 2, out);
        return true;
    }
    quartet[3] = Base64Value(fourth);
    if (quartet[3] < 0) return false;
    AppendQuartetBytes(quartet, 3, out);
    return true;
}

bool ParseInteger(const QString& text, int32_t& value)
{
    return ParseIntegerUnits(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()), value);
}

bool ParseIntegerA(const std::string& text, int32_t& value)
{
    return ParseIntegerUnits(text.data(), text.size(), value);
}

double RoundHalfAway(double x)
{
    return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

}  // namespace morvak
