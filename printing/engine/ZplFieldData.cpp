#include "printing/engine/ZplFieldData.h"

#include <algorithm>
#include <cstdint>

#include "foundation/TextConversion.h"

namespace morvak {

namespace {

bool StartsCommand(char c)
{
    return c == '^' || c == '~' || static_cast<unsigned char>(c) < 0x20;
}

}  // namespace

void AppendZplFieldData(std::string_view data, std::string& out)
{
    if (std::none_of(data.begin(), data.end(), StartsCommand)) {
        out += "^FD";
        out += data;
        return;
    }
    out += "^FH^FD";
    std::string hex;
    for (const char c : data) {
        if (StartsCommand(c) || c == '_') {
            const auto byte = static_cast<uint8_t>(c);
            BytesToHex(&byte, 1, hex);
            out += '_';
            out += hex;
        } else {
            out += c;
        }
    }
}

}  // namespace morvak
