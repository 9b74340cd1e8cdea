#pragma once
// Code 128 as ISO/IEC 15417 draws it, for readers of languages that name a symbol's code sets
// themselves: the modules of a symbol from its symbol values.

#include <string>
#include <vector>

namespace printout {

// '1' (bar) and '0' (space) modules of the symbol whose values (the start code, then data values,
// code-set changes and function codes) are given; the check value (the weighted sum modulo 103)
// and the stop pattern are added. Empty when there are no values or a value is above 105.
std::string Code128Modules(const std::vector<int>& values);

}  // namespace printout
