/*
 * Accepts the setting unchanged, in either case, only when it is exactly eight ASCII hexadecimal
 * digits; any other length or character gives the built-in default.
 */
#include "printing/engine/RfidLockPassword.h"

#include <algorithm>

namespace morvak {

std::string RfidLockPassword(std::string_view setting)
{
    const auto hexDigit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    };
    if (setting.size() == 8 && std::all_of(setting.begin(), setting.end(), hexDigit)) return std::string(setting);
    return std::string(kDefaultRfidLockPassword);
}

}  // namespace morvak
