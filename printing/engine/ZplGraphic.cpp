#include "printing/engine/ZplGraphic.h"

#include <algorithm>
#include <cstdint>

#include "foundation/TextConversion.h"

namespace morvak {

namespace {

void AppendRepeat(int64_t count, std::string& out)
{
    while (count >= 20) {
        const int64_t twenties = std::min<int64_t>(count / 20, 20);
        out += static_cast<char>('g' + twenties - 1);
        count -= twenties * 20;
    }
    if (count > 0) out += static_cast<char>('G' + count - 1);
}

void AppendPadded(int64_t value, int digits, std::string& out)
{
    const std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < digits) out.append(digits - text.size(), '0');
    out += text;
}

}  // namespace

void ZplHexCompress(std::string_view hex, std::string& out)
{
    size_t i = 0;
    while (i < hex.size()) {
        size_t end = i + 1;
        while (end < hex.size() && hex[end] == hex[i]) ++end;
        if (end - i > 1) AppendRepeat(static_cast<int64_t>(end - i), out);
        out += hex[i];
        i = end;
    }
}

bool ZplDownloadGraphic(const QImage& mono, std::string_view name, std::string& out)
{
    if (mono.format() != QImage::Format_Mono) return false;
    const int64_t stride = mono.bytesPerLine();
    const int64_t total = stride * mono.height();
    out += "~DGR:";
    out += name;
    out += ',';
    AppendPadded(total, 5, out);
    out += ',';
    AppendPadded(stride, 3, out);
    out += ',';
    std::string hex;
    std::string row;
    hex.reserve(static_cast<size_t>(total) * 2);
    for (int y = 0; y < mono.height(); ++y) {
        BytesToHex(mono.constScanLine(y), stride, row);
        hex += row;
    }
    ZplHexCompress(hex, out);
    return true;
}

}  // namespace morvak
