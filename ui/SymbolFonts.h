#pragma once
// The symbol fonts of a folder (its "*.ttf" files) and their glyphs at U+F000–U+F0FF as outlines
// fitted into a 60-pixel square, for the symbol lists of both programs.
//
//   std::vector<SymbolFamily> families = LoadSymbolFamilies(sysFontsFolder);
//   for (const QPainterPath& glyph : SymbolGlyphs(families[0])) list.add(SymbolThumbnail(glyph));

#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <vector>

namespace morvak {

inline constexpr int kSymbolSize = 60;

struct SymbolFamily {
    QString name;
    QStringList files;  // the font files of the family, in file-name order
};

// One entry per family of the regular ".ttf" files (any letter case) in folder, in the order of
// their first files by name; files that are no font are left out. Needs a QGuiApplication.
std::vector<SymbolFamily> LoadSymbolFamilies(const QString& folder);

// The outlines of U+F000 to U+F0FF in the family's regular face (its first file when none is
// regular) at an em size of 100, without font fallback; codes without a glyph or with an empty
// outline are left out. Each outline starts at the origin and its larger side is kSymbolSize.
std::vector<QPainterPath> SymbolGlyphs(const SymbolFamily& family);

// The list picture of a glyph: kSymbolSize square, white, the outline filled in black.
QImage SymbolThumbnail(const QPainterPath& glyph);

}  // namespace morvak
