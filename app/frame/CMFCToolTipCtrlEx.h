#pragma once
// The program's tooltip: the tip text with the program's icon (PNG 451) at its left. Install() makes
// it show every widget's tooltip in the application.

#include <QFrame>
#include <QImage>
#include <QString>

class QLabel;

namespace morvak {

class CMFCToolTipCtrlEx : public QFrame {
    Q_OBJECT
public:
    static constexpr int kIconSide = 20;  // the icon's cell, left of the text

    explicit CMFCToolTipCtrlEx(QWidget* parent = nullptr);

    // Shows text with its top-left corner at the global point, moved as far as needed to lie wholly
    // on the screen of that point; empty text hides the tip.
    void ShowText(const QString& text, const QPoint& globalPos);
    QString Text() const;
    const QImage& Icon() const { return icon_; }

    // The icon at its own size centred in rect; nothing without an icon. Always true (drawn).
    bool OnDrawIcon(QPainter& painter, const QRect& rect) const;

    // From now on the application's tooltips are shown by one CMFCToolTipCtrlEx, until Uninstall.
    static void Install();
    static void Uninstall();
    // That tip; null when not installed.
    static CMFCToolTipCtrlEx* Installed();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint InsideScreen(const QPoint& topLeft) const;

    QLabel* label_;
    QImage icon_;
};

}  // namespace morvak
