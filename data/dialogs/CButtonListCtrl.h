#pragma once
// A table whose cells are edited in place. The first click on a row selects it; a further click
// on a cell of the selected current row (without Shift or Ctrl) edits that cell: a browse cell
// through a "..." button over its right end that opens the set editor (CArrayEditDlg), another
// cell through a text editor limited to its column's valid characters; read-only columns are not
// edited. While an editor is open, a click in the list only ends the edit. Clicks beside the
// cells do nothing.

#include <QHash>
#include <QSet>
#include <QString>
#include <QTableWidget>
#include <cstdint>
#include <optional>

namespace morvak {

class ButtonListDelegate;
class CInPlaceButton;

class CButtonListCtrl : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kBrowseColumn = 3;
    static constexpr int kBrowseButtonWidth = 35;

    explicit CButtonListCtrl(QWidget* parent = nullptr);

    void AddReadOnlyColumn(int column);
    bool IsReadOnlyColumn(int column) const;
    // Makes cell (row, kBrowseColumn) a browse cell. Browse cells move with their rows when rows
    // are inserted or removed, and go with them.
    void AddBrowseCell(int row);
    bool IsBrowseCell(int row, int column) const;
    // The characters a column's editor accepts; empty (the default) accepts all.
    void SetValidChars(int column, const QString& chars);
    QString ValidChars(int column) const;
    // Whether clicks start editing at all (on by default).
    void SetEditLabels(bool on) { editLabels_ = on; }
    bool EditLabels() const { return editLabels_; }

    // Scrolls the cell into view and opens its editor: the "..." button for a browse cell, the
    // text editor for a cell of a column that is not read-only. False when it gets none.
    bool EditCell(int row, int column);
    // The "..." button while it is shown, else null.
    CInPlaceButton* BrowseButton() const;

signals:
    // A cell's text was stored from its text editor (Enter, Tab or leaving it; not Escape), after
    // the editor closed.
    void cellEdited(int row, int column, const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct StoredEdit {
        int row;
        int column;
        QString text;
    };

    static uint64_t CellKey(int row, int column);
    void ShowBrowseButton(int row, int column);
    void Browse();
    void NoteLeftByClick();
    // Rows from first on moved by count (negative: -count rows removed at first).
    void MoveBrowseCells(int first, int count);

    QSet<int> readOnlyColumns_;
    QSet<uint64_t> browseCells_;  // column in the low half, row in the high half
    QHash<int, QString> validChars_;
    bool editLabels_ = true;
    bool pressEndsEdit_ = false;  // the press being delivered already ended an edit
    bool browsing_ = false;       // the set editor of the "..." button is open
    std::optional<StoredEdit> stored_;
    ButtonListDelegate* delegate_;
    CInPlaceButton* button_ = nullptr;  // made on first use
};

}  // namespace morvak
