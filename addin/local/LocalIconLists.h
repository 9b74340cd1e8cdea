#pragma once
// What the local designer's icon tab lists: the user's pictures, the symbol font families of its
// font folder, and the glyphs of one family. Each fills its adapter's records and notifies it.

#include <QString>
#include <vector>

#include "ui/SymbolFonts.h"

namespace morvak {

class FontAdapter;
class ImageAdapter;
class PathAdapter;

// One record per picture of folder (file name as key, full path), its decoded picture kept under
// the file name; a file that does not decode keeps no picture (the grid shows its default).
void LoadUserImages(ImageAdapter& adapter, const QString& folder);
// families becomes the symbol font families of folder, one font record per family in that order.
void LoadFontList(FontAdapter& adapter, std::vector<SymbolFamily>& families, const QString& folder);
// The family's glyphs named "1", "2" … in code order; none for a null family.
void LoadShapePaths(PathAdapter& adapter, const SymbolFamily* family);

}  // namespace morvak
