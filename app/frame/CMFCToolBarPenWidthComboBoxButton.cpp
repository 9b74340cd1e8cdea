/*
 * Builds the line width box with entries 1 to 5 pt, each carrying its width as item data, and
 * index −1 so none shows as chosen.
 */
#include "app/frame/CMFCToolBarPenWidthComboBoxButton.h"

#include "app/frame/CPenWidthComboBox.h"

namespace morvak {

QComboBox* CMFCToolBarPenWidthComboBoxButton::CreateCombo(QWidget* parent)
{
    auto* box = new CPenWidthComboBox(parent);
    box->setFixedWidth(kWidth);
    for (int width = 1; width <= 5; ++width) box->addItem(QStringLiteral("%1 pt").arg(width), width);
    box->setCurrentIndex(-1);
    return box;
}

}  // namespace morvak
