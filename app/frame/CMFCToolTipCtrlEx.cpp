/*
 * Shows every widget's tooltip through one tip window, which Install creates and keeps in a
 * function-local QPointer. An application-wide event filter consumes ToolTip events and shows the
 * widget's text near the cursor; leave, press, wheel and key events hide the tip. The icon is
 * loaded on the first show, and paintEvent draws it in the cell the layout margin leaves free left
 * of the label.
 */
#include "app/frame/CMFCToolTipCtrlEx.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "app/frame/TooltipResources.h"
#include "app/shell/LoadPngBitmap.h"

namespace morvak {

namespace {

constexpr uint32_t kIconResource = 451;
// The tip's top-left corner sits this far from the cursor's global position.
constexpr QPoint kCursorOffset(2, 18);

// Shows the installed tip for tooltip events and hides it when the pointer leaves or presses.
class ToolTipFilter : public QObject {
public:
    explicit ToolTipFilter(CMFCToolTipCtrlEx* tip) : QObject(qApp), tip_(tip) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!tip_) return false;
        switch (event->type()) {
        case QEvent::ToolTip: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget) return false;
            const auto* help = static_cast<QHelpEvent*>(event);
            tip_->ShowText(widget->toolTip(), help->globalPos() + kCursorOffset);
            // Returning true also keeps the standard tooltip away, even when the text is empty and
            // the tip was only hidden.
            return true;
        }
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            // Events aimed at the tip window itself do not hide it.
            if (watched != tip_ && tip_->isVisible()) tip_->hide();
            return false;
        default: return false;
        }
    }

private:
    QPointer<CMFCToolTipCtrlEx> tip_;
};

QPointer<CMFCToolTipCtrlEx>& InstalledTip()
{
    static QPointer<CMFCToolTipCtrlEx> tip;
    return tip;
}

QPointer<QObject>& InstalledFilter()
{
    static QPointer<QObject> filter;
    return filter;
}

}  // namespace

CMFCToolTipCtrlEx::CMFCToolTipCtrlEx(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::BypassGraphicsProxyWidget), label_(new QLabel(this))
{
    setFrameShape(QFrame::Box);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QHBoxLayout(this);
    // The left margin reserves the 20-pixel icon cell plus 4 pixels, so the label starts 24 pixels
    // in.
    layout->setContentsMargins(kIconSide + 4, 3, 6, 3);
    layout->addWidget(label_);
}

void CMFCToolTipCtrlEx::showEvent(QShowEvent* event)
{
    // A failed load leaves icon_ null, and the load is tried again on the next show.
    if (icon_.isNull()) {
        EnsureTooltipResources();
        icon_ = LoadPngBitmap(kIconResource);
    }
    QFrame::showEvent(event);
}

void CMFCToolTipCtrlEx::ShowText(const QString& text, const QPoint& globalPos)
{
    if (text.isEmpty()) {
        hide();
        return;
    }
    label_->setText(text);
    adjustSize();
    show();
    // Once shown, the window's frame counts too.
    move(InsideScreen(globalPos));
}

QPoint CMFCToolTipCtrlEx::InsideScreen(const QPoint& topLeft) const
{
    QScreen* screen = QGuiApplication::screenAt(topLeft);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return topLeft;
    const QRect area = screen->geometry();
    const QSize size = frameSize();
    // Each coordinate is clamped between the screen's start and the last position where the whole
    // frame fits. std::max keeps a frame larger than the screen at the screen's left or top. For
    // example, a 200-wide frame asked at x 1800 on a 1920-wide screen moves to 1720.
    return QPoint(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())),
                  std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
}

QString CMFCToolTipCtrlEx::Text() const
{
    return label_->text();
}

bool CMFCToolTipCtrlEx::OnDrawIcon(QPainter& painter, const QRect& rect) const
{
    if (icon_.isNull()) return true;
    painter.drawImage(QPoint(rect.left() + (rect.width() - icon_.width()) / 2,
                             rect.top() + (rect.height() - icon_.height()) / 2),
                      icon_);
    return true;
}

void CMFCToolTipCtrlEx::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The cell starts 2 pixels in and spans the full height, so the icon is centred vertically
    // beside the text.
    OnDrawIcon(painter, QRect(2, 0, kIconSide, height()));
}

void CMFCToolTipCtrlEx::Install()
{
    if (InstalledTip()) return;
    InstalledTip() = new CMFCToolTipCtrlEx;
    InstalledFilter() = new ToolTipFilter(InstalledTip());
    qApp->installEventFilter(InstalledFilter());
}

void CMFCToolTipCtrlEx::Uninstall()
{
    // Both QPointers read null after these deletes, so Installed() returns null and Install can
    // build a fresh tip and filter.
    delete InstalledFilter().data();
    delete InstalledTip().data();
}

CMFCToolTipCtrlEx* CMFCToolTipCtrlEx::Installed()
{
    return InstalledTip();
}

}  // namespace morvak
