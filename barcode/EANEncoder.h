#pragma once
// Common part of the EAN and UPC encoders (module form): the check digit, the UPC-E expansion and
// the L, G and R digit codes. Content that carries its own check digit is refused with "Invalid
// number" when that digit is wrong.

#include "barcode/BarcodeEncoder.h"

namespace BarcodeLib {

class EANEncoder : public BarcodeEncoder {
public:
    // EanCheckDigit of the text.
    QString Checksum(const QString& text) const override;

    // Mod10CheckDigit of the text.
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
    // The text completed to fullLength: with withCheck, checkLength characters take their Checksum,
    // and fullLength ones (people type codes with their check digit) stay as they are, to be checked
    // by RequireCheckDigit. Throws `message` for any other length.
    void CompleteCheckDigit(QString& text, bool withCheck, qsizetype checkLength, qsizetype fullLength,
                            const char* message) const;
    // Throws "Invalid number" unless the last digit of the text is the Checksum of the digits before it.
    void RequireCheckDigit(const QString& text) const;

    static constexpr std::string_view guard_ = "101";
    static constexpr std::string_view centre_ = "01010";
};

}  // namespace BarcodeLib
