/*
 * Bridges a Qt widget to the control tree. Each Qt event becomes a manager call with integer
 * client points, after the current modifiers are stored, and only the left button is forwarded.
 * Paint events fill the dirty area white and then have the manager paint the tree clipped to that
 * area, while a QBasicTimer drives the timer route.
 */
#include "ui/UIHostWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QWheelEvent>

#include "ui/VirtualKey.h"

namespace morvak {

namespace {

constexpr uint32_t kHostTimerId = 1;

// Rounds to the nearest pixel, so (10.6, 3.2) becomes (11, 3).
Point ClientPoint(const QPointF& p)
{
    const QPoint rounded = p.toPoint();
    return Point{rounded.x(), rounded.y()};
}

}  // namespace

UIHostWidget::UIHostWidget(int timerIntervalMs, QWidget* parent) : QWidget(parent), manager_(this)
{
    // Qt does not erase before painting, since paintEvent fills the area itself; mouse tracking
    // delivers moves with no button held, which hovering needs.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    timer_.start(timerIntervalMs, this);
}

UIHostWidget::~UIHostWidget() = default;

void UIHostWidget::SetRootControl(std::unique_ptr<UIControl> root)
{
    root_ = std::move(root);
    manager_.rootControl = root_.get();
    // Sizing at once lays the new tree out at the current client size.
    manager_.SetSize(width(), height());
}

void UIHostWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, Qt::white);
    // Converts to the exclusive right and bottom that Rect uses: QRect(0, 0, 100, 50) has right()
    // 99 but gives right 100.
    const Rect clip{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    manager_.Paint(painter, Rect{0, 0, width(), height()}, clip);
}

void UIHostWidget::resizeEvent(QResizeEvent* /*event*/)
{
    manager_.SetSize(width(), height());
}

void UIHostWidget::mousePressEvent(QMouseEvent* event)
{
    manager_.SetModifiers(event->modifiers());
    if (event->button() == Qt::LeftButton) manager_.OnLButtonDown(ClientPoint(event->position()));
}

void UIHostWidget::mouseReleaseEvent(QMouseEvent* event)
{
    manager_.SetModifiers(event->modifiers());
    if (event->button() == Qt::LeftButton) manager_.OnLButtonUp(ClientPoint(event->position()));
}

void UIHostWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    manager_.SetModifiers(event->modifiers());
    if (event->button() == Qt::LeftButton) manager_.OnLButtonDblClk(ClientPoint(event->position()));
}

void UIHostWidget::mouseMoveEvent(QMouseEvent* event)
{
    manager_.SetModifiers(event->modifiers());
    // A move without the left button held has the manager end any press still open before the move
    // is routed.
    if (!(event->buttons() & Qt::LeftButton)) manager_.EndLostPress();
    manager_.OnMouseMove(ClientPoint(event->position()));
}

void UIHostWidget::wheelEvent(QWheelEvent* event)
{
    manager_.SetModifiers(event->modifiers());
    const uint32_t flags = MouseKeyFlagsFromQt(event->buttons(), event->modifiers());
    // Unhandled wheel events are ignored so Qt passes them on to the parent widget.
    if (manager_.OnMouseWheel(flags, event->angleDelta().y(), ClientPoint(event->position())))
        event->accept();
    else
        event->ignore();
}

void UIHostWidget::keyPressEvent(QKeyEvent* event)
{
    manager_.SetModifiers(event->modifiers());
    const uint32_t key = VirtualKeyFromQt(event->key(), event->modifiers());
    // Key 0 has no mapping and skips the key route. Each UTF-16 unit of the text still goes to the
    // char route, because OnChar is called before the || and a handled key cannot short-circuit
    // it.
    bool handled = key != 0 && manager_.OnKeyDown(key, ShiftStateFromQt(event->modifiers()));
    for (const QChar c : event->text()) handled = manager_.OnChar(c.unicode()) || handled;
    event->setAccepted(handled);
}

void UIHostWidget::keyReleaseEvent(QKeyEvent* event)
{
    manager_.SetModifiers(event->modifiers());
    const uint32_t key = VirtualKeyFromQt(event->key(), event->modifiers());
    event->setAccepted(key != 0 && manager_.OnKeyUp(key, ShiftStateFromQt(event->modifiers())));
}

void UIHostWidget::timerEvent(QTimerEvent* event)
{
    // Only this widget's timer is forwarded, always as timer id 1; other timers go to QWidget.
    if (event->timerId() == timer_.timerId())
        manager_.OnTimer(kHostTimerId, manager_.CurrentTick());
    else
        QWidget::timerEvent(event);
}

}  // namespace morvak
