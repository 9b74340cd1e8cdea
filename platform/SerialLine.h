#pragma once
// Line settings of an open serial device, given in the Windows DCB encodings the print settings
// store: parity 0 none, 1 odd, 2 even, 3 mark, 4 space; stop bits 0 one, 1 one and a half (sent as
// two), 2 two. Any baud rate is set exactly (termios2), so 14400 works as well as the standard ones.

#include <cstdint>

namespace morvak {

enum class SerialSetup {
    Applied,   // the settings were written
    NoLine,    // the device has no line settings (not a tty); it is written as it is
    BadRate,   // the rate is not one the printers take; nothing was changed
    Failed,    // the settings were refused
};

// Rates the print settings offer: 1200, 2400, 4800, 9600, 14400, 19200, 38400.
bool IsPrinterBaudRate(int32_t rate);

// Reads the line's settings; when they can be read, checks the rate and writes rate, byte size
// (5 to 8; anything else is 8), parity and stop bits back, with the line raw (no echo, no
// character translation, receiver on, modem lines ignored).
SerialSetup ConfigureSerialLine(int fd, int32_t rate, uint8_t byteSize, uint8_t parity, uint8_t stopBits);

}  // namespace morvak
