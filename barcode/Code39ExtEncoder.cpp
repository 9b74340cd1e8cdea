#include "barcode/Code39ExtEncoder.h"

namespace BarcodeLib {

namespace {

// Code 39 Full ASCII representation of the codes 0 to 127.
constexpr const char* kFullAscii[128] = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
};

}  // namespace

const char* Code39ExtEncoder::FullAscii(char16_t code)
{
    return kFullAscii[code];
}

QString Code39ExtEncoder::Expand(const QString& text)
{
    QString expansion;
    expansion.reserve(2 * text.size());
    for (QChar c : text) {
        if (c.unicode() >= 128) throw BarcodeError("[Code39] The text contains unsuported chars.");
        expansion += QLatin1String(kFullAscii[c.unicode()]);
    }
    return expansion;
}

QString Code39ExtEncoder::Checksum(const QString& text) const
{
    return Code39Encoder::Checksum(Expand(text));
}

void Code39ExtEncoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    if (text.isEmpty()) throw BarcodeError("[Code39] Invalid text length 0.");
    QString expansion = Expand(text);
    Code39Encoder::Encode(expansion, pattern, withCheck);
    if (withCheck) text += expansion.back();
}

}  // namespace BarcodeLib
