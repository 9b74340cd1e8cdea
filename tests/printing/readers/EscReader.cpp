/*
 * Reads an ESC/POS raster stream into a Printout in two passes. Step walks the bytes command by
 * command, tracking the motion unit, the line spacing and the feeds pending since the last raster.
 * RasterCommand stores each GS v 0 image at the dot row those feeds reach. Run then sizes the
 * label from the widest raster and the end of the last one, and Draw paints every stored raster.
 */
#include "tests/printing/readers/EscReader.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace printout {

namespace {

class EscRaster {
public:
    EscRaster(const std::string& stream, int dpi) : s_(stream), dpi_(dpi) {}

    Printout Run()
    {
        // Reading stops at the stream's end or when Step reports that the label is over.
        while (at_ < s_.size() && Step()) {
        }
        int width = 0;
        // The width is in dots: 72 bytes at double width (scaleX 2) give 72 × 8 × 2 = 1152.
        for (const Raster& raster : rasters_) width = std::max(width, raster.bytes * 8 * raster.scaleX);
        out_.Start(width, length_);
        for (const Raster& raster : rasters_) Draw(raster);
        if (rasters_.empty()) out_.Problem("no raster printed");
        return std::move(out_);
    }

private:
    struct Raster {
        int top = 0;  // dot row of the label
        int bytes = 0, rows = 0, scaleX = 1, scaleY = 1;
        std::string data;
    };

    // This refers to the caller's stream, which must outlive the reader.
    const std::string& s_;
    int dpi_;
    size_t at_ = 0;
    int length_ = 0;              // the label's rows so far: to the end of its last raster
    int pending_ = 0;             // dot rows fed since then
    std::string unknownFeed_;     // a feed since then whose length the printer chooses
    std::optional<int> unitY_;    // the vertical motion unit, 1/unitY_ inch
    std::optional<int> spacing_;  // the line spacing in motion units
    std::vector<Raster> rasters_;
    Printout out_;

    uint8_t Byte(size_t i) const { return static_cast<uint8_t>(s_[i]); }
    bool Has(size_t count) const { return s_.size() - at_ >= count; }

    // Gives the position and up to count bytes from at_ in hexadecimal for problem messages, fewer
    // near the stream's end.
    std::string Here(size_t count) const
    {
        static const char* const kHex = "0123456789ABCDEF";
        std::string text;
        for (size_t i = at_; i < std::min(s_.size(), at_ + count); ++i) {
            if (!text.empty()) text += ' ';
            text += kHex[Byte(i) >> 4];
            text += kHex[Byte(i) & 15];
        }
        return "at byte " + std::to_string(at_) + ": " + text;
    }

    // False once the label has ended: at ESC @ after a raster (the next copy initializes anew).
    bool Step()
    {
        const uint8_t c = Byte(at_);
        // GS v 0 needs its full eight-byte header before the image's size is known.
        if (c == 0x1D && Has(8) && Byte(at_ + 1) == 0x76 && Byte(at_ + 2) == 0x30) return RasterCommand();
        if (c == 0x1D && Has(4) && Byte(at_ + 1) == 0x50) {
            // In GS P x y only y, the vertical unit, matters here. A y of 0 means the printer's
            // default, which this reader cannot know.
            unitY_ = Byte(at_ + 3) == 0 ? std::nullopt : std::optional<int>(Byte(at_ + 3));
            at_ += 4;
            return true;
        }
        if (c == 0x1B && Has(2) && (Byte(at_ + 1) == 0x40 || Byte(at_ + 1) == 0x32)) {
            // ESC @ before any raster only initializes. After a raster it starts the next copy, so
            // reading ends and the remaining bytes stay unread.
            if (Byte(at_ + 1) == 0x40 && !rasters_.empty()) return false;
            if (Byte(at_ + 1) == 0x40) unitY_.reset();
            // Both ESC @ and ESC 2 drop the spacing set by ESC 3; only ESC @ also drops the unit.
            spacing_.reset();
            at_ += 2;
            return true;
        }
        if (c == 0x1B && Has(3)) {
            const uint8_t command = Byte(at_ + 1), n = Byte(at_ + 2);
            if (command == 0x4A) return Feed(n, 1, "ESC J");
            if (command == 0x64) {
                // Without ESC 3 the line spacing is the printer's choice, which is passed on as
                // units 0.
                if (!spacing_) return Feed(n, 0, "ESC d");
                return Feed(n, *spacing_, "ESC d");
            }
            if (command == 0x33) {
                spacing_ = n;
                at_ += 3;
                return true;
            }
            if (command == 0x72) {
                if (n != 0 && n != 48) out_.Problem("a print colour the head does not have, " + Here(3));
                at_ += 3;
                return true;
            }
        }
        // Skips a single byte so reading resynchronizes on the next one.
        out_.Problem("a byte that starts no command, " + Here(8));
        ++at_;
        return true;
    }

    // n × units motion units of 1/unitY inch (units 0: a line spacing the printer chooses).
    bool Feed(int n, int units, const char* what)
    {
        // The message is taken before advancing so it shows the command's own bytes.
        const std::string here = std::string(what) + " " + Here(3);
        at_ += 3;
        if (n == 0) return true;
        if (!unitY_ || units == 0) {
            // The feed is remembered, not reported: it is only a problem if a raster follows,
            // since feeds after the last raster are the gap to the next label.
            unknownFeed_ = here;
            return true;
        }
        // Example at 200 dpi with a 1/100 inch unit, ESC J 15: 15 × 1 × 200 = 3000, and 3000 / 100
        // = 30 dots. A remainder is reported and then dropped.
        const long scaled = static_cast<long>(n) * units * dpi_;
        if (scaled % *unitY_ != 0) out_.Problem("a feed of no whole number of dots, " + here);
        pending_ += static_cast<int>(scaled / *unitY_);
        return true;
    }

    bool RasterCommand()
    {
        const uint8_t m = Byte(at_ + 3);
        const int bytes = Byte(at_ + 4) + 256 * Byte(at_ + 5), rows = Byte(at_ + 6) + 256 * Byte(at_ + 7);
        const size_t k = static_cast<size_t>(bytes) * static_cast<size_t>(rows);
        // The allowed modes are 0 to 3 and 48 to 51. A zero width or height is also rejected, and
        // only the eight header bytes are skipped.
        if ((m > 3 && (m < 48 || m > 51)) || k == 0) {
            out_.Problem("a raster mode or size the reference does not allow, " + Here(8));
            at_ += 8;
            return true;
        }
        // The subtraction cannot wrap, because Has(8) held before this call. An image that runs
        // past the stream ends the reading.
        if (s_.size() - at_ - 8 < k) {
            out_.Problem("a raster that runs past the stream, " + Here(8));
            at_ = s_.size();
            return false;
        }
        if (!unknownFeed_.empty())
            out_.Problem("a feed within the label by a length the printer chooses, " + unknownFeed_);
        Raster raster;
        // Feeds since the previous raster push this one down the label.
        raster.top = length_ + pending_;
        raster.bytes = bytes, raster.rows = rows;
        // m % 48 maps 48 to 51 onto 0 to 3. Bit 0 doubles the width and bit 1 the height, so 51 or
        // 3 doubles both.
        raster.scaleX = (m % 48) & 1 ? 2 : 1;
        raster.scaleY = (m % 48) & 2 ? 2 : 1;
        raster.data = s_.substr(at_ + 8, k);
        at_ += 8 + k;
        // The raster feeds the paper as far as it needs itself.
        length_ = raster.top + rows * raster.scaleY;
        // This raster's position has used up the pending feeds, so a feed left to the printer is
        // cleared too.
        pending_ = 0;
        unknownFeed_.clear();
        rasters_.push_back(std::move(raster));
        return true;
    }

    void Draw(const Raster& raster)
    {
        // Each 1 bit becomes a scaleX × scaleY block, and bit 7 of each byte is the leftmost dot.
        for (int row = 0; row < raster.rows; ++row)
            for (int x = 0; x < raster.bytes * 8; ++x) {
                const auto byte = static_cast<uint8_t>(raster.data[static_cast<size_t>(row * raster.bytes + x / 8)]);
                if (((byte >> (7 - x % 8)) & 1) == 0) continue;
                out_.Fill(Rect{x * raster.scaleX, raster.top + row * raster.scaleY, (x + 1) * raster.scaleX,
                               raster.top + (row + 1) * raster.scaleY});
            }
    }
};

}  // namespace

Printout ReadEsc(const std::string& stream, int dpi)
{
    return EscRaster(stream, dpi).Run();
}

}  // namespace printout
