/*
 * Shows a modal calendar with two flat buttons and keeps the date chosen with OK. The constructor
 * builds the widgets, styles them, wires the buttons to accept and reject, and then calls Arrange
 * to size and place everything. Arrange gives the dialog a fixed size taken from the calendar's
 * smallest size and then centres the window on its screen. After exec returns Accepted, PickedDate
 * holds the date.
 */
#include "data/dialogs/CDatePickerDlg.h"

#include <QCalendarWidget>
#include <QScreen>
#include <algorithm>

#include "data/dialogs/CDrawButton.h"

namespace morvak {

namespace {

constexpr QSize kButtonSize(80, 28);

}  // namespace

CDatePickerDlg::CDatePickerDlg(QWidget* parent)
    : QDialog(parent),
      calendar_(new QCalendarWidget(this)),
      ok_(new CDrawButton(QStringLiteral("确定"), QColor(71, 152, 214), Qt::white, this)),
      cancel_(new CDrawButton(QStringLiteral("取消"), QColor(223, 223, 223), QColor(64, 64, 64), this))
{
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // The navigation bar is looked up by its Qt object name. If no child has that name, the
    // calendar keeps its own colours.
    if (auto* title = calendar_->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        QPalette titlePalette = title->palette();
        titlePalette.setColor(QPalette::HighlightedText, Qt::white);
        titlePalette.setColor(QPalette::ButtonText, Qt::white);
        title->setPalette(titlePalette);
    }
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &CDatePickerDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &CDatePickerDlg::reject);
    Arrange();
}

// The calendar at (4, 5) in its smallest size, the two buttons centred 10 pixels apart below it.
void CDatePickerDlg::Arrange()
{
    const QSize calendar = calendar_->minimumSizeHint();
    ok_->setFixedSize(kButtonSize);
    cancel_->setFixedSize(kButtonSize);
    const int bw = kButtonSize.width();
    const int bh = kButtonSize.height();
    // For example, a calendar hint of 250×180 gives width max(260, 190) = 260.
    const int width = std::max(calendar.width() + 10, 2 * bw + 30);
    // With that 250×180 hint and 28-pixel buttons, the height is 180 + 56 + 5 = 241.
    setFixedSize(width, calendar.height() + 2 * bh + 5);
    calendar_->setGeometry(4, 5, calendar.width(), calendar.height());
    // With width 260, left is (260 − 170) / 2 = 45, so the 170-pixel pair of buttons sits in the
    // middle.
    const int left = (width - (2 * bw + 10)) / 2;
    const int top = calendar.height() + bh / 2 + 5;
    ok_->move(left, top);
    cancel_->move(left + bw + 10, top);
    // This centres the dialog on the available area of its screen. With no screen, it stays where
    // it is.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void CDatePickerDlg::accept()
{
    // The date is saved before the base accept, so it is already set when exec returns Accepted.
    picked_ = calendar_->selectedDate();
    QDialog::accept();
}

}  // namespace morvak
