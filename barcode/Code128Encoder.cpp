#include "barcode/Code128Encoder.h"

#include <algorithm>

namespace BarcodeLib {

namespace {

constexpr std::string_view kSymbols[107] = {
    "11011001100", "11001101100", "11001100110", "10010011000", "10010001100", "10001001100",
    "10011001000", "10011000100", "10001100100", "11001001000", "11001000100", "11000100100",
    "10110011100", "10011011100", "10011001110", "10111001100", "10011101100", "10011100110",
    "11001110010", "11001011100", "11001001110", "11011100100", "11001110100", "11101101110",
    "11101001100", "11100101100", "11100100110", "11101100100", "11100110100", "11100110010",
    "11011011000", "11011000110", "11000110110", "10100011000", "10001011000", "10001000110",
    "10110001000", "10001101000", "10001100010", "11010001000", "11000101000", "11000100010",
    "10110111000", "10110001110", "10001101110", "10111011000", "10111000110", "10001110110",
    "11101110110", "11010001110", "11000101110", "11011101000", "11011100010", "11011101110",
    "11101011000", "11101000110", "11100010110", "11101101000", "11101100010", "11100011010",
    "11101111010", "11001000010", "11110001010", "10100110000", "10100001100", "10010110000",
    "10010000110", "10000101100", "10000100110", "10110010000", "10110000100", "10011010000",
    "10011000010", "10000110100", "10000110010", "11000010010", "11001010000", "11110111010",
    "11000010100", "10001111010", "10100111100", "10010111100", "10010011110", "10111100100",
    "10011110100", "10011110010", "11110100100", "11110010100", "11110010010", "11011011110",
    "11011110110", "11110110110", "10101111000", "10100011110", "10001011110", "10111101000",
    "10111100010", "11110101000", "11110100010", "10111011110", "10111101110", "11101011110",
    "11110101110", "11010000100", "11010010000", "11010011100", "11000111010",
};

bool IsDigitCode(char16_t u)
{
    return u >= u'0' && u <= u'9';
}

// Display text and data of a content: parenthesis markers go to the display only, FNC1 to the data only.
void SplitMarkers(const QString& content, QString& display, QString& data)
{
    const auto isMarker = [](QChar c) {
        const char16_t u = c.unicode();
        return u == Code128Encoder::kOpenMarker || u == Code128Encoder::kCloseMarker || u == Code128Encoder::kFnc1Marker;
    };
    if (std::none_of(content.begin(), content.end(), isMarker)) {
        display = content;
        data = content;
        return;
    }
    display.reserve(content.size());
    data.reserve(content.size());
    for (QChar c : content) {
        switch (c.unicode()) {
        case Code128Encoder::kOpenMarker: display += u'('; break;
        case Code128Encoder::kCloseMarker: display += u')'; break;
        case Code128Encoder::kFnc1Marker: data += c; break;
        default:
            display += c;
            data += c;
        }
    }
}

}  // namespace

std::string_view Code128Encoder::SymbolModules(int value)
{
    return kSymbols[value];
}

QString Code128Encoder::Checksum(const QString&) const
{
    return {};
}

int Code128Encoder::CodeValueSetA(QChar c) const
{
    const char16_t u = c.unicode();
    if (u < 32) return u + 64;
    if (u < 96) return u - 32;
    if (u == kFnc1Marker) return kFnc1;
    throw BarcodeError("[Code128A] The text contains not suported chars.");
}

int Code128Encoder::CodeValueSetB(QChar c) const
{
    const char16_t u = c.unicode();
    if (u >= 32 && u < 128) return u - 32;
    if (u == kFnc1Marker) return kFnc1;
    throw BarcodeError("[Code128B] The text contains not suported chars.");
}

Code128Encoder::CodeSet Code128Encoder::StartSet(const QString& data)
{
    if (DigitPairAt(data, 0)) return CodeSet::C;
    return data[0].unicode() < 32 ? CodeSet::A : CodeSet::B;
}

uint8_t Code128Encoder::StartValue(CodeSet set)
{
    switch (set) {
    case CodeSet::A: return kStartA;
    case CodeSet::B: return kStartB;
    case CodeSet::C: break;
    }
    return kStartC;
}

bool Code128Encoder::DigitPairAt(const QString& data, qsizetype j)
{
    return j + 1 < data.size() && IsDigitCode(data[j].unicode()) && IsDigitCode(data[j + 1].unicode());
}

uint8_t Code128Encoder::PairValue(const QString& data, qsizetype j)
{
    return static_cast<uint8_t>((data[j].unicode() - u'0') * 10 + (data[j + 1].unicode() - u'0'));
}

void Code128Encoder::Finish(const Values& values, BarPattern& pattern) const
{
    // Kept modulo 103 as it grows, so that no length wraps it.
    uint32_t sum = values[0] % 103;
    for (size_t i = 1; i < values.size(); ++i) sum = (sum + static_cast<uint32_t>(i % 103) * values[i]) % 103;
    pattern.reserve(11 * (values.size() + 2) + terminationBar_.size());
    for (uint8_t value : values) pattern.append(kSymbols[value]);
    pattern.append(kSymbols[sum]);
    pattern.append(kSymbols[kStop]);
    pattern.append(terminationBar_);
}

void Code128Encoder::Encode(QString& text, BarPattern& pattern, bool) const
{
    pattern.clear();
    Finish(CodeValues(text), pattern);
    QString display;
    QString data;
    SplitMarkers(text, display, data);
    text = display;
}

Code128Encoder::Values Code128Encoder::CodeValues(const QString& text) const
{
    QString display;
    QString data;
    SplitMarkers(text, display, data);
    if (data.isEmpty()) throw BarcodeError("[Code128] Invalid text length 0.");

    CodeSet set = StartSet(data);
    Values values;
    values.reserve(static_cast<size_t>(data.size()) * 2 + 1);
    values.push_back(StartValue(set));
    const qsizetype n = data.size();
    for (qsizetype j = 0; j < n;) {
        const char16_t u = data[j].unicode();
        if (set != CodeSet::C && j + 3 < n && DigitPairAt(data, j) && DigitPairAt(data, j + 2)) {
            values.push_back(kCodeC);
            set = CodeSet::C;
            values.push_back(PairValue(data, j));
            j += 2;
        } else if (set == CodeSet::C && DigitPairAt(data, j)) {
            values.push_back(PairValue(data, j));
            j += 2;
        } else {
            if (set == CodeSet::C && u == kFnc1Marker) {
                values.push_back(kFnc1);
            } else if (u < 32 && set != CodeSet::A) {
                values.push_back(kCodeA);
                set = CodeSet::A;
                values.push_back(static_cast<uint8_t>(CodeValueSetA(data[j])));
            } else if (u >= 32 && (set == CodeSet::C || (set == CodeSet::A && u >= 96))) {
                values.push_back(kCodeB);
                set = CodeSet::B;
                values.push_back(static_cast<uint8_t>(CodeValueSetB(data[j])));
            } else {
                values.push_back(static_cast<uint8_t>(set == CodeSet::A ? CodeValueSetA(data[j]) : CodeValueSetB(data[j])));
            }
            ++j;
        }
    }
    return values;
}

}  // namespace BarcodeLib
