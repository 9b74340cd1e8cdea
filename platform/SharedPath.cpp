#include "platform/SharedPath.h"

#include <QImage>
#include <QPainter>

void SettleForSharing(const QPainterPath& path)
{
    path.boundingRect();
    path.controlPointRect();
    // A fill prepares the rasteriser's form of the path; far outside its one pixel it paints nothing.
    thread_local QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&pixel);
    painter.translate(-1e9, -1e9);
    painter.fillPath(path, Qt::black);
}
