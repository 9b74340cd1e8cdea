#pragma once
// Field data of a ZPL command that can never start a command of its own.

#include <string>
#include <string_view>

namespace morvak {

// Appends "^FD" and data as it is; or, when data holds "^", "~" or a byte below 0x20, "^FH^FD"
// with those bytes and "_" written as "_" and two upper-case hex digits (^ _5E, ~ _7E, _ _5F).
void AppendZplFieldData(std::string_view data, std::string& out);

}  // namespace morvak
