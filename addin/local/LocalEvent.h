#pragma once
// A window message for a local object (QDKLocalInterface::WindowProc), free of any toolkit's event
// type. The kinds keep the numbers of the Windows messages they stand for; key codes are the
// virtual-key numbers of ui/VirtualKey.h; points are in the host's client coordinates.
//
// A Qt host turns its events into LocalEvents with LocalEventsFromQt and makes the kinds Qt has no
// event for (timer 1, commands) with the factory functions.

#include <QtCore/qnamespace.h>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

class QEvent;
class QDKLocalInterface;

namespace morvak {

enum class LocalMessage : uint32_t {
    Size = 0x0005,
    Paint = 0x000F,
    EraseBackground = 0x0014,
    GetDialogCode = 0x0087,
    KeyDown = 0x0100,
    KeyUp = 0x0101,
    Char = 0x0102,
    Command = 0x0111,
    Timer = 0x0113,
    MouseMove = 0x0200,
    LButtonDown = 0x0201,
    LButtonUp = 0x0202,
    LButtonDblClk = 0x0203,
    RButtonDown = 0x0204,
    MouseWheel = 0x020A,
};

// The answer to GetDialogCode: arrow keys and all other keys go to the window.
inline constexpr intptr_t kDialogCodeWantsAllKeys = 5;

struct LocalEvent {
    LocalMessage type = LocalMessage::Paint;
    Qt::KeyboardModifiers modifiers;  // input messages: the modifier keys held
    uint32_t key = 0;                 // KeyDown, KeyUp: virtual-key code
    uint32_t shiftState = 0;          // KeyDown, KeyUp: kShiftDownBit while Shift is held
    char16_t character = 0;           // Char
    Point point;                      // mouse messages
    uint32_t keyFlags = 0;            // mouse messages: MK_* buttons and keys held
    int32_t wheelDelta = 0;           // MouseWheel: positive away from the user, 120 a notch
    Size size;                        // Size: the new client size
    Rect updateRect;                  // Paint: the part to repaint
    uint32_t timerId = 0;             // Timer
    uint32_t command = 0;             // Command: its id, with the message's two parameters
    uintptr_t wParam = 0;
    intptr_t lParam = 0;

    static LocalEvent Of(LocalMessage type);
    static LocalEvent Key(LocalMessage type, uint32_t key, uint32_t shiftState = 0);
    static LocalEvent Char(char16_t character);
    static LocalEvent Mouse(LocalMessage type, Point point, uint32_t keyFlags = 0);
    static LocalEvent Wheel(Point point, int32_t delta, uint32_t keyFlags = 0);
    static LocalEvent Resize(Size size);
    static LocalEvent Timer(uint32_t timerId);
    static LocalEvent Command(uint32_t id, uintptr_t wParam = 0, intptr_t lParam = 0);
};

// What a host widget's event stands for: a key press gives KeyDown (when the key has a code) and a
// Char per typed character; a resize Size; a paint Paint; left presses, releases and double clicks,
// right presses, moves and the wheel their mouse messages. Empty for every other event.
std::vector<LocalEvent> LocalEventsFromQt(const QEvent& event);

// The keys a host offers the object before its own key handling, so that they do not press the
// default button or move the dialog focus: KeyDown and KeyUp of Enter, End, Home and the arrows,
// and every Char.
bool IsPreTranslatedKey(const LocalEvent& event);

// Hands a host widget's event to the object as every LocalEvent it stands for; true when the object
// took any of them. Escape stays with the host, whose dialog cancels. Null takes nothing.
bool PassEventToLocal(QDKLocalInterface* object, const QEvent& event);

}  // namespace morvak
