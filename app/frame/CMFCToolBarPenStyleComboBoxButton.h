#pragma once
// The font toolbar's line style box: a CPenStyleComboBox 80 pixels wide with "实线" to "双点虚线"
// (item data 0 to 4, the line styles).

#include <QComboBox>

namespace morvak {

class CMFCToolBarPenStyleComboBoxButton {
public:
    static constexpr int kWidth = 80;
    // The box with its five entries, none selected.
    static QComboBox* CreateCombo(QWidget* parent);
};

}  // namespace morvak
