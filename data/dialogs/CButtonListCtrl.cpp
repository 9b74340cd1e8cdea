/*
 * A table whose cells are edited in place through ButtonListDelegate, except browse cells, which
 * show a button that opens CArrayEditDlg. Editing starts only from a left click on a row that was
 * already current and selected. Browse cells are stored as packed row and column keys and shifted
 * whenever model rows are inserted or removed. A stored edit is held in stored_ until closeEditor,
 * which then emits cellEdited once.
 */
#include "data/dialogs/CButtonListCtrl.h"

#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "data/dialogs/ButtonListDelegate.h"
#include "data/dialogs/CArrayEditDlg.h"
#include "data/dialogs/CInPlaceButton.h"

namespace morvak {

CButtonListCtrl::CButtonListCtrl(QWidget* parent) : QTableWidget(parent), delegate_(new ButtonListDelegate(this))
{
    setItemDelegate(delegate_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);  // editing starts from mousePressEvent only
    setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(delegate_, &ButtonListDelegate::textStored, this,
            [this](int row, int column, const QString& text) { stored_ = StoredEdit{row, column, text}; });
    connect(delegate_, &ButtonListDelegate::leftByClick, this, &CButtonListCtrl::NoteLeftByClick);
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { MoveBrowseCells(first, last - first + 1); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { MoveBrowseCells(first, first - last - 1); });
}

void CButtonListCtrl::MoveBrowseCells(int first, int count)
{
    QSet<uint64_t> moved;
    for (const uint64_t key : std::as_const(browseCells_)) {
        int row = static_cast<int>(key >> 32);
        const int column = static_cast<int>(static_cast<uint32_t>(key));
        // With rows 3 to 4 removed, a key on row 4 is dropped and one on row 6 moves to row 4;
        // inserting one row at 2 moves row 2 to 3.
        if (count < 0 && row >= first && row < first - count) continue;  // its row is gone
        if (row >= first) row += count;
        moved.insert(CellKey(row, column));
    }
    browseCells_ = moved;
    // The button was placed for the old rows, so it is hidden unless a dialog opened from it is
    // still running.
    if (button_ != nullptr && !browsing_) button_->hide();
}

uint64_t CButtonListCtrl::CellKey(int row, int column)
{
    // The row sits in the high 32 bits and the column in the low: row 2, column 1 gives
    // 0x0000000200000001.
    return (static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32) | static_cast<uint32_t>(column);
}

void CButtonListCtrl::AddReadOnlyColumn(int column)
{
    readOnlyColumns_.insert(column);
}

bool CButtonListCtrl::IsReadOnlyColumn(int column) const
{
    return readOnlyColumns_.contains(column);
}

void CButtonListCtrl::AddBrowseCell(int row)
{
    browseCells_.insert(CellKey(row, kBrowseColumn));
}

bool CButtonListCtrl::IsBrowseCell(int row, int column) const
{
    return browseCells_.contains(CellKey(row, column));
}

void CButtonListCtrl::SetValidChars(int column, const QString& chars)
{
    validChars_.insert(column, chars);
}

QString CButtonListCtrl::ValidChars(int column) const
{
    return validChars_.value(column);
}

CInPlaceButton* CButtonListCtrl::BrowseButton() const
{
    return button_ != nullptr && button_->isVisible() ? button_ : nullptr;
}

void CButtonListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QTableWidget::mousePressEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    // pressEndsEdit_ is set when this same click took the focus from an editor, so the click only
    // ends that edit.
    if (pressEndsEdit_ || !index.isValid()) {  // ends an edit, or hits no cell: nothing more
        pressEndsEdit_ = false;
        event->accept();
        return;
    }
    const QModelIndex current = currentIndex();
    const bool focusedRow = current.isValid() && current.row() == index.row() &&
                            selectionModel()->isRowSelected(index.row(), QModelIndex());
    QTableWidget::mousePressEvent(event);
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) return;
    // The first click selects the row and a second click edits it; Shift or Control clicks only
    // change the selection.
    if (focusedRow && editLabels_) EditCell(index.row(), index.column());
}

bool CButtonListCtrl::EditCell(int row, int column)
{
    const QModelIndex index = model()->index(row, column);
    if (!index.isValid()) return false;
    scrollTo(index);
    if (IsBrowseCell(row, column)) {
        ShowBrowseButton(row, column);
        return true;
    }
    if (IsReadOnlyColumn(column)) return false;
    // AllEditTriggers lets this call open an editor even though the view's own triggers are off.
    return QAbstractItemView::edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

void CButtonListCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableWidget::closeEditor(editor, hint);
    if (stored_) {
        // Emitted after the base has closed the editor, and exchanged out so one edit is reported
        // once; a cancelled edit leaves stored_ empty.
        const StoredEdit edit = *std::exchange(stored_, std::nullopt);
        emit cellEdited(edit.row, edit.column, edit.text);
    }
}

void CButtonListCtrl::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    // The editor and button would stay at their old places; taking the focus ends the edit and
    // hides the button through focusLost.
    if (state() == QAbstractItemView::EditingState || BrowseButton() != nullptr) setFocus();  // ends the edit
}

void CButtonListCtrl::NoteLeftByClick()
{
    pressEndsEdit_ = true;
    // Cleared on the next turn of the event loop, so a flag the press did not consume cannot
    // swallow a later click.
    QTimer::singleShot(0, this, [this] { pressEndsEdit_ = false; });
}

void CButtonListCtrl::ShowBrowseButton(int row, int column)
{
    if (button_ == nullptr) {
        button_ = new CInPlaceButton(viewport());
        connect(button_, &QToolButton::clicked, this, &CButtonListCtrl::Browse);
        connect(button_, &CInPlaceButton::focusLost, this, [this] {
            if (!browsing_) button_->hide();
        });
    }
    QRect cell = visualRect(model()->index(row, column));
    cell.setRight(std::min(cell.right(), viewport()->width() - 1));
    // The cell is clipped to the visible width, then narrowed to its rightmost kBrowseButtonWidth
    // pixels when wider.
    if (cell.width() > kBrowseButtonWidth) cell.setLeft(cell.right() - kBrowseButtonWidth + 1);
    button_->SetCell(row, column);
    button_->setGeometry(cell);
    button_->show();
    button_->raise();
    button_->setFocus();
}

void CButtonListCtrl::Browse()
{
    const int row = button_->Row();
    const int column = button_->Column();
    const QTableWidgetItem* cell = item(row, column);
    CArrayEditDlg dialog(this);
    dialog.SetText(cell != nullptr ? cell->text() : QString());
    // While the dialog runs, the button loses the focus; browsing_ keeps focusLost and
    // MoveBrowseCells from hiding it.
    browsing_ = true;
    const int result = dialog.exec();
    browsing_ = false;
    if (result != QDialog::Accepted) {
        button_->setFocus();
        return;
    }
    // A cell that never had text has no item yet, so one is created.
    if (QTableWidgetItem* target = item(row, column)) {
        target->setText(dialog.Text());
    } else {
        setItem(row, column, new QTableWidgetItem(dialog.Text()));
    }
    button_->hide();
}

}  // namespace morvak
