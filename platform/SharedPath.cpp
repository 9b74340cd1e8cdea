#include "platform/SharedPath.h"

#include <QImage>
#include <QPainter>

namespace {

// A painter kept open on one pixel for the thread's life: opening a painter takes a lock that all
// threads share.
struct FarPainter {
    FarPainter() : pixel(1, 1, QImage::Format_ARGB32_Premultiplied), painter(&pixel) { painter.translate(-1e9, -1e9); }
    QImage pixel;
    QPainter painter;
};

}  // namespace

void SettleForSharing(const QPainterPath& path)
{
    path.boundingRect();
    path.controlPointRect();
    // A fill prepares the rasteriser's form of the path; far outside its one pixel it paints nothing.
    thread_local FarPainter far;
    far.painter.fillPath(path, Qt::black);
}
