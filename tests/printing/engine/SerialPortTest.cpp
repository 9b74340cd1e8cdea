// The kernel's termios2 (for rates outside the standard table) cannot be mixed with <termios.h>.
#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <cstdlib>

#include <QFile>
#include <QFileInfo>

#include "tests/printing/engine/PortTestSupport.h"
#include "printing/engine/PortOutput.h"

namespace serial_port_test {

using namespace morvak;
using enginetest::Q;
using porttest::PortOutput;

namespace {

// A pseudo-terminal: the test reads the master and the settings of its own handle to the slave.
struct Pty {
    // If opening, granting or unlocking the master fails, slave stays -1, and each test stops at
    // its ASSERT_GE on slave.
    Pty()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        slavePath = QString::fromLocal8Bit(::ptsname(master));
        slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~Pty()
    {
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
    // termios2 through TCGETS2 gives c_ospeed as the exact number, so rates outside the standard
    // speed table, such as 14400, can be compared directly. A failed ioctl leaves the structure
    // zeroed.
    termios2 Settings() const
    {
        termios2 line{};
        ::ioctl(slave, TCGETS2, &line);
        return line;
    }
    int master = -1;
    int slave = -1;
    QString slavePath;
};

}  // namespace

TEST_F(PortOutput, SerialLineTakesRateParityAndStopBits)
{
    // The explicit length of 6 keeps the NUL and 0xFF bytes. The drained bytes must match exactly,
    // so nothing may be translated or dropped.
    const std::string data("A\nB\r\x00\xFF", 6);  // raw: no newline translation
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    // parity 1 expects PARODD, 3 expects PARODD|CMSPAR and 4 expects CMSPAR. Parity 2 expects
    // neither flag, because the pty does not report the parity-enable bit. stopBits 2 and 1 both
    // expect CSTOPB.
    const struct {
        int32_t rate;
        uint8_t byteSize, parity, stopBits;
        tcflag_t parityFlags;
        bool twoStops;
    } cases[] = {
        {9600, 8, 0, 0, 0, false},
        {1200, 7, 1, 0, PARODD, false},
        {38400, 7, 2, 2, 0, true},
        {14400, 8, 3, 1, PARODD | CMSPAR, true},  // one and a half stop bits → two
        {2400, 5, 4, 0, CMSPAR, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        // Each case opens a fresh pty, so settings left by one case cannot satisfy the next.
        Pty pty;
        ASSERT_GE(pty.slave, 0);
        EXPECT_EQ(SendComPort(context, bytes, data.size(), pty.slavePath, c.rate, c.byteSize, c.parity, c.stopBits,
                              settings),
                  0);
        EXPECT_EQ(context.Message(), Q("打印成功！"));
        const termios2 line = pty.Settings();
        EXPECT_EQ(line.c_ospeed, static_cast<speed_t>(c.rate));
        // A pty always reports 8 bits without parity enabled; odd and mark/space stay.
        EXPECT_EQ(line.c_cflag & (PARODD | CMSPAR), c.parityFlags);
        EXPECT_EQ((line.c_cflag & CSTOPB) != 0, c.twoStops);
        EXPECT_EQ(porttest::Drain(pty.master), data);
    }
}

TEST_F(PortOutput, SerialLineRefusesOtherRatesBeforeWriting)
{
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    const termios2 before = pty.Settings();
    const uint8_t byte = 'x';
    // 57600 and 115200 are refused here along with 0 and a negative rate. The FIFO test below
    // still succeeds with 57600, because that device is written without any line settings.
    for (int32_t rate : {57600, 0, 115200, -9600}) {
        EXPECT_EQ(SendComPort(context, &byte, 1, pty.slavePath, rate, 8, 0, 0, settings), kComBadBaudRate) << rate;
        EXPECT_EQ(context.Message(), Q("打印失败：波特率无效！"));
    }
    // Nothing reached the master and the control flags are unchanged, so the rate is rejected
    // before the port is written or configured.
    EXPECT_EQ(porttest::Drain(pty.master, 100), "");
    EXPECT_EQ(pty.Settings().c_cflag, before.c_cflag);

    EXPECT_EQ(SendComPort(context, &byte, 1, dir.filePath("ttyS9"), 9600, 8, 0, 0, settings), kPortOpenFailed);
    EXPECT_EQ(context.Message(), Q("打印失败：无法打开LPT端口！"));
    // The failed open must not leave a file behind at the requested path.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ttyS9")));
}

TEST_F(PortOutput, SerialDeviceWithoutLineSettingsIsWrittenAsItIs)
{
    // COM1 resolves to ttyS0 under settings.devRoot. The reader is opened first, without blocking,
    // so that the writer's open of the FIFO finds a reader.
    const QByteArray fifo = QFile::encodeName(dir.filePath("ttyS0"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    settings.devRoot = dir.path();
    EXPECT_EQ(PrintToCom(context, true, "{}", 1, Q("COM1"), 57600, 8, 0, 0, settings), 0);
    std::vector<uint8_t> expected = Encoded(true, "{}");
    EXPECT_EQ(porttest::Drain(reader), std::string(expected.begin(), expected.end()));

    // A reader that stops reading: the write ends at the time-out.
    const std::vector<uint8_t> big(1 << 20, 'z');
    // 1 MiB is more than the FIFO holds, and the reader never drains it. The write therefore
    // stalls until the port's time-out, which must fire within 3 seconds.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SendComPort(context, big.data(), big.size(), Q("COM1"), 9600, 8, 0, 0, settings), kComWriteFailed);
    EXPECT_EQ(context.Message(), Q("打印失败：写入数据到LPT端口失败！"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    ::close(reader);
}

TEST_F(PortOutput, PortHeldByAnotherJobIsNotShared)
{
    const QByteArray fifo = QFile::encodeName(dir.filePath("lp0"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // The holder opens the FIFO read-write so its open does not block, and it also serves as the
    // reader for the second print.
    const int holder = ::open(fifo.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    settings.devRoot = dir.path();
    // An exclusive lock held by another descriptor makes PrintToLpt fail to open the port. Once
    // the holder is closed, the lock is released and the same call succeeds.
    EXPECT_EQ(PrintToLpt(context, true, "{}", 1, Q("LPT1"), settings), kPortOpenFailed);
    ::close(holder);
    EXPECT_EQ(PrintToLpt(context, true, "{}", 1, Q("LPT1"), settings), 0);
}

}  // namespace serial_port_test
