#pragma once
// ASCII control codes of the printer languages.

#include <string_view>

namespace morvak {

inline constexpr char kSoh = 0x01;
inline constexpr char kStx = 0x02;
inline constexpr char kEtx = 0x03;
inline constexpr char kSi = 0x0F;
inline constexpr char kEtb = 0x17;
inline constexpr char kCan = 0x18;
inline constexpr char kEsc = 0x1B;
inline constexpr char kRs = 0x1E;
inline constexpr std::string_view kCrLf = "\r\n";

}  // namespace morvak
