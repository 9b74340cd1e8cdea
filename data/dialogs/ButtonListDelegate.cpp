/*
 * Supplies editors for CButtonListCtrl cells and reports their outcome to the list. setModelData
 * tells the list through textStored what was written. The event filter ends an edit on Tab or
 * Enter and signals leftByClick when a mouse click moves the focus into the list.
 */
#include "data/dialogs/ButtonListDelegate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "data/dialogs/CButtonListCtrl.h"
#include "data/dialogs/CInPlaceEdit.h"

namespace morvak {

ButtonListDelegate::ButtonListDelegate(CButtonListCtrl* list) : QStyledItemDelegate(list), list_(list) {}

QWidget* ButtonListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Returning no editor keeps these cells uneditable; browse cells are handled by the list's
    // button instead.
    if (list_->IsReadOnlyColumn(index.column()) || list_->IsBrowseCell(index.row(), index.column())) return nullptr;
    return new CInPlaceEdit(list_->ValidChars(index.column()), parent);
}

void ButtonListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<CInPlaceEdit*>(editor);
    if (edit == nullptr) return;
    edit->setText(index.data(Qt::EditRole).toString());
    edit->selectAll();
}

void ButtonListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* edit = qobject_cast<CInPlaceEdit*>(editor);
    if (edit == nullptr) return;
    const QString text = edit->text();
    model->setData(index, text, Qt::EditRole);
    // Escape never reaches setModelData, so this signal fires only for text actually written,
    // letting the list tell a stored edit from a cancelled one.
    emit const_cast<ButtonListDelegate*>(this)->textStored(index.row(), index.column(), text);
}

bool ButtonListDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor == nullptr) return false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Tab ends the edit without moving on; Enter ends it here, before the key could reach a
        // dialog's default button with the text not yet stored.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit commitData(editor);
            // Committing before closing writes the text first, so closeEditor already sees it
            // stored.
            emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const QWidget* focus = QApplication::focusWidget();
        const bool toList = focus != nullptr && (focus == list_ || list_->isAncestorOf(focus));
        // Only a mouse click into the list counts, so the list can swallow the press that ended
        // the edit instead of starting another; Tab-driven focus changes do not.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason && toList) emit leftByClick();
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace morvak
