#include "designer/editors/WizardBand.h"

#include <QPainter>

#include "ui/BitmapResource.h"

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
    DrawBitmapResource(painter, Rect{0, 0, width(), kHeight}, kBitmapId);
}

}  // namespace morvak
