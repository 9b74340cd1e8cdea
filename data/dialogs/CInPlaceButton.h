#pragma once
// The "..." button that a list shows over the right end of a browse cell.

#include <QToolButton>

namespace morvak {

class CInPlaceButton : public QToolButton {
    Q_OBJECT
public:
    explicit CInPlaceButton(QWidget* parent);

    void SetCell(int row, int column);
    int Row() const { return row_; }
    int Column() const { return column_; }

signals:
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    int row_ = -1;
    int column_ = -1;
};

}  // namespace morvak
