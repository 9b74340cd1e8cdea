/*
 * Wraps QXmlStreamReader so that every token, including those consumed by ReadNextStartElement,
 * ReadElementText and SkipCurrentElement, passes through ReadNext. ReadNext keeps depth_ equal to
 * the number of open elements and stops the parse when it would exceed kMaxDepth. The convenience
 * methods are rebuilt on ReadNext because the stream reader's own versions would read tokens past
 * the counter.
 */
#include "data/LimitedXmlReader.h"

namespace morvak {

LimitedXmlReader::LimitedXmlReader(const QByteArray& data)
{
    // buffer_ is declared before xml_, so it is built first and destroyed after the reader that
    // reads from it.
    buffer_.setData(data);
    buffer_.open(QIODevice::ReadOnly);
    xml_.setDevice(&buffer_);
}

QXmlStreamReader::TokenType LimitedXmlReader::ReadNext()
{
    const QXmlStreamReader::TokenType token = xml_.readNext();
    // The 257th nested start element raises the error, and the reader reports Invalid instead of
    // the element.
    if (token == QXmlStreamReader::StartElement && ++depth_ > kMaxDepth) {
        xml_.raiseError(QStringLiteral("元素嵌套超过 %1 层").arg(kMaxDepth));
        return QXmlStreamReader::Invalid;
    }
    if (token == QXmlStreamReader::EndElement) --depth_;
    return token;
}

bool LimitedXmlReader::ReadNextStartElement()
{
    for (;;) {
        switch (ReadNext()) {
        case QXmlStreamReader::StartElement: return true;
        // An end element means the current element has no further child elements, as in
        // QXmlStreamReader.
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Invalid: return false;
        default: break;
        }
    }
}

QString LimitedXmlReader::ReadElementText(bool includeChildren)
{
    QString text;
    if (!xml_.isStartElement()) return text;
    // open counts the elements still open from the one being read, and that element's own end tag
    // brings it to 0.
    for (int open = 1; open > 0;) {
        switch (ReadNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (text.isEmpty()) {
                text = xml_.text().toString();  // no room to grow kept in the common one-piece text
            } else {
                text += xml_.text();
            }
            break;
        case QXmlStreamReader::StartElement:
            if (!includeChildren) {
                xml_.raiseError(QStringLiteral("Expected character data."));
                return text;
            }
            ++open;
            break;
        case QXmlStreamReader::EndElement: --open; break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument: return text;
        default: break;
        }
    }
    return text;
}

void LimitedXmlReader::SkipCurrentElement()
{
    for (int open = 1; open > 0;) {
        switch (ReadNext()) {
        case QXmlStreamReader::StartElement: ++open; break;
        case QXmlStreamReader::EndElement: --open; break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument: return;
        default: break;
        }
    }
}

}  // namespace morvak
