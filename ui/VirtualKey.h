#pragma once
// Key codes the controls react to (the Windows virtual-key numbers) and their mapping from Qt.

#include <QtCore/qnamespace.h>
#include <cstdint>

namespace morvak {

enum VirtualKey : uint32_t {
    VK_BACK = 0x08,
    VK_RETURN = 0x0D,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_DELETE = 0x2E,
    VK_0 = 0x30,        // '0' … '9' are 0x30 … 0x39
    VK_A = 0x41,        // 'A' … 'Z' are 0x41 … 0x5A
    VK_NUMPAD0 = 0x60,  // keypad digits 0x60 … 0x69
};

// Shift state passed with key routes: this bit while Shift is held.
constexpr uint32_t kShiftDownBit = 0x8000;

// Wheel key flags.
constexpr uint32_t MK_LBUTTON = 0x01;
constexpr uint32_t MK_RBUTTON = 0x02;
constexpr uint32_t MK_SHIFT = 0x04;
constexpr uint32_t MK_CONTROL = 0x08;
constexpr uint32_t MK_MBUTTON = 0x10;

// Digits (keypad digits when the keypad modifier is set), letters, Backspace, Enter, End, Home, the
// arrows and Delete; 0 for every other key.
uint32_t VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers);

uint32_t ShiftStateFromQt(Qt::KeyboardModifiers modifiers);
uint32_t MouseKeyFlagsFromQt(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace morvak
