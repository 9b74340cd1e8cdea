#pragma once
// A push button drawn flat: a 1-pixel black frame filled with its fill colour and its caption
// centred on one line in its text colour.

#include <QColor>
#include <QPushButton>

namespace morvak {

class CDrawButton : public QPushButton {
    Q_OBJECT
public:
    CDrawButton(const QString& caption, const QColor& fill, const QColor& text, QWidget* parent = nullptr);

    const QColor& FillColor() const { return fill_; }
    const QColor& TextColor() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    QColor text_;
};

}  // namespace morvak
