#include "barcode/BarPattern.h"

#include <ostream>

namespace BarcodeLib {

std::ostream& operator<<(std::ostream& out, const BarPattern& pattern)
{
    return out << '"' << pattern.toString() << "\" (" << pattern.size() << ')';
}

}  // namespace BarcodeLib
