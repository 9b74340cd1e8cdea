#pragma once
// Interleaved 2 of 5 in element form: digit pairs, the first on the bars, the second on the spaces.
// An odd digit count gets a leading "0" in the text as well, so that the text shows what the bars carry.

#include "barcode/Standard2of5Encoder.h"

namespace BarcodeLib {

class Interleaved2of5Encoder : public Standard2of5Encoder {
public:
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;

private:
    static constexpr std::string_view start_ = "0000";
    static constexpr std::string_view stop_ = "100";
};

}  // namespace BarcodeLib
