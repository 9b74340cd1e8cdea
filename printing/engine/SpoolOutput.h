#pragma once
// The print context's jobs sent through the spooler as raw bytes in the printer's language.

#include <QString>
#include <cstdint>
#include <string_view>

namespace morvak {

class VRLContext;

// Each message ends with libcups' text of the error.
constexpr int32_t kSpoolNoPrinter = -100;      // "打印失败：找不到打印机[<name>]！"
constexpr int32_t kSpoolCreateFailed = -101;   // "打印失败：无法创建打印任务！"
constexpr int32_t kSpoolStartFailed = -102;    // "打印失败：无法启动打印！"
constexpr int32_t kSpoolWriteFailed = -103;    // "打印失败：写入打印数据失败！"
constexpr int32_t kSpoolFinishFailed = -104;   // "打印失败：无法完成打印任务！"

// Encodes the job and spools it as one raw job titled "QDK Printing" on the queue.
int32_t PrintToPrinterRaw(VRLContext& context, bool useDefaults, std::string_view records, int32_t copies,
                          const QString& printer);

}  // namespace morvak
