#include "printing/engine/ZplBarcodeCommand.h"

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
    std::string_view dataPrefix;
};

constexpr Command kCommands[] = {
    {"Codabar", "^BK", "oNhfgAA", ""},      {"Code 11", "^B1", "okhfg", ""},
    {"Code 39", "^B3", "ochfg", ""},        {"Code 39 Extended", "^B3", "ochfg", ""},
    {"Code 93", "^BA", "ohfgc", ""},        {"Code 128", "^BC", "ohfgNN", ""},
    {"Code 128 A", "^BC", "ohfgNN", ">9"},  {"Code 128 B", "^BC", "ohfgNN", ">:"},
    {"Code 128 C", "^BC", "ohfgNN", ">;"},  {"EAN 8", "^B8", "ohfg", ""},
    {"EAN 13", "^BE", "ohfg", ""},          {"Interleaved 2 of 5", "^B2", "ohfgc", ""},
    {"Standard 2 of 5", "^BJ", "ohfg", ""}, {"Plessey", "^BM", "omhfgc", ""},
    {"UPC A", "^BU", "ohfgY", ""},          {"UPC E", "^B9", "ohfgY", ""},
    {"MSI", "^BM", "omhfgc", ""},
};

// Our Code 11 adds K to C from nine characters on.
constexpr size_t kCode11TwoChecksFrom = 9;

const Command* FindCommand(std::string_view symbology)
{
    for (const Command& command : kCommands)
        if (command.symbology == symbology) return &command;
    return nullptr;
}

bool Drawable(const Command& command, const ZplBarcodeField& field)
{
    if (command.command == "^BC") return field.data.find('>') == std::string_view::npos;
    if (command.command == "^B1") return field.checkDigit;
    return true;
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
    if (command == nullptr || !Drawable(*command, field)) return false;
    out += "^FO" + std::to_string(field.x) + ',' + std::to_string(field.y);
    out += "^BY" + std::to_string(field.moduleWidth);
    out += command->command;
    for (size_t i = 0; i < command->parameters.size(); ++i) {
        if (i > 0) out += ',';
        AppendParameter(command->parameters[i], field, out);
    }
    std::string data(command->dataPrefix);
    data += field.data;
    AppendZplFieldData(data, out);
    out += "^FS\r\n";
    return true;
}

}  // namespace morvak
