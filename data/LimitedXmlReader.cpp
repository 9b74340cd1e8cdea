#include "data/LimitedXmlReader.h"

namespace morvak {

QXmlStreamReader::TokenType LimitedXmlReader::ReadNext()
{
    const QXmlStreamReader::TokenType token = xml_.readNext();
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
    for (int open = 1; open > 0;) {
        switch (ReadNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference: text += xml_.text(); break;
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
