#pragma once
// Common part of the EAN and UPC encoders (module form): the check digit, the UPC-E expansion and
// the L, G and R digit codes.

#include "barcode/BarcodeEncoder.h"

namespace BarcodeLib {

class EANEncoder : public BarcodeEncoder {
public:
    // EanCheckDigit of the text.
    QString Checksum(const QString& text) const override;

    // Weights 3, 1, 3, ... from the rightmost digit; (10 - sum mod 10) mod 10.
    static QChar EanCheckDigit(const QString& text);
    // The 11-digit UPC-A number of a 7-digit UPC-E number, plus its check digit when the text has 8.
    static QString ExpandUpcE(const QString& text);

protected:
    enum class DigitSet { L, G, R };

    // Appends the 7 modules of a digit; a non-digit throws `message`.
    static void AppendDigit(BarPattern& pattern, QChar digit, DigitSet set, const char* message);
    // Throws `message` unless the text has `withCheck ? checkLength : fullLength` characters.
    static void RequireLength(const QString& text, bool withCheck, qsizetype checkLength, qsizetype fullLength,
                              const char* message);

    static constexpr std::string_view guard_ = "101";
    static constexpr std::string_view centre_ = "01010";
};

}  // namespace BarcodeLib
