#pragma once
// EAN and UPC data as a printer takes it: without its check digit (the printer adds it) or with it.

#include <string>

namespace printout {

// zint's symbology for data of an "EAN 13", "EAN 8", "UPC A" or "UPC E" symbol: the plain one when
// the data lacks the check digit, the _CHK one when it carries it; 0 for another symbology or a
// length that fits neither.
int EanUpcSymbology(const std::string& symbology, size_t digits);

}  // namespace printout
