#include "designer/editors/WizardBand.h"

#include <QImage>
#include <QPainter>

#include "ui/ResourceTable.h"

namespace morvak {

WizardBand::WizardBand(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
}

QSize WizardBand::sizeHint() const
{
    return {495, kHeight};
}

void WizardBand::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QImage band = LoadBitmapResource(kBitmapId);
    if (band.isNull()) return;
    painter.drawImage(QPoint(0, 0), band);
    // A wider dialog carries the picture's last column on to its right edge.
    if (width() > band.width())
        painter.drawImage(QRect(band.width(), 0, width() - band.width(), band.height()), band,
                          QRect(band.width() - 1, 0, 1, band.height()));
}

}  // namespace morvak
