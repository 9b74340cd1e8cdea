#pragma once
// QXmlStreamReader that refuses elements nested deeper than kMaxDepth. The stream reader keeps a
// stack entry for every open element, so a small hostile part of deep nesting would otherwise
// fill memory. Every token must be read through this class, which counts the open elements.

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

namespace morvak {

class LimitedXmlReader {
public:
    static constexpr int kMaxDepth = 256;

    // The data is read through a buffer device, so that the stream reader decodes it piece by
    // piece rather than all at once.
    explicit LimitedXmlReader(const QByteArray& data);

    // The stream for the current token, its attributes and errors.
    const QXmlStreamReader& Stream() const { return xml_; }
    bool AtEnd() const { return xml_.atEnd(); }
    bool HasError() const { return xml_.hasError(); }
    // The current element's local name, and its attribute of that qualified name (empty when it
    // has none).
    QStringView Name() const { return xml_.name(); }
    QStringView Attribute(QLatin1String qualifiedName) const { return xml_.attributes().value(qualifiedName); }

    // QXmlStreamReader::readNext; an element that opens past kMaxDepth is an error.
    QXmlStreamReader::TokenType ReadNext();
    // QXmlStreamReader::readNextStartElement.
    bool ReadNextStartElement();
    // QXmlStreamReader::readElementText of the current start element: with includeChildren the
    // text of child elements is taken too, otherwise a child element is an error.
    QString ReadElementText(bool includeChildren);
    void ReadElementText(bool includeChildren, QString& text) { text = ReadElementText(includeChildren); }
    // QXmlStreamReader::skipCurrentElement.
    void SkipCurrentElement();

private:
    QBuffer buffer_;
    QXmlStreamReader xml_;
    int depth_ = 0;
};

}  // namespace morvak
