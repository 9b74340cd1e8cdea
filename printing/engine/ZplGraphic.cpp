#include "printing/engine/ZplGraphic.h"

#include <algorithm>
#include <cstdint>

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

// The repeat compression of hex digits given one at a time, or of the hex of bytes given one at a
// time without making the hex: a run grows by two digits while the bytes repeat its digit.
class HexRuns {
public:
    explicit HexRuns(std::string& out) : out_(out) {}

    // The hex of byte, times times.
    void Add(uint8_t byte, int64_t times)
    {
        const char high = kDigits[byte >> 4], low = kDigits[byte & 0x0F];
        if (high == low) {
            Digit(high, 2 * times);
            return;
        }
        for (int64_t i = 0; i < times; ++i) {
            Digit(high);
            Digit(low);
        }
    }

    void Digit(char digit, int64_t times = 1)
    {
        if (count_ > 0 && digit == digit_) {
            count_ += times;
            return;
        }
        Finish();
        digit_ = digit;
        count_ = times;
    }

    void Finish()
    {
        if (count_ > 1) AppendRepeat(count_, out_);
        if (count_ > 0) out_ += digit_;
        count_ = 0;
    }

private:
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string& out_;
    char digit_ = 0;
    int64_t count_ = 0;
};

}  // namespace

void ZplHexCompress(std::string_view hex, std::string& out)
{
    HexRuns runs(out);
    for (const char digit : hex) runs.Digit(digit);
    runs.Finish();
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
    HexRuns runs(out);
    for (int y = 0; y < mono.height(); ++y) {
        const uchar* row = mono.constScanLine(y);
        for (int64_t i = 0; i < stride;) {
            int64_t same = 1;
            while (i + same < stride && row[i + same] == row[i]) ++same;
            runs.Add(row[i], same);
            i += same;
        }
    }
    runs.Finish();
    return true;
}

}  // namespace morvak
