#pragma once
// The print context's jobs sent to a file, a parallel, serial or USB port, or a network printer.
// Each encodes the job with EncodeJob (its failure code is returned at once, the context already
// holding it) and sends the bytes; the result code and message are kept in the context. Every
// call opens and closes its own handle or socket. Device nodes are opened, never created; a port
// that stops taking data, a silent peer or a dead one ends the call at the settings' time-outs.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/PortSettings.h"

namespace morvak {

class VRLContext;

constexpr int32_t kFileWriteFailed = -62;      // "打印失败：无法写入文件！"
constexpr int32_t kPortOpenFailed = -72;       // "打印失败：无法打开LPT端口！"
constexpr int32_t kLptWriteFailed = -73;       // "打印失败：写入数据到LPT端口失败！"
constexpr int32_t kComBadBaudRate = -73;       // "打印失败：波特率无效！"
constexpr int32_t kComWriteFailed = -75;       // "打印失败：写入数据到LPT端口失败！"
constexpr int32_t kNetBadAddress = -84;        // "IP地址格式不正确！"
constexpr int32_t kNetConnectFailed = -85;     // "无法连接目标打印机！"
constexpr int32_t kNetHeaderFailed = -86;      // "打印数据传输失败！"
constexpr int32_t kNetDataFailed = -87;        // "打印数据传输失败！"
constexpr int32_t kNetNoReply = -88;           // "获取打印结果异常！"
constexpr int32_t kUsbOpenFailed = -92;        // "打印失败：无法打开USB端口！"
constexpr int32_t kUsbWriteFailed = -93;       // "打印失败：写入数据到USB端口失败！"

// The job is always encoded with useDefaults. A regular file (or a new one) is replaced only once
// the whole stream is written, so a write cut short keeps the file that was there; a device or a
// FIFO is written directly. A failure's message ends with the system's reason.
int32_t PrintToFile(VRLContext& context, std::string_view records, int32_t copies, const QString& path);

// device: "LPTn" or a device path.
int32_t PrintToLpt(VRLContext& context, bool useDefaults, std::string_view records, int32_t copies,
                   const QString& device, const PortSettings& settings = {});
// The sending half of PrintToLpt, for bytes encoded before.
int32_t SendLptPort(VRLContext& context, const std::vector<uint8_t>& bytes, const QString& device,
                    const PortSettings& settings = {});

// device: "COMn" or a device path; rate, byteSize, parity and stopBits as SerialLine.h takes them.
int32_t PrintToCom(VRLContext& context, bool useDefaults, std::string_view records, int32_t copies,
                   const QString& device, int32_t rate, uint8_t byteSize, uint8_t parity, uint8_t stopBits,
                   const PortSettings& settings = {});
// A device without line settings (not a tty) is written as it is, its rate untested.
int32_t SendComPort(VRLContext& context, const uint8_t* bytes, size_t length, const QString& device, int32_t rate,
                    uint8_t byteSize, uint8_t parity, uint8_t stopBits, const PortSettings& settings = {});

int32_t PrintToNetwork(VRLContext& context, bool useDefaults, std::string_view records, int32_t copies,
                       const QString& address, int32_t port, const PortSettings& settings = {});
// On a complete reply within receiveMs its code and text become the result; on none, a short one or
// one that took longer, kNetNoReply.
int32_t SendNetwork(VRLContext& context, const uint8_t* bytes, size_t length, const QString& address, int32_t port,
                    const PortSettings& settings = {});

// devicePath: a path from the USB device list.
int32_t PrintToUsb(VRLContext& context, bool useDefaults, std::string_view records, int32_t copies,
                   const QString& devicePath, const PortSettings& settings = {});
// The sending half of PrintToUsb, for bytes encoded before.
int32_t SendUsbPort(VRLContext& context, const std::vector<uint8_t>& bytes, const QString& devicePath,
                    const PortSettings& settings = {});

}  // namespace morvak
