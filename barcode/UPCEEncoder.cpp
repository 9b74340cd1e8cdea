#include "barcode/UPCEEncoder.h"

namespace BarcodeLib {

namespace {

constexpr const char* kBadLength = "[UPCE] Invalid text length .";

// Number-system-0 parity of the six digits by the check digit; '1' selects G.
constexpr std::string_view kUpceParity[] = {
    "111000", "110100", "110010", "110001", "101100", "100110", "100011", "101010", "101001", "100101",
};

}  // namespace

QString UPCEEncoder::Checksum(const QString& text) const
{
    if (text.size() != 7) throw BarcodeError(kBadLength);
    return QString(EanCheckDigit(ExpandUpcE(text)));
}

void UPCEEncoder::Encode(QString& text, BarPattern& pattern, bool withCheck) const
{
    pattern.clear();
    RequireLength(text, withCheck, 7, 8, kBadLength);
    if (withCheck) text += Checksum(text);

    constexpr const char* kNotDigit = "[UPCE] O padrao suporta apenas numeros.";
    for (QChar c : text)
        if (!IsDigit(c)) throw BarcodeError(kNotDigit);
    if (text[0] != u'0' && text[0] != u'1') throw BarcodeError("Invalid number");  // number system 0 or 1 only
    if (!withCheck) RequireCheckDigit(text);
    const std::string_view parity = kUpceParity[DigitValue(text[7])];
    const char gMark = text[0] == u'0' ? '1' : '0';  // number system 1 inverts the parity
    pattern.reserve(51);
    pattern.append(guard_);
    for (int i = 1; i <= 6; ++i)
        AppendDigit(pattern, text[i], parity[i - 1] == gMark ? DigitSet::G : DigitSet::L, kNotDigit);
    pattern.append(endGuard_);
}

}  // namespace BarcodeLib
