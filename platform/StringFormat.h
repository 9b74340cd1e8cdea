#pragma once
// GDI+ string-format settings that text layout honours.

enum class StringAlignment { Near, Center, Far };

struct StringFormat {
    StringAlignment alignment = StringAlignment::Near;      // horizontal
    StringAlignment lineAlignment = StringAlignment::Near;  // vertical
    bool noWrap = false;                                    // lines break only at line breaks

    // 0 left/top, 1 centre, 2 right/bottom; any other value is near.
    static StringAlignment FromCode(int code)
    {
        return code == 1 ? StringAlignment::Center : code == 2 ? StringAlignment::Far : StringAlignment::Near;
    }
};
