#pragma once
// A pull reader over UTF-8 bytes for the plain XML that spreadsheet writers produce: an XML
// declaration (version 1.0, UTF-8), elements with attributes, the five predefined entities and
// character references, character data and namespace declarations. It gives the tokens
// LimitedXmlReader gives for such a document (local names, attributes by qualified name, the same
// depth limit) without allocating per token: names are views into the bytes and only text with
// '&' is decoded piece by piece.
//
// Whatever it is not sure of, it declines rather than report: a DOCTYPE, CDATA, comments,
// processing instructions, non-ASCII names, undeclared prefixes, '\r', a byte-order mark,
// invalid UTF-8, characters XML forbids, unknown entities, repeated attributes, nesting past
// LimitedXmlReader::kMaxDepth, mismatched or missing end tags, text outside the root element. A
// declined document is to be read again with LimitedXmlReader, which gives the error, if any.

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>
#include <vector>

namespace morvak {

class PlainXmlReader {
public:
    // data must outlive the reader.
    explicit PlainXmlReader(const QByteArray& data);

    // True once the document has ended or the reader declined it.
    bool AtEnd() const { return done_ || declined_; }
    bool Declined() const { return declined_; }
    bool HasError() const { return declined_; }

    // The next StartElement or EndElement; EndDocument at the end, Invalid once declined.
    // Character data is checked and skipped.
    QXmlStreamReader::TokenType ReadNext() { return Next(false); }
    // As LimitedXmlReader::ReadNextStartElement.
    bool ReadNextStartElement();
    // The text of the current start element, up to its end tag. A child element declines the
    // document unless includeChildren, when the children's text is taken too. The second form
    // reuses text's room.
    QString ReadElementText(bool includeChildren);
    void ReadElementText(bool includeChildren, QString& text);
    // Reads past the end tag of the current start element.
    void SkipCurrentElement();

    // The local name of the current start or end element.
    QLatin1String Name() const { return localName_; }
    // The value of the current start element's attribute of that qualified name; empty when it
    // has none. Valid until the next token.
    QStringView Attribute(QLatin1String qualifiedName);

private:
    struct Span {
        const char* begin = nullptr;
        const char* end = nullptr;
        qsizetype Size() const { return end - begin; }
        bool Equals(Span other) const;
    };
    struct Attr {
        Span name;
        const char* colon;  // in name, or nullptr
        Span value;
        bool plain;        // ASCII without '&' or whitespace to normalise
        bool declaration;  // xmlns or xmlns:prefix
        Span Local() const { return colon == nullptr ? name : Span{colon + 1, name.end}; }
    };
    struct Element {
        Span name;          // qualified
        const char* local;  // where its local name starts
    };
    struct Prefix {
        Span name;
        int depth;
    };

    QXmlStreamReader::TokenType Next(bool wantText);
    QXmlStreamReader::TokenType Decline();
    QXmlStreamReader::TokenType StartTag();
    QXmlStreamReader::TokenType EndTag();
    QXmlStreamReader::TokenType CloseElement();
    bool Declaration();
    bool ScanText(bool& plain);
    bool ScanAttributeValue(char quote, bool& plain);
    bool ScanReference();
    bool ScanUtf8();
    bool ScanName(Span& name, const char*& colon);
    bool SkipSpace();
    bool CheckNamespaces(Span element, const char* colon);
    bool RepeatedAttribute() const;
    bool PrefixDeclared(Span prefix) const;
    static void Decode(Span span, bool attribute, QString& out);
    static void AppendAscii(Span span, QString& out);

    const char* pos_;
    const char* end_;
    bool started_ = false;
    bool done_ = false;
    bool declined_ = false;
    bool rootClosed_ = false;
    bool pendingEnd_ = false;    // the current start element was self-closing
    bool startElement_ = false;  // the current token is a start element
    int depth_ = 0;
    QLatin1String localName_;
    Span text_;              // the last character data, for ReadElementText
    bool textPlain_ = true;  // ASCII without '&'
    std::vector<Element> open_;
    std::vector<Prefix> prefixes_;
    std::vector<Attr> attributes_;
    std::vector<QString> values_;  // decoded attribute values, by index
};

}  // namespace morvak
