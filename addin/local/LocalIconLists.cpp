/*
 * Refills the three adapters of the icon tab. Each function clears its adapter, adds records, then
 * calls NotifyDataChanged once, after the whole list is in place.
 */
#include "addin/local/LocalIconLists.h"

#include <QDir>
#include <QImageReader>

#include "addin/controls/FontAdapter.h"
#include "addin/controls/ImageAdapter.h"
#include "addin/controls/PathAdapter.h"
#include "ui/UserPictures.h"

namespace morvak {

void LoadUserImages(ImageAdapter& adapter, const QString& folder)
{
    adapter.Clear();
    const QDir dir(folder);
    for (const QString& name : UserPictureNames(folder)) {
        const QString path = dir.filePath(name);
        QImageReader reader(path);
        const QImage picture = reader.read();
        if (!picture.isNull()) adapter.images.insert(name, picture);
        // The record is added even when decoding failed, so every listed file still has an entry.
        adapter.items.push_back(std::make_unique<IconRecord>(IconRecord{name, path}));
    }
    adapter.NotifyDataChanged();
}

void LoadFontList(FontAdapter& adapter, std::vector<SymbolFamily>& families, const QString& folder)
{
    adapter.Clear();
    // An empty folder name gives no families and no scan.
    families = folder.isEmpty() ? std::vector<SymbolFamily>() : LoadSymbolFamilies(folder);
    for (const SymbolFamily& family : families)
        adapter.items.push_back(std::make_unique<FontRecord>(FontRecord{family.name}));
    adapter.NotifyDataChanged();
}

void LoadShapePaths(PathAdapter& adapter, const SymbolFamily* family)
{
    adapter.Clear();
    if (family) {
        for (const QPainterPath& glyph : SymbolGlyphs(*family)) {
            // Keys count from 1 using the record count before the push, so the third glyph is "3";
            // the same key names its path in paths.
            const QString key = QString::number(adapter.items.size() + 1);
            adapter.paths.insert(key, glyph);
            adapter.items.push_back(std::make_unique<IconRecord>(IconRecord{key, QString()}));
        }
    }
    adapter.NotifyDataChanged();
}

}  // namespace morvak
