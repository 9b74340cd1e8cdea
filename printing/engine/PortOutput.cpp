/*
 * Sends an encoded print job to one destination and stores the outcome in the context. Each Print
 * function runs EncodeJob and returns its failure code unchanged; on success it passes the bytes
 * to the matching Send function or file writer. The senders open their own handle or connection,
 * write everything within the settings' time-outs and close it. Each outcome is stored through
 * SetResult, and the returned code is whatever SetResult returns.
 */
#include "printing/engine/PortOutput.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "foundation/SpecialFile.h"
#include "platform/DevicePort.h"
#include "platform/SaveFileBytes.h"
#include "platform/SerialLine.h"
#include "platform/TcpConnection.h"
#include "platform/WriteFully.h"
#include "printing/engine/NetworkPrint.h"
#include "printing/engine/VRLContext.h"

namespace morvak {

namespace {

const char kPrinted[] = "打印成功！";

// The message is taken as UTF-8 and stored with the code; the caller gets back whatever SetResult
// returns.
int32_t Result(VRLContext& context, int32_t code, const char* message)
{
    return context.SetResult(code, QString::fromUtf8(message));
}

// A device or FIFO takes the stream as it comes; false with the system's reason.
bool WriteDevice(const QString& path, const std::vector<uint8_t>& bytes, QString& reason)
{
    // O_CREAT is not passed, so a missing node fails instead of being created; O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    int error = 0;
    // errno is captured right after the failed open or write, before close can overwrite it.
    if (fd < 0 || !WriteFully(fd, bytes.data(), bytes.size())) error = errno;
    // A failing close is reported only when nothing failed earlier, so the first reason wins.
    if (fd >= 0 && ::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) reason = QString::fromLocal8Bit(std::strerror(error));
    return error == 0;
}

// A regular file is replaced only by the whole stream; a device or FIFO is written directly.
bool WriteFile(const QString& path, const std::vector<uint8_t>& bytes, QString& reason)
{
    if (IsSpecialFile(path)) return WriteDevice(path, bytes, reason);
    // fromRawData wraps the vector's bytes without copying them, and bytes outlives data for the
    // whole call.
    const QByteArray data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    return SaveFileBytes(path, data, FileAccess::Default, &reason);
}

// Opens the node, writes everything and closes it.
int32_t WritePort(VRLContext& context, const std::vector<uint8_t>& bytes, const QString& path, int timeoutMs,
                  int32_t openFailed, const char* openMessage, int32_t writeFailed, const char* writeMessage)
{
    DevicePort port;
    if (!port.Open(path)) return Result(context, openFailed, openMessage);
    // A failing close counts as a write failure, because data the port has not yet taken may be
    // lost there.
    if (!port.WriteAll(bytes.data(), bytes.size(), timeoutMs) || !port.Close())
        return Result(context, writeFailed, writeMessage);
    return Result(context, 0, kPrinted);
}

}  // namespace

int32_t PrintToFile(VRLContext& context, std::string_view records, int32_t copies, const QString& path)
{
    std::vector<uint8_t> bytes;
    // The file path always encodes with defaults, unlike the port paths, which pass the caller's
    // useDefaults.
    const int32_t code = context.EncodeJob(true, copies, records, bytes);
    if (code != 0) return code;
    QString reason;
    if (!WriteFile(path, bytes, reason))
        return context.SetResult(kFileWriteFailed, QStringLiteral("打印失败：无法写入文件！") + reason);
    return Result(context, 0, kPrinted);
}

int32_t PrintToLpt(VRLContext& context, bool useDefaults, std::string_view records, int32_t copies,
                   const QString& device, const PortSettings& settings)
{
    std::vector<uint8_t> bytes;
    const int32_t code = context.EncodeJob(useDefaults, copies, records, bytes);
    if (code != 0) return code;
    return SendLptPort(context, bytes, device, settings);
}

int32_t SendLptPort(VRLContext& context, const std::vector<uint8_t>& bytes, const QString& device,
                    const PortSettings& settings)
{
    return WritePort(context, bytes, ResolvePortPath(device, settings), settings.sendMs, kPortOpenFailed,
                     "打印失败：无法打开LPT端口！", kLptWriteFailed, "打印失败：写入数据到LPT端口失败！");
}

int32_t PrintToCom(VRLContext& context, bool useDefaults, std::string_view records, int32_t copies,
                   const QString& device, int32_t rate, uint8_t byteSize, uint8_t parity, uint8_t stopBits,
                   const PortSettings& settings)
{
    std::vector<uint8_t> bytes;
    const int32_t code = context.EncodeJob(useDefaults, copies, records, bytes);
    if (code != 0) return code;
    return SendComPort(context, bytes.data(), bytes.size(), device, rate, byteSize, parity, stopBits, settings);
}

int32_t SendComPort(VRLContext& context, const uint8_t* bytes, size_t length, const QString& device, int32_t rate,
                    uint8_t byteSize, uint8_t parity, uint8_t stopBits, const PortSettings& settings)
{
    DevicePort port;
    if (!port.Open(ResolvePortPath(device, settings)))
        return Result(context, kPortOpenFailed, "打印失败：无法打开LPT端口！");
    const SerialSetup setup = ConfigureSerialLine(port.Handle(), rate, byteSize, parity, stopBits);
    // A rejected rate has its own code, separate from a general setup or write failure.
    if (setup == SerialSetup::BadRate) return Result(context, kComBadBaudRate, "打印失败：波特率无效！");
    if (setup == SerialSetup::Failed || !port.WriteAll(bytes, length, settings.sendMs) || !port.Close())
        return Result(context, kComWriteFailed, "打印失败：写入数据到LPT端口失败！");
    return Result(context, 0, kPrinted);
}

int32_t PrintToNetwork(VRLContext& context, bool useDefaults, std::string_view records, int32_t copies,
                       const QString& address, int32_t port, const PortSettings& settings)
{
    std::vector<uint8_t> bytes;
    const int32_t code = context.EncodeJob(useDefaults, copies, records, bytes);
    if (code != 0) return code;
    return SendNetwork(context, bytes.data(), bytes.size(), address, port, settings);
}

int32_t SendNetwork(VRLContext& context, const uint8_t* bytes, size_t length, const QString& address, int32_t port,
                    const PortSettings& settings)
{
    static const char kTransferFailed[] = "打印数据传输失败！";
    TcpConnection connection;
    switch (connection.Open(address, port, settings.connectMs)) {
    case TcpConnection::Connect::BadAddress: return Result(context, kNetBadAddress, "IP地址格式不正确！");
    case TcpConnection::Connect::Failed: return Result(context, kNetConnectFailed, "无法连接目标打印机！");
    case TcpConnection::Connect::Connected: break;
    }
    // The header carries the length in 32 bits, so a longer job is refused before anything is
    // sent.
    if (length > UINT32_MAX) return Result(context, kNetHeaderFailed, kTransferFailed);
    // The header goes first, then the data; the reply is read only after both were sent
    // completely.
    const auto header = NetworkPrintHeader(kNetworkPrintCommand, static_cast<uint32_t>(length));
    if (!connection.SendAll(header.data(), header.size(), settings.sendMs))
        return Result(context, kNetHeaderFailed, kTransferFailed);
    if (!connection.SendAll(bytes, length, settings.sendMs)) return Result(context, kNetDataFailed, kTransferFailed);
    std::array<uint8_t, kNetworkReplySize> reply{};
    // The whole reply within the time-out: a printer trickling it byte by byte cannot stretch it.
    if (connection.ReceiveWithin(reply.data(), reply.size(), settings.receiveMs) != reply.size())
        return Result(context, kNetNoReply, "获取打印结果异常！");
    // The printer's own code and message become the result, whether they report success or
    // failure.
    const NetworkPrintReply parsed = ParseNetworkPrintReply(reply);
    return context.SetResult(parsed.code, parsed.message);
}

int32_t PrintToUsb(VRLContext& context, bool useDefaults, std::string_view records, int32_t copies,
                   const QString& devicePath, const PortSettings& settings)
{
    std::vector<uint8_t> bytes;
    const int32_t code = context.EncodeJob(useDefaults, copies, records, bytes);
    if (code != 0) return code;
    return SendUsbPort(context, bytes, devicePath, settings);
}

int32_t SendUsbPort(VRLContext& context, const std::vector<uint8_t>& bytes, const QString& devicePath,
                    const PortSettings& settings)
{
    return WritePort(context, bytes, devicePath, settings.sendMs, kUsbOpenFailed, "打印失败：无法打开USB端口！",
                     kUsbWriteFailed, "打印失败：写入数据到USB端口失败！");
}

}  // namespace morvak
