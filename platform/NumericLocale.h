#pragma once
// Numbers in C text functions (printf, strtod) always use ".", whatever the user's locale.

// Sets LC_NUMERIC to "C" for the process. Call once at start-up after the QApplication exists
// (constructing it adopts the user's locale for every category).
void UseCNumericLocale();
