#pragma once
// Code 93 in module form (9 modules per character), with the check characters C and K.

#include "barcode/BarcodeEncoder.h"

namespace BarcodeLib {

class Code93Encoder : public BarcodeEncoder {
public:
    // The four shift characters ($) (%) (/) (+) of content and check texts.
    static constexpr char16_t kShiftDollar = u'\u00B9';
    static constexpr char16_t kShiftPercent = u'\u00B2';
    static constexpr char16_t kShiftSlash = u'\u00B3';
    static constexpr char16_t kShiftPlus = u'\u00A3';

    // C (weights 1 to 20) followed by K (weights 1 to 15), both modulo 47.
    QString Checksum(const QString& text) const override;
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;

private:
    static constexpr std::string_view startStop_ = "101011110";
    static constexpr std::string_view terminationBar_ = "1";
};

}  // namespace BarcodeLib
