// Stands in for SymbolPicture until the shared zint drawing lands; removed with that merge.
#include "tests/printing/readers/Printout.h"

namespace printout {

QImage SymbolPicture(const SymbolSpec&, std::string* error)
{
    if (error) *error = "no symbol drawing in this build";
    return {};
}

}  // namespace printout
