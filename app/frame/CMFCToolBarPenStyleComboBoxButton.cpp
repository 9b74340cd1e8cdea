/*
 * Builds the line style box from CPenStyleComboBox's own line-style entries at a fixed width, with
 * index −1 so no entry shows until one is chosen or set.
 */
#include "app/frame/CMFCToolBarPenStyleComboBoxButton.h"

#include "designer/editors/CPenStyleComboBox.h"

namespace morvak {

QComboBox* CMFCToolBarPenStyleComboBoxButton::CreateCombo(QWidget* parent)
{
    auto* box = new CPenStyleComboBox(parent);
    box->AddLineStyles();
    box->setFixedWidth(kWidth);
    box->setCurrentIndex(-1);
    return box;
}

}  // namespace morvak
