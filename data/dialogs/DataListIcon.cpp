/*
 * Builds one icon from two bitmap resources, with pure red made transparent. Only the top-left 32
 * × 32 and 16 × 16 cells are used, and a bitmap that fails to load adds no size to the icon.
 */
#include "data/dialogs/DataListIcon.h"

#include <QImage>
#include <QPixmap>

#include "ui/ResourceTable.h"

namespace morvak {

namespace {

constexpr uint32_t kLargeIconsBitmap = 13482;
constexpr uint32_t kSmallIconsBitmap = 13483;
constexpr QRgb kIconMaskColour = qRgb(255, 0, 0);

}  // namespace

QIcon DataListIcon()
{
    QIcon icon;
    const QImage large = WithTransparentKey(LoadBitmapResource(kLargeIconsBitmap), kIconMaskColour);
    const QImage small = WithTransparentKey(LoadBitmapResource(kSmallIconsBitmap), kIconMaskColour);
    if (!large.isNull()) icon.addPixmap(QPixmap::fromImage(large.copy(0, 0, 32, 32)));
    if (!small.isNull()) icon.addPixmap(QPixmap::fromImage(small.copy(0, 0, 16, 16)));
    return icon;
}

}  // namespace morvak
