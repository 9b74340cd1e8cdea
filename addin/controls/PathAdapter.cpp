/*
 * Renders stored outlines into square pictures on demand. PictureFor asks RenderPath for a key's
 * outline, which fits the outline into the picture and fills it. Clear empties the outlines along
 * with the records.
 */
#include "addin/controls/PathAdapter.h"

#include <QTransform>

#include "addin/controls/ControlPainting.h"

namespace morvak {

void PathAdapter::Clear()
{
    IconAdapter::Clear();
    paths.clear();
}

bool PathAdapter::RenderPath(const QString& key, QImage& picture)
{
    const auto found = paths.find(key);
    if (found == paths.end() || found->isEmpty()) return false;
    QPainterPath& path = *found;
    const QRectF bounds = path.boundingRect();
    if (!(bounds.width() > 0) || !(bounds.height() > 0)) return false;

    // The longer side sets one scale for both axes, so the proportions hold. A 30 × 15 outline at
    // (10, 20) is moved to the origin and scaled by 2 to 60 × 30.
    const qreal scale = kPictureSide / (bounds.width() > bounds.height() ? bounds.width() : bounds.height());
    QTransform fit = QTransform::fromScale(scale, scale);
    if (bounds.left() != 0 || bounds.top() != 0) fit = QTransform::fromTranslate(-bounds.left(), -bounds.top()) * fit;
    path = fit.map(path);

    QImage rendered(kPictureSide, kPictureSide, QImage::Format_RGB888);
    if (rendered.isNull()) return false;
    rendered.fill(QColor(kListBackground));
    QPainter painter(&rendered);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, Qt::black);
    painter.end();
    picture = rendered;
    return true;
}

QImage PathAdapter::PictureFor(const QString& key)
{
    QImage picture;
    return RenderPath(key, picture) ? picture : QImage();
}

}  // namespace morvak
