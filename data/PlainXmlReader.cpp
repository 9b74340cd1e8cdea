/*
 * A pull reader over one UTF-8 byte buffer that accepts only a narrow, strictly checked form of
 * XML: an optional declaration, elements, attributes, namespaces, character references and the
 * five predefined entities. Anything else makes it decline: Next then returns Invalid for good,
 * and LimitedXmlReader is left to handle such input. Next drives everything, reading the
 * declaration once, then scanning text up to a '<' and handing off to StartTag or EndTag. Those
 * keep a stack of open elements and a list of namespace prefixes tagged with their depth, which
 * CloseElement unwinds. Text and attribute values stay as spans into the buffer and are turned
 * into QStrings only on request, by widening ASCII directly or by decoding UTF-8 and references.
 */
#include "data/PlainXmlReader.h"

#include <cstring>

#include "data/LimitedXmlReader.h"

namespace morvak {

namespace {

// Names are ASCII only, so a name with any other letter declines; ':' is left to ScanName.
bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameChar(char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// '\r' is not counted as space, because the text scanners decline it anyway.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The characters XML 1.0 allows.
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Gives -1 for any non-hex byte, which ends the digit loop in ParseReference.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Entity {
    const char* name;  // with its ';'
    char16_t value;
};
// Each name carries its ';', so "&amp;" matches while "&amp" or "&ampx;" does not.
constexpr Entity kEntities[] = {{"amp;", u'&'}, {"lt;", u'<'}, {"gt;", u'>'}, {"quot;", u'"'}, {"apos;", u'\''}};

// The reference at p ('&'), checked: its character and the position after its ';'. 0 when it is
// not one this reader knows.
char32_t ParseReference(const char* p, const char* end, const char*& after)
{
    // Skips the '&'.
    ++p;
    if (p < end && *p == '#') {
        ++p;
        // Only a lowercase 'x' marks hex, so "&#X41;" finds no digits and gives 0.
        const bool hex = p < end && *p == 'x';
        if (hex) ++p;
        const char* digits = p;
        char32_t value = 0;
        for (; p < end; ++p) {
            const int digit = hex ? HexDigit(*p) : (*p >= '0' && *p <= '9' ? *p - '0' : -1);
            if (digit < 0) break;
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
            // Checking inside the loop keeps a long digit run from overflowing char32_t, so
            // "&#x110000;" stops here with 0.
            if (value > 0x10FFFF) return 0;
        }
        // For "&#65;" this gives 65 with after just past ';'. Returning 0 can signal failure
        // because "&#0;" fails IsXmlChar.
        if (p == digits || p == end || *p != ';' || !IsXmlChar(value)) return 0;
        after = p + 1;
        return value;
    }
    for (const Entity& entity : kEntities) {
        const size_t length = std::strlen(entity.name);
        if (static_cast<size_t>(end - p) >= length && std::memcmp(p, entity.name, length) == 0) {
            after = p + length;
            return entity.value;
        }
    }
    return 0;
}

// Appends checked UTF-8; a U+FEFF it begins with is kept (QString::fromUtf8 drops it).
void AppendUtf8(const char* begin, const char* end, QString& out)
{
    // Each run of leading EF BB BF triples becomes U+FEFF. Decode calls this once per run between
    // references, so this also applies after a reference.
    for (; end - begin >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0; begin += 3) out += QChar(0xFEFF);
    if (begin == end) return;
    if (out.isEmpty()) {
        out = QString::fromUtf8(begin, end - begin);
    } else {
        out += QString::fromUtf8(begin, end - begin);
    }
}

// Follows the nesting of an element whose start tag was read, open elements deep: false once
// it has ended, or the document has.
bool Within(QXmlStreamReader::TokenType token, int& open)
{
    // With open starting at 1, a child's start makes 2 and its end 1 again, and the element's own
    // end makes 0. Any token other than the three element or text tokens, such as Invalid or
    // EndDocument, ends the walk at once.
    if (token == QXmlStreamReader::StartElement) {
        ++open;
    } else if (token == QXmlStreamReader::EndElement) {
        --open;
    } else if (token != QXmlStreamReader::Characters) {
        return false;
    }
    return open > 0;
}

// Empties text, keeping the room of a string it alone holds.
void Clear(QString& text)
{
    // resize(0) on an unshared string keeps its capacity for the next fill. A shared one is
    // cleared instead, so other copies are left untouched.
    if (text.isDetached()) {
        text.resize(0);
    } else {
        text.clear();
    }
}

// N - 1 leaves out the literal's terminating NUL, so "xmlns" compares 5 bytes.
template <size_t N>
bool EqualsText(const char* begin, const char* end, const char (&text)[N])
{
    return end - begin == static_cast<std::ptrdiff_t>(N - 1) && std::memcmp(begin, text, N - 1) == 0;
}

}  // namespace

// Comparing sizes first keeps memcmp within the shorter span.
bool PlainXmlReader::Span::Equals(Span other) const
{
    return Size() == other.Size() && std::memcmp(begin, other.begin, static_cast<size_t>(Size())) == 0;
}

// Only pointers into data are kept, so data must outlive the reader and stay unchanged. The
// reserve lets open_ grow to the depth limit without reallocating.
PlainXmlReader::PlainXmlReader(const QByteArray& data) : pos_(data.constData()), end_(data.constData() + data.size())
{
    open_.reserve(LimitedXmlReader::kMaxDepth);
}

// declined_ is sticky: every later Next returns Invalid straight away.
QXmlStreamReader::TokenType PlainXmlReader::Decline()
{
    declined_ = true;
    return QXmlStreamReader::Invalid;
}

// A self-closing tag's EndElement is returned before anything more is scanned. With wantText
// false, text inside elements is still checked but skipped.
QXmlStreamReader::TokenType PlainXmlReader::Next(bool wantText)
{
    if (declined_) return QXmlStreamReader::Invalid;
    if (done_) return QXmlStreamReader::EndDocument;
    // Reset on every token, so Attribute and ReadElementText act only directly after a
    // StartElement.
    startElement_ = false;
    if (pendingEnd_) {
        pendingEnd_ = false;
        return CloseElement();
    }
    if (!started_) {
        started_ = true;
        if (!Declaration()) return Decline();
    }
    const char* start = pos_;
    bool plain = true;
    if (!ScanText(plain)) return Decline();
    if (pos_ != start) {
        // Outside the root only whitespace may appear. Comments and processing instructions reach
        // StartTag, where ScanName fails on '!' or '?'.
        if (depth_ == 0) {
            for (const char* p = start; p < pos_; ++p) {
                if (!IsSpace(*p)) return Decline();
            }
        } else if (wantText) {
            text_ = {start, pos_};
            textPlain_ = plain;
            return QXmlStreamReader::Characters;
        }
    }
    // Running out before the root closes declines, as does an empty buffer.
    if (pos_ == end_) {
        if (!rootClosed_) return Decline();
        done_ = true;
        return QXmlStreamReader::EndDocument;
    }
    // ScanText returned true short of the end, so it stopped at a '<'.
    ++pos_;  // '<'
    if (pos_ < end_ && *pos_ == '/') {
        ++pos_;
        return EndTag();
    }
    // A second root element declines.
    if (rootClosed_) return Decline();
    return StartTag();
}

bool PlainXmlReader::Declaration()
{
    // Returning false here makes a leading byte order mark decline the input.
    if (end_ - pos_ >= 3 && std::memcmp(pos_, "\xEF\xBB\xBF", 3) == 0) return false;
    // Without "<?xml" and a space there is no declaration. "<?xml-stylesheet" falls through to
    // StartTag and declines there.
    if (end_ - pos_ < 6 || std::memcmp(pos_, "<?xml", 5) != 0 || !IsSpace(pos_[5])) return true;
    pos_ += 5;
    const auto keyword = [this](const char* word) {
        const size_t length = std::strlen(word);
        if (static_cast<size_t>(end_ - pos_) < length || std::memcmp(pos_, word, length) != 0) return false;
        pos_ += length;
        return true;
    };
    // = and a quoted value, compared with the wanted ones
    const auto value = [this, &keyword](std::initializer_list<const char*> wanted, bool anyCase) {
        SkipSpace();
        if (!keyword("=")) return false;
        SkipSpace();
        if (pos_ == end_ || (*pos_ != '"' && *pos_ != '\'')) return false;
        const char quote = *pos_++;
        const char* begin = pos_;
        while (pos_ < end_ && *pos_ != quote) ++pos_;
        if (pos_ == end_) return false;
        // pos_ moves past the closing quote.
        const QLatin1String text(begin, pos_++);
        for (const char* w : wanted) {
            if (text.compare(QLatin1String(w), anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0) return true;
        }
        return false;
    };
    // Only version 1.0, then optionally an encoding of UTF-8 in any case, then standalone yes or
    // no, in that order. "<?xml version='1.0' encoding='utf-8'?>" passes, while version 1.1
    // declines.
    if (!SkipSpace() || !keyword("version") || !value({"1.0"}, false)) return false;
    // Each pseudo-attribute after the first needs whitespace before it, which space records.
    bool space = SkipSpace();
    if (space && keyword("encoding")) {
        if (!value({"UTF-8"}, true)) return false;
        space = SkipSpace();
    }
    if (space && keyword("standalone")) {
        if (!value({"yes", "no"}, false)) return false;
        SkipSpace();
    }
    return keyword("?>");
}

bool PlainXmlReader::SkipSpace()
{
    const char* start = pos_;
    while (pos_ < end_ && IsSpace(*pos_)) ++pos_;
    return pos_ != start;
}

// plain stays true only while every byte is printable ASCII, tab or line feed, with no reference,
// so AppendAscii may widen the bytes directly.
bool PlainXmlReader::ScanText(bool& plain)
{
    while (pos_ < end_) {
        const auto c = static_cast<unsigned char>(*pos_);
        if (c >= 0x20 && c < 0x80 && c != '<' && c != '&' && c != ']') {
            ++pos_;
        } else if (c == '<') {
            return true;
        } else if (c == '&') {
            plain = false;
            if (!ScanReference()) return false;
        } else if (c == ']') {
            // "]]>" may not appear in text, so it declines, while a lone ']' passes.
            if (end_ - pos_ >= 3 && pos_[1] == ']' && pos_[2] == '>') return false;
            ++pos_;
        } else if (c == '\t' || c == '\n') {
            ++pos_;
        } else if (c < 0x80 || !ScanUtf8()) {
            return false;  // control characters, '\r', bad UTF-8
        } else {
            plain = false;
        }
    }
    return true;
}

// Tab and line feed clear plain here, because Decode turns them into spaces. Reaching the end
// before the closing quote gives false, with pos_ left on the quote otherwise.
bool PlainXmlReader::ScanAttributeValue(char quote, bool& plain)
{
    while (pos_ < end_ && *pos_ != quote) {
        const auto c = static_cast<unsigned char>(*pos_);
        if (c >= 0x20 && c < 0x80 && c != '<' && c != '&') {
            ++pos_;
            continue;
        }
        plain = false;
        if (c == '&') {
            if (!ScanReference()) return false;
        } else if (c == '\t' || c == '\n') {
            ++pos_;
        } else if (c < 0x80 || !ScanUtf8()) {
            return false;  // '<', control characters, '\r', bad UTF-8
        }
    }
    return pos_ < end_;
}

bool PlainXmlReader::ScanReference()
{
    return ParseReference(pos_, end_, pos_) != 0;
}

// Takes only shortest-form sequences up to U+10FFFF without surrogates. For E2 82 AC, the lead
// gives length 3, 82 lies in 80..BF and AC is a continuation byte, so it passes. C0, C1 and F5 and
// above fail as leads.
bool PlainXmlReader::ScanUtf8()
{
    const auto* p = reinterpret_cast<const unsigned char*>(pos_);
    const auto left = end_ - pos_;
    const unsigned char lead = p[0];
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return false;
    }
    // The length check comes first, so p[1] is read only when it lies in the buffer.
    if (left < length || p[1] < low || p[1] > high) return false;
    for (int i = 2; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return false;
    }
    if (lead == 0xEF && p[1] == 0xBF && p[2] >= 0xBE) return false;  // U+FFFE, U+FFFF
    pos_ += length;
    return true;
}

// At most one colon, and it must be followed by a name start. "a:" fails, while "a:b:c" stops at
// the second colon and the caller then declines on ':'.
bool PlainXmlReader::ScanName(Span& name, const char*& colon)
{
    name.begin = pos_;
    colon = nullptr;
    if (pos_ == end_ || !IsNameStart(*pos_)) return false;
    ++pos_;
    while (pos_ < end_) {
        if (IsNameChar(*pos_)) {
            ++pos_;
        } else if (*pos_ == ':' && colon == nullptr) {
            colon = pos_;
            if (++pos_ == end_ || !IsNameStart(*pos_)) return false;
        } else {
            break;
        }
    }
    name.end = pos_;
    return true;
}

// Each attribute needs whitespace before it. A self-closing tag sets pendingEnd_ so that the next
// Next returns its EndElement.
QXmlStreamReader::TokenType PlainXmlReader::StartTag()
{
    Span name;
    const char* colon = nullptr;
    if (!ScanName(name, colon)) return Decline();
    attributes_.clear();
    for (;;) {
        const bool space = SkipSpace();
        if (pos_ == end_) return Decline();
        if (*pos_ == '>') {
            ++pos_;
            break;
        }
        if (*pos_ == '/') {
            if (end_ - pos_ < 2 || pos_[1] != '>') return Decline();
            pos_ += 2;
            pendingEnd_ = true;
            break;
        }
        Attr attribute;
        if (!space || !ScanName(attribute.name, attribute.colon)) return Decline();
        // "xmlns" declares the default namespace and "xmlns:p" the prefix p, while "xmlnsx" is an
        // ordinary attribute.
        attribute.declaration = attribute.colon == nullptr
                                    ? EqualsText(attribute.name.begin, attribute.name.end, "xmlns")
                                    : EqualsText(attribute.name.begin, attribute.colon, "xmlns");
        attribute.plain = true;
        SkipSpace();
        if (pos_ == end_ || *pos_ != '=') return Decline();
        ++pos_;
        SkipSpace();
        if (pos_ == end_ || (*pos_ != '"' && *pos_ != '\'')) return Decline();
        const char quote = *pos_++;
        attribute.value.begin = pos_;
        if (!ScanAttributeValue(quote, attribute.plain)) return Decline();
        // value.end rests on the closing quote, and pos_ moves past it.
        attribute.value.end = pos_++;
        attributes_.push_back(attribute);
    }
    // The same limit as LimitedXmlReader and the reserve in the constructor.
    if (depth_ >= LimitedXmlReader::kMaxDepth) return Decline();
    ++depth_;
    const char* local = colon == nullptr ? name.begin : colon + 1;
    open_.push_back({name, local});
    if (!CheckNamespaces(name, colon)) return Decline();
    localName_ = QLatin1String(local, name.end);
    startElement_ = true;
    return QXmlStreamReader::StartElement;
}

// Being anywhere in prefixes_ means the prefix is in scope, since CloseElement drops the
// declarations of each element it closes.
bool PlainXmlReader::PrefixDeclared(Span prefix) const
{
    for (auto it = prefixes_.rbegin(); it != prefixes_.rend(); ++it) {
        if (it->name.Equals(prefix)) return true;
    }
    return false;
}

// Takes the element's namespace declarations into scope; false for what this reader leaves to
// LimitedXmlReader: prefixes without a declaration, reserved prefixes or names, an empty prefixed
// namespace, an attribute or declaration given twice.
bool PlainXmlReader::CheckNamespaces(Span element, const char* colon)
{
    // When neither the element nor any plain attribute has a prefix, the scope checks below are
    // skipped.
    bool prefixed = colon != nullptr;
    for (const Attr& a : attributes_) {
        if (!a.declaration) {
            prefixed = prefixed || a.colon != nullptr;
            continue;
        }
        if (EqualsText(a.value.begin, a.value.end, "http://www.w3.org/XML/1998/namespace") ||
            EqualsText(a.value.begin, a.value.end, "http://www.w3.org/2000/xmlns/")) {
            return false;
        }
        // xmlns="" passes, since the empty-value check below applies only to prefixed
        // declarations.
        if (a.colon == nullptr) continue;  // the default namespace
        const Span prefix = a.Local();
        if (EqualsText(prefix.begin, prefix.end, "xml") || EqualsText(prefix.begin, prefix.end, "xmlns") ||
            a.value.Size() == 0) {
            return false;
        }
        // Tagged with depth_, already raised for this element, so CloseElement removes it at the
        // matching end.
        prefixes_.push_back({prefix, depth_});
    }
    if (attributes_.size() > 1 && RepeatedAttribute()) return false;
    if (!prefixed) return true;
    if (colon != nullptr && !PrefixDeclared({element.begin, colon})) return false;
    for (const Attr& a : attributes_) {
        // The xml prefix is always bound, so xml:lang needs no declaration.
        if (a.declaration || a.colon == nullptr || EqualsText(a.name.begin, a.colon, "xml")) continue;
        if (!PrefixDeclared({a.name.begin, a.colon})) return false;
    }
    return true;
}

// Attributes by local name, and declarations by prefix, given twice.
bool PlainXmlReader::RepeatedAttribute() const
{
    // Compares local names within the same kind only. "a:x" beside "b:x" counts as repeated even
    // when the prefixes differ, while "x" beside "xmlns:x" does not.
    for (size_t i = 1; i < attributes_.size(); ++i) {
        const Span local = attributes_[i].Local();
        for (size_t j = 0; j < i; ++j) {
            if (attributes_[j].declaration == attributes_[i].declaration && attributes_[j].Local().Equals(local))
                return true;
        }
    }
    return false;
}

QXmlStreamReader::TokenType PlainXmlReader::EndTag()
{
    Span name;
    const char* colon = nullptr;
    if (!ScanName(name, colon)) return Decline();
    SkipSpace();
    if (pos_ == end_ || *pos_ != '>') return Decline();
    ++pos_;
    // The end name must match the innermost open element byte for byte, prefix included.
    if (open_.empty() || !open_.back().name.Equals(name)) return Decline();
    return CloseElement();
}

QXmlStreamReader::TokenType PlainXmlReader::CloseElement()
{
    const Element element = open_.back();
    open_.pop_back();
    localName_ = QLatin1String(element.local, element.name.end);
    while (!prefixes_.empty() && prefixes_.back().depth == depth_) prefixes_.pop_back();
    if (--depth_ == 0) rootClosed_ = true;
    return QXmlStreamReader::EndElement;
}

bool PlainXmlReader::ReadNextStartElement()
{
    // EndElement, EndDocument and Invalid all give false.
    return ReadNext() == QXmlStreamReader::StartElement;
}

QString PlainXmlReader::ReadElementText(bool includeChildren)
{
    QString text;
    ReadElementText(includeChildren, text);
    return text;
}

// Does nothing unless a StartElement was just read. It stops after that element's matching
// EndElement, and with includeChildren the text of nested elements is appended too.
void PlainXmlReader::ReadElementText(bool includeChildren, QString& text)
{
    Clear(text);
    if (!startElement_) return;
    for (int open = 1;;) {
        const QXmlStreamReader::TokenType token = Next(true);
        if (token == QXmlStreamReader::Characters) {
            if (textPlain_) {
                AppendAscii(text_, text);
            } else {
                Decode(text_, false, text);
            }
        } else if (token == QXmlStreamReader::StartElement && !includeChildren) {
            // A child element where none is wanted declines the whole reader, not just this call.
            Decline();
            return;
        }
        if (!Within(token, open)) return;
    }
}

void PlainXmlReader::SkipCurrentElement()
{
    // Stops after the matching EndElement, or earlier on EndDocument or Invalid.
    for (int open = 1; Within(ReadNext(), open);) {
    }
}

QStringView PlainXmlReader::Attribute(QLatin1String qualifiedName)
{
    // The qualified name is matched byte for byte, prefix included. The value is decoded into
    // values_[i], so the view is replaced the next time the same index is read.
    if (!startElement_) return {};
    for (size_t i = 0; i < attributes_.size(); ++i) {
        const Attr& a = attributes_[i];
        if (a.name.Size() != qualifiedName.size() ||
            std::memcmp(a.name.begin, qualifiedName.data(), static_cast<size_t>(a.name.Size())) != 0) {
            continue;
        }
        if (values_.size() <= i) values_.resize(i + 1);
        QString& value = values_[i];
        Clear(value);
        if (a.plain) {
            AppendAscii(a.value, value);
        } else {
            Decode(a.value, true, value);
        }
        return value;
    }
    return {};
}

// Appends ASCII text, in out's room where it has enough.
void PlainXmlReader::AppendAscii(Span span, QString& out)
{
    // For out "ab" with capacity 2 and a span of 3 bytes, it reserves 5, resizes to 5 and writes
    // the three characters from index 2.
    const qsizetype at = out.size();
    if (out.capacity() < at + span.Size()) {
        if (at == 0) {
            out = QString::fromLatin1(span.begin, span.Size());
            return;
        }
        out.reserve(at + span.Size());
    }
    out.resize(at + span.Size());
    QChar* to = out.data() + at;
    for (const char* p = span.begin; p < span.end; ++p) *to++ = QLatin1Char(*p);
}

// Appends the checked text or attribute value, its references replaced; in an attribute value
// tabs and line feeds become spaces.
void PlainXmlReader::Decode(Span span, bool attribute, QString& out)
{
    // The span was already checked, so every reference parses and moves p past its ';'. Runs
    // between references go through AppendUtf8.
    const char* run = span.begin;
    const auto flush = [&out, &run](const char* p) { AppendUtf8(run, p, out); };
    for (const char* p = span.begin; p < span.end;) {
        if (*p == '&') {
            flush(p);
            const char32_t c = ParseReference(p, span.end, p);
            // A character above U+FFFF becomes a surrogate pair, so "&#x1F600;" gives D83D DE00.
            if (QChar::requiresSurrogates(c)) {
                out += QChar(QChar::highSurrogate(c));
                out += QChar(QChar::lowSurrogate(c));
            } else {
                out += QChar(static_cast<char16_t>(c));
            }
            run = p;
        } else if (attribute && (*p == '\t' || *p == '\n')) {
            flush(p);
            out += QLatin1Char(' ');
            run = ++p;
        } else {
            ++p;
        }
    }
    flush(span.end);
}

}  // namespace morvak
