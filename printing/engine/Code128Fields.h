#pragma once
// The symbol our encoder draws for a Code 128 text (Code128SymbolValues: start code, data values,
// code-set changes and FNC1) written in the field syntax of a printer language, so that the
// printer draws exactly these values instead of choosing its own code sets. Each function takes
// one of the four Code 128 type names and the content, and gives false, leaving out untouched,
// when the encoder refuses the content or a value has no form in that syntax.

#include <QString>
#include <string>

namespace morvak {

// Whether the name is "Code 128", "Code 128 A", "Code 128 B" or "Code 128 C".
bool IsCode128(const QString& typeName);

// ZPL ^BC field data for mode N: >9, >: and >; start code sets A, B and C; >2 to >8 are the values
// 96 to 102 (FNC3, FNC2, SHIFT, CODE C, CODE B or FNC4, CODE A or FNC4, FNC1). Code sets A and C
// take each value as two digits; code set B its character, with >0 for ">", >< for "^", >= for
// "~" and >1 for DEL.
bool ZplCode128Data(const QString& typeName, const QString& text, std::string& out);

// TSPL "128M" content: !103 to !105 start, !096 to !102 the values 96 to 102; code sets A and B
// their characters, code set C two digits a value. False for "!" (it would start a control code)
// and for the control characters of code set A.
bool TsplCode128Content(const QString& typeName, const QString& text, std::string& out);

// PPLA Code 128 data: the first letter A, B or C starts that code set; &A to &G are the values 96
// to 102; code set A's control characters go as ` (NUL), a to z, {, |, }, ~ and DEL (US); code set
// C takes two digits a value. False for "&" (it would start a two-character code).
bool PplaCode128Data(const QString& typeName, const QString& text, std::string& out);

// PPLB/PPLE data of a symbol in one code set: set takes "1A", "1B" or "1C", the code that keeps
// the printer in the start code set. False when the symbol changes code sets or holds a function
// value, and for code set A's control characters.
bool OneSetCode128Data(const QString& typeName, const QString& text, std::string& set, std::string& out);

}  // namespace morvak
