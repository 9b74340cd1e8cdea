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
};

constexpr Command kCommands[] = {
    {"Codabar", "^BK", "oNhfgAA"},      {"Code 11", "^B1", "okhfg"},       {"Code 39", "^B3", "ochfg"},
    {"Code 39 Extended", "^B3", "ochfg"}, {"Code 93", "^BA", "ohfgc"},     {"Code 128", "^BC", "ohfgNN"},
    {"Code 128 A", "^BC", "ohfgNN"},    {"Code 128 B", "^BC", "ohfgNN"},  {"Code 128 C", "^BC", "ohfgNN"},
    {"EAN 8", "^B8", "ohfg"},           {"EAN 13", "^BE", "ohfg"},         {"Interleaved 2 of 5", "^B2", "ohfgc"},
    {"Standard 2 of 5", "^BJ", "ohfg"}, {"Plessey", "^BM", "omhfgc"},      {"UPC A", "^BU", "ohfgY"},
    {"UPC E", "^B9", "ohfgY"},          {"MSI", "^BM", "omhfgc"},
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
    return command.command != "^B1" || field.checkDigit;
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
    out += "^FO" + std::to_string(field.x) + ',' + std::to_string(field.y);
    out += "^BY" + std::to_string(field.moduleWidth);
    out += command->command;
    for (size_t i = 0; i < command->parameters.size(); ++i) {
        if (i > 0) out += ',';
        AppendParameter(command->parameters[i], field, out);
    }
    AppendZplFieldData(data, out);
    out += "^FS\r\n";
    return true;
}

}  // namespace morvak
