#pragma once
// A toolbar button with a drop-down menu, drawn with the program's picture: the picture (page 2
// when disabled), an arrow and, on a highlight, a divider before the arrow. On a horizontal
// toolbar the arrow sits at the right, on a vertical one below the picture. Clicking the button
// sends its command; the arrow opens the menu.
//
// The picture belongs to the main frame; without one the button draws as a QToolButton.

#include <QToolButton>
#include <cstdint>

class QMenu;

namespace morvak {

class CTIFBitmap;

class CMFCToolBarMenuButtonEx : public QToolButton {
    Q_OBJECT
public:
    CMFCToolBarMenuButtonEx(int32_t command, const QString& text, CTIFBitmap* image, QMenu* menu,
                            QWidget* parent = nullptr);

    int32_t Command() const { return command_; }
    CTIFBitmap* Image() const { return image_; }
    // Opens the menu below (or beside) the button.
    void OpenDropDown() { showMenu(); }

    static void Draw(QPainter& painter, const QRect& button, CTIFBitmap& image, bool vertical, bool highlighted,
                     bool disabled);

    QSize sizeHint() const override;

signals:
    void commandSent(int32_t command);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool Vertical() const;

    int32_t command_;
    CTIFBitmap* image_;
};

}  // namespace morvak
