#pragma once
// The icon list of the picture and symbol panes: 60 × 60 pictures, single selection, arranged
// automatically; a drag of an item is handed to the pane, which knows what it carries.

#include <QListWidget>
#include <functional>

class QMimeData;

namespace morvak {

class PaneIconList : public QListWidget {
    Q_OBJECT
public:
    explicit PaneIconList(QWidget* parent = nullptr);

    // The data a drag of row carries; null: the row is not dragged.
    std::function<QMimeData*(int row)> dragData;

    // Drags row with its picture, hot spot at the picture's centre; what the drop did.
    Qt::DropAction DragRow(int row);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

}  // namespace morvak
