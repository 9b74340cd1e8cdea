#include "barcode/EANEncoder.h"

namespace BarcodeLib {

namespace {

// Right-hand (R) codes; L is R with every module inverted, G is R reversed.
constexpr std::string_view kRCodes[] = {
    "1110010", "1100110", "1101100", "1000010", "1011100",
    "1001110", "1010000", "1000100", "1001000", "1110100",
};

char Invert(char module)
{
    return module == '1' ? '0' : '1';
}

}  // namespace

QString EANEncoder::Checksum(const QString& text) const
{
    return QString(EanCheckDigit(text));
}

QChar EANEncoder::EanCheckDigit(const QString& text)
{
    return Mod10CheckDigit(text);
}

QString EANEncoder::ExpandUpcE(const QString& text)
{
    if (text.size() != 7 && text.size() != 8) throw BarcodeError("[UPCE] Invalid text length.");
    if (!IsDigit(text[6])) throw BarcodeError("[UPCE] Invalid char.");
    const QString d = text.left(6);
    const QString zeros4 = QStringLiteral("0000");
    const QString zeros5 = QStringLiteral("00000");
    QString upcA;
    switch (DigitValue(text[6])) {
    case 0:
    case 1:
    case 2: upcA = d.left(3) + text[6] + zeros4 + d.mid(3, 3); break;
    case 3: upcA = d.left(4) + zeros5 + d.mid(4, 2); break;
    case 4: upcA = d.left(5) + zeros5 + d[5]; break;
    default: upcA = d + zeros4 + text[6]; break;
    }
    if (text.size() == 8) upcA += text[7];
    return upcA;
}

void EANEncoder::AppendDigit(BarPattern& pattern, QChar digit, DigitSet set, const char* message)
{
    if (!IsDigit(digit)) throw BarcodeError(message);
    const std::string_view r = kRCodes[DigitValue(digit)];
    char modules[7];
    for (size_t i = 0; i < 7; ++i) {
        switch (set) {
        case DigitSet::R: modules[i] = r[i]; break;
        case DigitSet::L: modules[i] = Invert(r[i]); break;
        case DigitSet::G: modules[i] = r[6 - i]; break;
        }
    }
    pattern.append(std::string_view(modules, 7));
}

void EANEncoder::RequireLength(const QString& text, bool withCheck, qsizetype checkLength, qsizetype fullLength,
                               const char* message)
{
    if (text.size() != (withCheck ? checkLength : fullLength)) throw BarcodeError(message);
}

void EANEncoder::CompleteCheckDigit(QString& text, bool withCheck, qsizetype checkLength, qsizetype fullLength,
                                    const char* message) const
{
    if (withCheck && text.size() == checkLength) {
        text += Checksum(text);
        return;
    }
    if (text.size() != fullLength) throw BarcodeError(message);
}

void EANEncoder::RequireCheckDigit(const QString& text) const
{
    if (text.isEmpty() || Checksum(text.chopped(1)) != text.right(1)) throw BarcodeError("Invalid number");
}

}  // namespace BarcodeLib
