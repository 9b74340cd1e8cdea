/*
 * Translates Qt widget events into LocalEvents, the Windows-style messages that a
 * QDKLocalInterface object's WindowProc takes. Each factory starts from Of, which sets only the
 * type, and fills just the fields its message carries. One Qt event can yield several LocalEvents:
 * a key press gives a KeyDown plus one Char per typed character. PassEventToLocal feeds each of
 * them to the object in turn.
 */
#include "addin/local/LocalEvent.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QWheelEvent>

#include "addin/local/QDKLocalInterface.h"
#include "ui/VirtualKey.h"

namespace morvak {

namespace {

Point ClientPoint(const QPointF& p)
{
    // toPoint rounds each coordinate to the nearest integer, so (10.6, 3.4) becomes (11, 3).
    const QPoint rounded = p.toPoint();
    return Point{rounded.x(), rounded.y()};
}

LocalEvent FromMouse(LocalMessage type, const QMouseEvent& e)
{
    LocalEvent event = LocalEvent::Mouse(type, ClientPoint(e.position()), MouseKeyFlagsFromQt(e.buttons(), e.modifiers()));
    // Keeps the raw Qt modifiers next to the converted MK_* key flags.
    event.modifiers = e.modifiers();
    return event;
}

void AddKeyEvents(const QKeyEvent& e, std::vector<LocalEvent>& events)
{
    // A key without a virtual-key code (0) gives no KeyDown or KeyUp, but a press can still give
    // Char events.
    const uint32_t key = VirtualKeyFromQt(e.key(), e.modifiers());
    const bool press = e.type() == QEvent::KeyPress;
    if (key != 0) {
        LocalEvent event =
            LocalEvent::Key(press ? LocalMessage::KeyDown : LocalMessage::KeyUp, key, ShiftStateFromQt(e.modifiers()));
        event.modifiers = e.modifiers();
        events.push_back(event);
    }
    // A release yields only KeyUp. Characters come from presses alone, one Char per UTF-16 unit of
    // the text, so a surrogate pair gives two.
    if (!press) return;
    for (const QChar c : e.text()) {
        LocalEvent event = LocalEvent::Char(c.unicode());
        event.modifiers = e.modifiers();
        events.push_back(event);
    }
}

}  // namespace

LocalEvent LocalEvent::Of(LocalMessage type)
{
    // The other fields keep their member defaults; the factories below build on this and set only
    // what their message uses.
    LocalEvent event;
    event.type = type;
    return event;
}

LocalEvent LocalEvent::Key(LocalMessage type, uint32_t key, uint32_t shiftState)
{
    LocalEvent event = Of(type);
    event.key = key;
    event.shiftState = shiftState;
    return event;
}

LocalEvent LocalEvent::Char(char16_t character)
{
    LocalEvent event = Of(LocalMessage::Char);
    event.character = character;
    return event;
}

LocalEvent LocalEvent::Mouse(LocalMessage type, Point point, uint32_t keyFlags)
{
    LocalEvent event = Of(type);
    event.point = point;
    event.keyFlags = keyFlags;
    return event;
}

LocalEvent LocalEvent::Wheel(Point point, int32_t delta, uint32_t keyFlags)
{
    // Built on Mouse, so a wheel event also carries the point and the key flags.
    LocalEvent event = Mouse(LocalMessage::MouseWheel, point, keyFlags);
    event.wheelDelta = delta;
    return event;
}

LocalEvent LocalEvent::Resize(Size size)
{
    LocalEvent event = Of(LocalMessage::Size);
    event.size = size;
    return event;
}

LocalEvent LocalEvent::Timer(uint32_t timerId)
{
    LocalEvent event = Of(LocalMessage::Timer);
    event.timerId = timerId;
    return event;
}

LocalEvent LocalEvent::Command(uint32_t id, uintptr_t wParam, intptr_t lParam)
{
    LocalEvent event = Of(LocalMessage::Command);
    event.command = id;
    event.wParam = wParam;
    event.lParam = lParam;
    return event;
}

std::vector<LocalEvent> LocalEventsFromQt(const QEvent& event)
{
    std::vector<LocalEvent> events;
    switch (event.type()) {
    case QEvent::Resize: {
        const QSize size = static_cast<const QResizeEvent&>(event).size();
        events.push_back(LocalEvent::Resize(Size{size.width(), size.height()}));
        break;
    }
    case QEvent::Paint: {
        const QRect r = static_cast<const QPaintEvent&>(event).rect();
        LocalEvent paint = LocalEvent::Of(LocalMessage::Paint);
        // Stored as left, top, right, bottom, with right and bottom one past the last pixel: a 10
        // × 5 area at (2, 3) becomes (2, 3, 12, 8).
        paint.updateRect = Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        events.push_back(paint);
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        AddKeyEvents(static_cast<const QKeyEvent&>(event), events);
        break;
    case QEvent::MouseButtonPress: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        // Only left and right presses are translated; middle and other buttons give nothing.
        if (mouse.button() == Qt::LeftButton) events.push_back(FromMouse(LocalMessage::LButtonDown, mouse));
        if (mouse.button() == Qt::RightButton) events.push_back(FromMouse(LocalMessage::RButtonDown, mouse));
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        // Only the left release is reported; a right release gives no message.
        if (mouse.button() == Qt::LeftButton) events.push_back(FromMouse(LocalMessage::LButtonUp, mouse));
        break;
    }
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        if (mouse.button() == Qt::LeftButton) events.push_back(FromMouse(LocalMessage::LButtonDblClk, mouse));
        // A right double click is passed on as a plain RButtonDown, since there is no right
        // double-click kind.
        if (mouse.button() == Qt::RightButton) events.push_back(FromMouse(LocalMessage::RButtonDown, mouse));
        break;
    }
    case QEvent::MouseMove:
        events.push_back(FromMouse(LocalMessage::MouseMove, static_cast<const QMouseEvent&>(event)));
        break;
    case QEvent::Wheel: {
        const auto& wheel = static_cast<const QWheelEvent&>(event);
        // angleDelta().y() is the vertical movement only; horizontal wheel motion is dropped.
        LocalEvent e = LocalEvent::Wheel(ClientPoint(wheel.position()), wheel.angleDelta().y(),
                                         MouseKeyFlagsFromQt(wheel.buttons(), wheel.modifiers()));
        e.modifiers = wheel.modifiers();
        events.push_back(e);
        break;
    }
    default:
        break;
    }
    return events;
}

bool IsPreTranslatedKey(const LocalEvent& event)
{
    // Every Char counts, whatever its character.
    if (event.type == LocalMessage::Char) return true;
    if (event.type != LocalMessage::KeyDown && event.type != LocalMessage::KeyUp) return false;
    switch (event.key) {
    case VK_RETURN:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

bool PassEventToLocal(QDKLocalInterface* object, const QEvent& event)
{
    if (!object) return false;
    if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease) {
        if (static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape) return false;
    }
    bool handled = false;
    for (const LocalEvent& local : LocalEventsFromQt(event)) {
        intptr_t result = 0;
        // The object is called before the ||, so every event is delivered even after an earlier
        // one was handled; the result value WindowProc writes is discarded.
        handled = object->WindowProc(local, &result) || handled;
    }
    return handled;
}

}  // namespace morvak
