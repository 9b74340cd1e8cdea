#pragma once
// Text conversion between UTF-8, UTF-16 and the ANSI code page; hex, URL, HTML and base64
// escaping; strict integer parsing and half-away rounding. Stateless; nothing throws.
// Wide text is QString (UTF-16), narrow text std::string, bytes std::vector<uint8_t>.
// A negative length means "up to the terminating NUL".

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvak {

// The three conversion cores: false on a null pointer or an empty text (output left empty).
bool Utf8ToWideChars(const char* utf8, int64_t length, std::vector<char16_t>& out);
bool WideToUtf8Chars(const char16_t* wide, int64_t length, std::vector<uint8_t>& out);
// Bytes in the ANSI code page (the CodePage setting, default GBK); unmappable characters give "?".
bool WideToAnsi(const char16_t* wide, int64_t length, std::vector<uint8_t>& out);

// The ANSI code page name given to iconv. Set once at start-up from the CodePage setting.
void SetAnsiCodePage(const std::string& name);
std::string AnsiCodePage();
// Bytes in the ANSI code page as text; a sequence the code page does not know becomes "?".
QString AnsiToWide(const char* bytes, int64_t length);
// Text file bytes: UTF-8 when they start with its byte-order mark (removed; byteOrderMark set) or
// are valid UTF-8, else the ANSI code page.
QString DecodeUtf8OrAnsi(QByteArray bytes, bool& byteOrderMark);
// The same bytes as UTF-8: without the byte-order mark, or converted from the ANSI code page.
QByteArray Utf8OrAnsiAsUtf8(QByteArray bytes);
// Well-formed UTF-8: no stray or missing continuation bytes, overlong forms, surrogates or code
// points past U+10FFFF.
bool IsUtf8(std::string_view bytes);

QString& Utf8ToWide(const char* utf8, int64_t length, QString& out);
QString Utf8StringToWide(const std::string& utf8);
QString Utf8CStringToWide(const char* utf8);
void Utf8StringToWideInto(const std::string& utf8, QString& out);
void Utf8CStringToWideInto(const char* utf8, QString& out);
std::string& WideToUtf8(const char16_t* wide, int64_t length, std::string& out);
std::string WideStringToUtf8(const QString& wide);
std::string WideCStringToUtf8(const char16_t* wide);
void WideStringToUtf8Into(const QString& wide, std::string& out);

void BytesToHex(const uint8_t* bytes, int64_t length, std::string& out);
bool UrlEncode(const char16_t* wide, int64_t length, QString& out);
bool UrlEncodeString(const QString& text, QString& out);
bool HtmlEscape(const QString& text, QString& out);
bool WideToBase64(const QString& text, QString& out);
void Base64Encode(const uint8_t* bytes, size_t length, bool lineBreaks, std::string& out);
bool Base64Decode(const char* text, int64_t length, std::vector<uint8_t>& out);
bool ParseInteger(const QString& text, int32_t& value);
bool ParseIntegerA(const std::string& text, int32_t& value);
double RoundHalfAway(double x);

}  // namespace morvak
