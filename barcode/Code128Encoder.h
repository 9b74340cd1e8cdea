#pragma once
// Code 128 in module form with automatic code sets. The content may hold the GS1 markers: U+FF1A
// for FNC1, U+FF08 and U+FF09 for the parentheses of the human-readable text.

#include "barcode/BarcodeEncoder.h"
#include "foundation/Gs1ElementString.h"

#include <cstdint>
#include <vector>

namespace BarcodeLib {

class Code128Encoder : public BarcodeEncoder {
public:
    // The markers of the GS1 branch of value formatting.
    static constexpr char16_t kFnc1Marker = morvak::kGs1Fnc1Marker;
    static constexpr char16_t kOpenMarker = morvak::kGs1AiOpenMarker;
    static constexpr char16_t kCloseMarker = morvak::kGs1AiCloseMarker;

    // Symbol values used besides the data characters.
    enum Value : uint8_t {
        kCodeC = 99, kCodeB = 100, kCodeA = 101, kFnc1 = 102,
        kStartA = 103, kStartB = 104, kStartC = 105, kStop = 106,
    };

    using Values = std::vector<uint8_t>;

    // Nothing: the symbol check character is part of Encode.
    QString Checksum(const QString& text) const override;
    // The symbol of CodeValues; the check flag is ignored. The text is replaced by its display text
    // (markers resolved).
    void Encode(QString& text, BarPattern& pattern, bool withCheck) const override;
    // The symbol values the encoder chooses for the text: the start code, then the data values with
    // the code-set changes and FNC1 between them; no check symbol or STOP. Bad content throws.
    virtual Values CodeValues(const QString& text) const;

    // Set A value of a character (U+FF1A is FNC1); others throw.
    virtual int CodeValueSetA(QChar c) const;
    // Set B value of a character (U+FF1A is FNC1); others throw.
    virtual int CodeValueSetB(QChar c) const;

    // The 11 modules of a symbol value 0 to 106 (ISO/IEC 15417 table 1).
    static std::string_view SymbolModules(int value);

protected:
    enum class CodeSet { A, B, C };

    // Start set of the automatic and the C encoder: C before two digits, A before a control code.
    static CodeSet StartSet(const QString& data);
    static uint8_t StartValue(CodeSet set);
    // True when data[j] and data[j + 1] exist and are digits.
    static bool DigitPairAt(const QString& data, qsizetype j);
    static uint8_t PairValue(const QString& data, qsizetype j);
    // Start symbol, values, check symbol, STOP and termination bar.
    void Finish(const Values& values, BarPattern& pattern) const;

private:
    static constexpr std::string_view terminationBar_ = "11";
};

}  // namespace BarcodeLib
