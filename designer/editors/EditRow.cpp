/*
 * Appends a labelled edit row to a grid layout, using columns 0 to 3.
 */
#include "designer/editors/EditRow.h"

#include <QGridLayout>
#include <QLabel>

namespace morvak {

void AddEditRow(QGridLayout* grid, const QString& label, QWidget* edit, QWidget* arrows, const QString& unit)
{
    // The labels are created with the edit's parent widget as their parent.
    QWidget* owner = edit->parentWidget();
    auto* caption = new QLabel(label, owner);
    caption->setBuddy(edit);
    // Using rowCount places the new row below every row added so far.
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    if (arrows) grid->addWidget(arrows, row, 2);
    if (!unit.isEmpty()) grid->addWidget(new QLabel(unit, owner), row, 3);
}

}  // namespace morvak
