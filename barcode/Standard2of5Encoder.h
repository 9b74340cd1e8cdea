#pragma once
// Standard (industrial) 2 of 5 in element form: the digits on the bars, every space narrow.

#include "barcode/BarcodeEncoder.h"

namespace BarcodeLib {

class Standard2of5Encoder : public BarcodeEncoder {
public:
    // Mod10CheckDigit of the text.
    QString Checksum(const QString& text) const override;
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;

protected:
    // The 5 elements of a digit, 2 of them wide; a non-digit throws `message`.
    static std::string_view DigitElements(QChar digit, const char* message);

private:
    static constexpr std::string_view start_ = "101000";
    static constexpr std::string_view stop_ = "10001";
};

}  // namespace BarcodeLib
