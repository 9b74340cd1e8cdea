/*
 * Translates Qt key codes, modifiers and mouse buttons into the Windows-style key numbers and flag
 * bits that the controls test.
 */
#include "ui/VirtualKey.h"

namespace morvak {

uint32_t VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const auto digit = static_cast<uint32_t>(key - Qt::Key_0);
        // Qt gives keypad digits the same key codes as the main row, so only KeypadModifier tells
        // them apart: keypad 3 maps to 0x63.
        return (modifiers.testFlag(Qt::KeypadModifier) ? VK_NUMPAD0 : VK_0) + digit;
    }
    // Qt letter codes are contiguous like the virtual ones, so Key_C maps to 0x43.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return VK_A + static_cast<uint32_t>(key - Qt::Key_A);
    switch (key) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Delete:
            return VK_DELETE;
        default:
            return 0;
    }
}

uint32_t ShiftStateFromQt(Qt::KeyboardModifiers modifiers)
{
    // Only Shift is carried; Ctrl and Alt give 0.
    return modifiers.testFlag(Qt::ShiftModifier) ? kShiftDownBit : 0;
}

uint32_t MouseKeyFlagsFromQt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // Alt and any other mouse buttons set no flag.
    uint32_t flags = 0;
    if (buttons.testFlag(Qt::LeftButton)) flags |= MK_LBUTTON;
    if (buttons.testFlag(Qt::RightButton)) flags |= MK_RBUTTON;
    if (buttons.testFlag(Qt::MiddleButton)) flags |= MK_MBUTTON;
    if (modifiers.testFlag(Qt::ShiftModifier)) flags |= MK_SHIFT;
    if (modifiers.testFlag(Qt::ControlModifier)) flags |= MK_CONTROL;
    return flags;
}

}  // namespace morvak
