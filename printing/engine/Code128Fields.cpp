#include "printing/engine/Code128Fields.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "barcode/BarcodeRegistry.h"
#include "barcode/Code128Encoder.h"

namespace morvak {

namespace {

enum class CodeSet { A, B, C };

using Value = BarcodeLib::Code128Encoder::Value;
constexpr uint8_t kFirstSpecial = 96;  // FNC3 in code sets A and B; code set C runs to 99
constexpr uint8_t kShift = 98;
constexpr uint8_t kCodeC = Value::kCodeC;
constexpr uint8_t kCodeB = Value::kCodeB;
constexpr uint8_t kCodeA = Value::kCodeA;
constexpr uint8_t kStartA = Value::kStartA;
constexpr uint8_t kStartC = Value::kStartC;

// What a language writes for each kind of value; an empty optional refuses the symbol.
struct Syntax {
    std::optional<std::string> (*start)(CodeSet set);
    std::optional<std::string> (*data)(CodeSet set, uint8_t value);
    std::optional<std::string> (*special)(uint8_t value);
};

std::string TwoDigits(uint8_t value)
{
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// value's character in code set A or B.
char Character(uint8_t value)
{
    return static_cast<char>(value + 32);
}

bool IsSpecial(CodeSet set, uint8_t value)
{
    return value >= (set == CodeSet::C ? kCodeB : kFirstSpecial);
}

// The code set a special value leaves the symbol in.
CodeSet After(CodeSet set, uint8_t value)
{
    if (value == kCodeC) return CodeSet::C;
    if (value == kCodeB && set != CodeSet::B) return CodeSet::B;
    if (value == kCodeA && set != CodeSet::A) return CodeSet::A;
    return set;
}

// The values through syntax, with the code set tracked: a SHIFT in code set A or B puts the next
// value in the other one.
bool Write(std::span<const uint8_t> values, const Syntax& syntax, std::string& out)
{
    if (values.empty() || values[0] < kStartA || values[0] > kStartC) return false;
    std::string written;
    const auto add = [&written](const std::optional<std::string>& piece) {
        if (piece) written += *piece;
        return piece.has_value();
    };
    CodeSet set = static_cast<CodeSet>(values[0] - kStartA);
    if (!add(syntax.start(set))) return false;
    bool shifted = false;
    for (const uint8_t value : values.subspan(1)) {
        const CodeSet now = shifted ? (set == CodeSet::A ? CodeSet::B : CodeSet::A) : set;
        shifted = false;
        if (value >= kStartA) return false;
        if (!IsSpecial(now, value)) {
            if (!add(syntax.data(now, value))) return false;
            continue;
        }
        if (!add(syntax.special(value))) return false;
        shifted = value == kShift && set != CodeSet::C;
        set = After(set, value);
    }
    out = std::move(written);
    return true;
}

std::optional<std::string> ZplStart(CodeSet set)
{
    return std::string{'>', static_cast<char>('9' + static_cast<int>(set))};
}

std::optional<std::string> ZplData(CodeSet set, uint8_t value)
{
    if (set != CodeSet::B) return TwoDigits(value);
    switch (value) {
    case 30: return ">0";
    case 62: return "><";
    case 94: return ">=";
    case 95: return ">1";
    default: return std::string(1, Character(value));
    }
}

std::optional<std::string> ZplSpecial(uint8_t value)
{
    return std::string{'>', static_cast<char>('2' + value - kFirstSpecial)};
}

std::string ThreeDigits(uint8_t value)
{
    return std::string(1, static_cast<char>('0' + value / 100)) + TwoDigits(value % 100);
}

std::optional<std::string> TsplStart(CodeSet set)
{
    return '!' + ThreeDigits(static_cast<uint8_t>(kStartA + static_cast<int>(set)));
}

std::optional<std::string> TsplData(CodeSet set, uint8_t value)
{
    if (set == CodeSet::C) return TwoDigits(value);
    const char c = Character(value);
    if (c == '!' || (set == CodeSet::A && value >= 64)) return std::nullopt;
    return std::string(1, c);
}

std::optional<std::string> TsplSpecial(uint8_t value)
{
    return '!' + ThreeDigits(value);
}

std::optional<std::string> PplaStart(CodeSet set)
{
    return std::string(1, static_cast<char>('A' + static_cast<int>(set)));
}

// Code set A's control characters NUL to US (values 64 to 95) as PPLA writes them.
char PplaControl(uint8_t value)
{
    constexpr char kAfterZ[] = {'{', '|', '}', '~', '\x7F'};
    if (value == 64) return '`';
    if (value <= 90) return static_cast<char>('a' + value - 65);
    return kAfterZ[value - 91];
}

std::optional<std::string> PplaData(CodeSet set, uint8_t value)
{
    if (set == CodeSet::C) return TwoDigits(value);
    if (set == CodeSet::A && value >= 64) return std::string(1, PplaControl(value));
    const char c = Character(value);
    if (c == '&') return std::nullopt;
    return std::string(1, c);
}

std::optional<std::string> PplaSpecial(uint8_t value)
{
    return std::string{'&', static_cast<char>('A' + value - kFirstSpecial)};
}

std::optional<std::string> OneSetStart(CodeSet)
{
    return std::string();
}

std::optional<std::string> OneSetData(CodeSet set, uint8_t value)
{
    if (set == CodeSet::C) return TwoDigits(value);
    if (set == CodeSet::A && value >= 64) return std::nullopt;
    return std::string(1, Character(value));
}

std::optional<std::string> NoSpecial(uint8_t)
{
    return std::nullopt;
}

// The values of the content's symbol; false for another type name or content the encoder refuses.
bool SymbolValues(const QString& typeName, const QString& text, std::vector<uint8_t>& values)
{
    return IsCode128(typeName) && Code128SymbolValues(typeName, text, values);
}

}  // namespace

bool IsCode128(const QString& typeName)
{
    static const std::array<QString, 4> kNames = {QStringLiteral("Code 128"), QStringLiteral("Code 128 A"),
                                                  QStringLiteral("Code 128 B"), QStringLiteral("Code 128 C")};
    return std::find(kNames.begin(), kNames.end(), typeName) != kNames.end();
}

bool ZplCode128Data(const QString& typeName, const QString& text, std::string& out)
{
    std::vector<uint8_t> values;
    return SymbolValues(typeName, text, values) && Write(values, {ZplStart, ZplData, ZplSpecial}, out);
}

bool TsplCode128Content(const QString& typeName, const QString& text, std::string& out)
{
    std::vector<uint8_t> values;
    return SymbolValues(typeName, text, values) && Write(values, {TsplStart, TsplData, TsplSpecial}, out);
}

bool PplaCode128Data(const QString& typeName, const QString& text, std::string& out)
{
    std::vector<uint8_t> values;
    return SymbolValues(typeName, text, values) && Write(values, {PplaStart, PplaData, PplaSpecial}, out);
}

bool OneSetCode128Data(const QString& typeName, const QString& text, std::string& set, std::string& out)
{
    std::vector<uint8_t> values;
    if (!SymbolValues(typeName, text, values) || !Write(values, {OneSetStart, OneSetData, NoSpecial}, out))
        return false;
    set = std::string{'1', static_cast<char>('A' + values[0] - kStartA)};
    return true;
}

}  // namespace morvak
