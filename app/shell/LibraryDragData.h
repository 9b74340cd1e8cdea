#pragma once
// What the picture and symbol panes drag onto a designer view: a picture file or a glyph outline
// under MIME types of this process. Each drag carries a key made once per process, so data from
// another program that copies the types is refused.

#include <QPainterPath>
#include <QString>

class QMimeData;

namespace morvak {

// A picture file of the picture pane.
QMimeData* MakePictureDrag(const QString& path);
// A glyph outline of the symbol pane.
QMimeData* MakeSymbolDrag(const QPainterPath& glyph);

// Whether data is a picture or glyph dragged in this process.
bool IsLibraryDrag(const QMimeData& data);
bool ReadPictureDrag(const QMimeData& data, QString& path);
bool ReadSymbolDrag(const QMimeData& data, QPainterPath& glyph);

}  // namespace morvak
