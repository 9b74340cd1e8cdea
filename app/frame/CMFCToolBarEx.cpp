/*
 * Keeps TIF pictures keyed by command id and paints tool buttons with them. As each action is
 * added, an event filter is installed on its tool button; the filter reads the command from the
 * default action's data(), so an action must carry its command there. Buttons without a picture,
 * and paints that fail, fall back to Qt's normal drawing. Pictures are owned by images_; adding
 * one for a command that already has a picture replaces it.
 */
#include "app/frame/CMFCToolBarEx.h"

#include <QAction>
#include <QActionEvent>
#include <QPainter>
#include <QToolButton>

#include "app/frame/ToolbarButtonDrawing.h"
#include "ui/CTIFBitmap.h"

namespace morvak {

CMFCToolBarEx::CMFCToolBarEx(const QString& title, QWidget* parent) : QToolBar(title, parent) {}

CMFCToolBarEx::~CMFCToolBarEx() = default;

void CMFCToolBarEx::SetButtonImage(int32_t command, uint32_t resourceId)
{
    SetButtonImage(command, LoadTifResource(resourceId));
}

void CMFCToolBarEx::SetButtonImage(int32_t command, std::unique_ptr<CTIFBitmap> image)
{
    // A null image is ignored, and any picture already set for the command is kept.
    if (!image) return;
    images_[command] = std::move(image);
    // Buttons already showing this command are repainted so the new picture appears at once.
    for (QAction* action : actions())
        if (action->data().toInt() == command)
            if (QWidget* button = widgetForAction(action)) button->update();
}

CTIFBitmap* CMFCToolBarEx::ButtonImage(int32_t command) const
{
    const auto found = images_.find(command);
    return found == images_.end() ? nullptr : found->second.get();
}

bool CMFCToolBarEx::DrawButton(QPainter& painter, const QRect& button, CTIFBitmap& image, bool highlighted,
                               bool disabled)
{
    if (!image.SelectFrame(0)) return false;
    const QPoint at(button.left() + (button.width() - image.Frame().width()) / 2,
                    button.top() + (button.height() - image.Frame().height()) / 2);
    // A disabled button draws page 1 and never gets a highlight.
    if (disabled) return DrawPicturePage(painter, image, 1, at);
    if (highlighted) DrawButtonHighlight(painter, button);
    return DrawPicturePage(painter, image, 0, at);
}

void CMFCToolBarEx::actionEvent(QActionEvent* event)
{
    QToolBar::actionEvent(event);
    if (event->type() != QEvent::ActionAdded) return;
    // The filter is installed only on tool buttons created for added actions; other widgets are
    // left alone.
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(event->action()))) button->installEventFilter(this);
}

bool CMFCToolBarEx::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    if (event->type() != QEvent::Paint || !button || !button->defaultAction()) return QToolBar::eventFilter(watched, event);
    CTIFBitmap* image = ButtonImage(button->defaultAction()->data().toInt());
    if (!image) return QToolBar::eventFilter(watched, event);
    QPainter painter(button);
    // A button counts as highlighted when it is hovered, pressed or checked.
    const bool highlighted = button->underMouse() || button->isDown() || button->isChecked();
    // true consumes the paint event; if drawing fails, false lets the button paint itself
    // normally.
    return DrawButton(painter, button->rect(), *image, highlighted, !button->isEnabled());
}

}  // namespace morvak
