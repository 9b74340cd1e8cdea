#pragma once
// The access password that locks a written RFID tag: a setting of eight hexadecimal digits. It is
// never logged or shown.
#include <string>
#include <string_view>

namespace morvak {

inline constexpr std::string_view kDefaultRfidLockPassword = "C4D29A06";

// The setting when it is exactly eight hexadecimal digits, else the default.
std::string RfidLockPassword(std::string_view setting);

}  // namespace morvak
