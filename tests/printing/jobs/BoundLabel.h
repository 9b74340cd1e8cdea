#pragma once
// A 60 × 40 mm label with a Code 128, a QR Code and a text bound to a record's fields "sku", "url"
// and "name": the label bytes, at the given resolution.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "model/file/ElementRecord.h"
#include "model/file/LabelFrame.h"
#include "platform/LogFont.h"

namespace qdktest {

inline std::vector<uint8_t> BoundLabel(int32_t dpi = 203)
{
    using namespace morvak;
    PaperRecord paper;
    paper.dpi = dpi;
    paper.width = 6000;
    paper.height = 4000;
    paper.backgroundColor = 0xFFFFFF;
    paper.language = "ZPL";
    BarcodeRecord code128;
    code128.x = 300, code128.y = 300, code128.moduleWidth = 2, code128.barHeight = 800;
    code128.typeName = "Code 128";
    code128.dataSource = "sku";
    Barcode2DRecord qr;
    qr.x = 4200, qr.y = 300, qr.moduleWidth = 4, qr.moduleHeight = 4, qr.errorLevel = 1;
    qr.typeName = "QR Code";
    qr.dataSource = "url";
    TextRecord text;
    text.x = 300, text.y = 2600, text.width = 5000, text.height = 500, text.singleLine = 1;
    text.font.lfHeight = 400;
    SetFaceName(text.font, QStringLiteral("Arial"));
    text.dataSource = "name";
    return AssembleLabel(paper, std::string(), std::string(), {PackRecord(code128), PackRecord(qr), PackRecord(text)});
}

}  // namespace qdktest
