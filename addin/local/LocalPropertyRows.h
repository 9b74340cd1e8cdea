#pragma once
// The read-only property list of the local designer: the rows of one element, or of the paper when
// nothing is selected, as the name and value texts the list shows. Lengths in millimetres ("%.2f"),
// counts and resolution as whole numbers, colours as "#%06X" of the stored COLORREF, a text's font
// as "<face>(<n> pt)" with the points its stored line height shows (PointSize).

#include <vector>

#include "addin/controls/PropRecord.h"

namespace morvak {

class DElement;
class DPaper;
class UIBaseCanvas;

std::vector<PropRecord> PaperPropertyRows(const DPaper& paper);
// No rows for kinds the list does not show (icons, word art, serial numbers, grids).
std::vector<PropRecord> ElementPropertyRows(const DElement& element);
// The first selected element's rows (earliest in selection order), else the paper's.
std::vector<PropRecord> SurfacePropertyRows(const UIBaseCanvas& surface);

}  // namespace morvak
