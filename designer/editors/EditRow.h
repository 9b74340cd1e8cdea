#pragma once
// One row of a dialog's grid: "label [edit][arrows] unit", the label as the edit's buddy.

#include <QString>

class QGridLayout;
class QWidget;

namespace morvak {

// Appends the row below the grid's last row; arrows and unit may be left out (null, empty).
void AddEditRow(QGridLayout* grid, const QString& label, QWidget* edit, QWidget* arrows, const QString& unit = {});

}  // namespace morvak
