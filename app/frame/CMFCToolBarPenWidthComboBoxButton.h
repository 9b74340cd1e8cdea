#pragma once
// The font toolbar's line width box: a CPenWidthComboBox 80 pixels wide with "1 pt" to "5 pt"
// (item data 1 to 5). Choosing an entry sends command 32869 through the box's owner.

#include <QComboBox>

namespace morvak {

class CMFCToolBarPenWidthComboBoxButton {
public:
    static constexpr int kWidth = 80;
    // The box with its five entries, none selected.
    static QComboBox* CreateCombo(QWidget* parent);
};

}  // namespace morvak
