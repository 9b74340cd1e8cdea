#pragma once
// The print context's labels sent to the partner RFID library: the label bitmap, saved as a BMP
// in the temporary folder for the call, and the tag content of the records.

#include <QString>
#include <cstdint>
#include <string_view>

namespace morvak {

class VRLContext;
class NarvoAddinState;

constexpr int32_t kNarvoNotLoaded = -100;   // "NarvoRFID打印插件未装载！"
constexpr int32_t kNarvoNoName = -101;      // "获取图片编码器失败！" (no GUID for the file name)
constexpr int32_t kNarvoNotSaved = -103;    // "保存图片失败失败！"
constexpr int32_t kNarvoNoEntry = -1000;    // the library has no entry point

// The entry point: copies, printer, paper, chip class, up channel, BMP path, width, height, tag
// content, the tag's mime type and read-only flag; 0 for success.
using NarvoPrintFunction = int32_t (*)(int32_t, const char*, const char*, int32_t, int32_t, const char*, int32_t,
                                       int32_t, const char*, int32_t, int32_t);

// Renders the first record's label with defaults, writes it to "<temp>/<GUID>.bmp" (created
// exclusively, mode 0600, removed on every path) and calls the library's entry point. A result
// other than 0 becomes the code, with "调用NarvoRFID打印失败：<result>".
int32_t PrintToNarvo(VRLContext& context, std::string_view records, int32_t copies, const QString& printer,
                     const QString& paper, int32_t chipClass, int32_t upChannel, const NarvoAddinState& addin);

}  // namespace morvak
