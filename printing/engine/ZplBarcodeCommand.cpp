#include "printing/engine/ZplBarcodeCommand.h"

#include <QString>

#include "printing/engine/Code128Fields.h"
#include "printing/engine/ZplFieldData.h"

namespace morvak {

namespace {

// The parameters after the command, comma-separated, one letter each: o orientation, h bar
// height, f human-readable text (Y/N), g text above the bars (Y, or empty when off), c check digit
// (Y/N), k Code 11's count of check digits (Y one, N two), m MSI's check digit (B mod 10, A none);
// capitals stand for themselves.
struct Command {
    std::string_view symbology;
    std::string_view command;
    std::string_view parameters;
    char ratio;     // 'w' the label's wide element, '2' a 2:1 module pattern, ' ' a fixed ratio
    size_t digits;  // EAN and UPC: the digits the printer takes, else 0
};

constexpr Command kCommands[] = {
    {"Codabar", "^BK", "oNhfgAB", 'w', 0},      {"Code 11", "^B1", "okhfg", '2', 0},
    {"Code 39", "^B3", "ochfg", 'w', 0},        {"Code 39 Extended", "^B3", "ochfg", 'w', 0},
    {"Code 93", "^BA", "ohfgc", ' ', 0},        {"Code 128", "^BC", "ohfgNN", ' ', 0},
    {"Code 128 A", "^BC", "ohfgNN", ' ', 0},    {"Code 128 B", "^BC", "ohfgNN", ' ', 0},
    {"Code 128 C", "^BC", "ohfgNN", ' ', 0},    {"EAN 8", "^B8", "ohfg", ' ', 7},
    {"EAN 13", "^BE", "ohfg", ' ', 12},         {"Interleaved 2 of 5", "^B2", "ohfgc", 'w', 0},
    {"Standard 2 of 5", "^BJ", "ohfg", 'w', 0}, {"Plessey", "^BM", "omhfgc", '2', 0},
    {"UPC A", "^BU", "ohfgY", ' ', 11},         {"UPC E", "^B9", "ohfgY", ' ', 0},
    {"MSI", "^BM", "omhfgc", '2', 0},
};

// Our Code 11 adds K to C from nine characters on.
constexpr size_t kCode11TwoChecksFrom = 9;

const Command* FindCommand(std::string_view symbology)
{
    for (const Command& command : kCommands)
        if (command.symbology == symbology) return &command;
    return nullptr;
}

// The field data of the command: Code 128 as the code sets of our encoder; false when the
// printer cannot draw the field as the label shows it.
bool FieldData(const Command& command, const ZplBarcodeField& field, std::string& data)
{
    if (command.command == "^BC") {
        const auto text = [](std::string_view utf8) {
            return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        };
        return ZplCode128Data(text(field.symbology), text(field.data), data);
    }
    data = field.data;
    // With its check digit the content is one digit longer than the printer takes.
    if (command.digits > 0 && data.size() == command.digits + 1) data.pop_back();
    return command.command != "^B1" || field.checkDigit;
}

// ^BY's ratio in tenths for a wide element of wide dots over a module of module dots: the printer
// makes the wide bar module × ratio rounded to the nearest dot, so the ratio must give exactly
// wide, without a half dot. 0 when no ratio from 2.0 to 3.0 does.
int32_t RatioTenths(int32_t module, int32_t wide)
{
    for (int32_t tenths = 20; tenths <= 30 && module > 0; ++tenths) {
        const int64_t product = int64_t{module} * tenths;  // tenths of a dot
        if (product % 10 != 5 && (product + 5) / 10 == wide) return tenths;
    }
    return 0;
}

// "<module>" or "<module>,<ratio>" for ^BY; empty when the ratio cannot be given.
std::string BarDefaults(const Command& command, const ZplBarcodeField& field)
{
    std::string by = std::to_string(field.moduleWidth);
    if (command.ratio == ' ') return by;
    const int32_t wide = command.ratio == '2' ? 2 * field.moduleWidth : field.wideWidth;
    const int32_t tenths = RatioTenths(field.moduleWidth, wide);
    if (tenths == 0) return {};
    return by + ',' + std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
}

std::string_view YesNo(bool on)
{
    return on ? "Y" : "N";
}

void AppendParameter(char letter, const ZplBarcodeField& field, std::string& out)
{
    switch (letter) {
        case 'o':
            out += field.orientation;
            break;
        case 'h':
            out += std::to_string(field.barHeight);
            break;
        case 'f':
            out += YesNo(field.showText);
            break;
        case 'g':
            out += field.textAbove ? "Y" : "";
            break;
        case 'c':
            out += YesNo(field.checkDigit);
            break;
        case 'k':
            out += YesNo(field.data.size() < kCode11TwoChecksFrom);
            break;
        case 'm':
            out += field.checkDigit ? "B" : "A";
            break;
        default:
            out += letter;
            break;
    }
}

}  // namespace

bool AppendZplBarcode(const ZplBarcodeField& field, std::string& out)
{
    const Command* command = FindCommand(field.symbology);
    std::string data;
    if (command == nullptr || !FieldData(*command, field, data)) return false;
    const std::string by = BarDefaults(*command, field);
    if (by.empty()) return false;
    out += "^FO" + std::to_string(field.x) + ',' + std::to_string(field.y);
    out += "^BY" + by;
    out += command->command;
    for (size_t i = 0; i < command->parameters.size(); ++i) {
        if (i > 0) out += ',';
        AppendParameter(command->parameters[i], field, out);
    }
    AppendZplFieldData(data, out);
    out += "^FS\r\n";
    return true;
}

int32_t ZplInterpretationLineHeight(std::string_view symbology, int32_t moduleWidth, int32_t dpi)
{
    const Command* command = FindCommand(symbology);
    if (command == nullptr || command->digits == 0) return 0;
    const bool twelve = dpi >= 300;  // 12 dots/mm, else 8
    return moduleWidth >= (twelve ? 5 : 3) ? (twelve ? 42 : 28) : 9;
}

}  // namespace morvak
