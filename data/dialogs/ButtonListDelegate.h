#pragma once
// Editing of the cells of a CButtonListCtrl: a CInPlaceEdit for the cells of columns that are not
// read-only and not browse cells; no editor for the others. Enter and Tab store the text (and go
// no further: a dialog's default button does not see that Enter), so does leaving the editor;
// Escape keeps the cell as it was.

#include <QStyledItemDelegate>

namespace morvak {

class CButtonListCtrl;

class ButtonListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ButtonListDelegate(CButtonListCtrl* list);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    // The editor's text was stored in the cell.
    void textStored(int row, int column, const QString& text);
    // The editor lost the focus to a click inside the list.
    void leftByClick();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    CButtonListCtrl* list_;
};

}  // namespace morvak
