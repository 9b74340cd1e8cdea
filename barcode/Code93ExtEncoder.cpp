#include "barcode/Code93ExtEncoder.h"

#include "barcode/Code39ExtEncoder.h"

namespace BarcodeLib {

namespace {

bool IsShift(char16_t u)
{
    return u == Code93Encoder::kShiftDollar || u == Code93Encoder::kShiftPercent ||
           u == Code93Encoder::kShiftSlash || u == Code93Encoder::kShiftPlus;
}

// The Code 93 Full ASCII table is Code 39's with its shift letters $ % / + replaced by the
// dedicated shift characters (AIM USS-93).
char16_t ShiftFor(char c)
{
    switch (c) {
    case '$': return Code93Encoder::kShiftDollar;
    case '%': return Code93Encoder::kShiftPercent;
    case '/': return Code93Encoder::kShiftSlash;
    case '+': return Code93Encoder::kShiftPlus;
    default: return static_cast<char16_t>(c);
    }
}

}  // namespace

QString Code93ExtEncoder::Expand(const QString& text)
{
    QString expansion;
    expansion.reserve(2 * text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (IsShift(u)) {
            expansion += c;
            continue;
        }
        if (u >= 128) throw BarcodeError("[Code93] The text contains unsuported chars.");
        for (const char* p = Code39ExtEncoder::FullAscii(u); *p; ++p) expansion += QChar(ShiftFor(*p));
    }
    return expansion;
}

QString Code93ExtEncoder::Checksum(const QString& text) const
{
    return Code93Encoder::Checksum(Expand(text));
}

void Code93ExtEncoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    if (text.isEmpty()) throw BarcodeError("[Code93] Invalid text length 0.");
    QString expansion = Expand(text);
    Code93Encoder::Encode(expansion, pattern, withCheck);
    if (withCheck) text += expansion.right(2);
}

}  // namespace BarcodeLib
