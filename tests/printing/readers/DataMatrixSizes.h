#pragma once
// Data Matrix ECC 200 symbol sizes (ISO/IEC 16022, table 7) as zint numbers them in option_2.

namespace printout {

// zint's option_2 for a symbol of rows × columns modules; 0 when ECC 200 has no such size.
int DataMatrixSizeOption(int rows, int columns);

}  // namespace printout
