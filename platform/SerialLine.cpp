#include "platform/SerialLine.h"

// termios2 and BOTHER come from the kernel's header, which cannot be mixed with <termios.h>.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <array>
#include <algorithm>

namespace morvak {

namespace {

tcflag_t SizeFlag(uint8_t byteSize)
{
    switch (byteSize) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

tcflag_t ParityFlags(uint8_t parity)
{
    switch (parity) {
    case 1: return PARENB | PARODD;
    case 2: return PARENB;
    case 3: return PARENB | CMSPAR | PARODD;  // mark
    case 4: return PARENB | CMSPAR;           // space
    default: return 0;
    }
}

}  // namespace

bool IsPrinterBaudRate(int32_t rate)
{
    static constexpr std::array<int32_t, 7> kRates{1200, 2400, 4800, 9600, 14400, 19200, 38400};
    return std::find(kRates.begin(), kRates.end(), rate) != kRates.end();
}

SerialSetup ConfigureSerialLine(int fd, int32_t rate, uint8_t byteSize, uint8_t parity, uint8_t stopBits)
{
    struct termios2 line {};
    if (::ioctl(fd, TCGETS2, &line) != 0) return SerialSetup::NoLine;
    if (!IsPrinterBaudRate(rate)) return SerialSetup::BadRate;

    line.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    line.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    line.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    line.c_cflag &= ~static_cast<tcflag_t>(CBAUD | CIBAUD | CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    line.c_cflag |= BOTHER | CLOCAL | CREAD | SizeFlag(byteSize) | ParityFlags(parity);
    if (stopBits != 0) line.c_cflag |= CSTOPB;
    line.c_ispeed = static_cast<speed_t>(rate);
    line.c_ospeed = static_cast<speed_t>(rate);
    line.c_cc[VMIN] = 1;
    line.c_cc[VTIME] = 0;
    return ::ioctl(fd, TCSETS2, &line) == 0 ? SerialSetup::Applied : SerialSetup::Failed;
}

}  // namespace morvak
