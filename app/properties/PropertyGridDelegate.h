#pragma once
// The value column's in-place editors, by row kind: a line for texts and numbers, a drop-down for
// option lists, a line with step buttons for ranged integers, the colour button, and a line with
// "..." for fonts, files and the word-art style.

#include <QStyledItemDelegate>

namespace morvak {

class PropertyGrid;
struct PropertyRow;

class PropertyGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    PropertyGridDelegate(PropertyGrid* grid, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The row of an index in the value column; null elsewhere.
    PropertyRow* EditedRow(const QModelIndex& index) const;
    // Commits and closes the editor (for editors whose choice ends the edit).
    void Finish(QWidget* editor) const;
    QWidget* DialogEditor(QWidget* parent, int index, const PropertyRow& row) const;

    PropertyGrid* grid_;
};

// A file dialog filter in the "名称|模式|…||" form as a Qt name filter list.
QString QtFileFilter(const QString& filter);

}  // namespace morvak
