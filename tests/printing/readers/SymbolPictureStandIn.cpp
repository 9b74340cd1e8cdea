#include "tests/printing/readers/Printout.h"

namespace printout {

// Stands in until the symbol drawing lands: every symbol is refused, and the readers say so.
__attribute__((weak)) QImage SymbolPicture(const SymbolSpec& /*spec*/, std::string* error)
{
    if (error != nullptr) *error = "symbol drawing not available yet";
    return {};
}

}  // namespace printout
