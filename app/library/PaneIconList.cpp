/*
 * An icon-mode list for the picture and symbol panes. Qt's drag start is routed to DragRow, which
 * asks the pane's dragData callback for the payload and then runs the drag itself.
 */
#include "app/library/PaneIconList.h"

#include <QDrag>
#include <QMimeData>

#include "ui/ControlId.h"
#include "ui/SymbolFonts.h"

namespace morvak {

PaneIconList::PaneIconList(QWidget* parent) : QListWidget(parent)
{
    SetControlId(this, 188);
    setViewMode(QListView::IconMode);
    setIconSize(QSize(kSymbolSize, kSymbolSize));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDragEnabled(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

Qt::DropAction PaneIconList::DragRow(int row)
{
    QListWidgetItem* dragged = item(row);
    // A missing item, a missing callback or a null payload means no drag happens, and the result
    // is IgnoreAction.
    QMimeData* data = dragged && dragData ? dragData(row) : nullptr;
    if (!data) return Qt::IgnoreAction;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QPixmap picture = dragged->icon().pixmap(iconSize());
    drag->setPixmap(picture);
    // For a 60-pixel picture the hot spot is (30, 30).
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    // Only a copy is offered; exec returns once the drop ends.
    const Qt::DropAction done = drag->exec(Qt::CopyAction);
    drag->deleteLater();
    return done;
}

void PaneIconList::startDrag(Qt::DropActions)
{
    // Qt's offered actions are ignored, and the drag is always of the current row.
    DragRow(currentRow());
}

}  // namespace morvak
