/*
 * Reads a CPCL stream into a Printout. Read splits the stream into CR LF lines, expects the "!"
 * session header first, and then dispatches each command line until PRINT; QR and PDF-417 commands
 * also consume their data lines up to their end word. Drawing commands do not paint at once: each
 * becomes a Mark holding its ink box and a painting closure, because the label's width (PW) and
 * height (header) are only settled at the end. Finish then creates the label, paints the marks in
 * stream order and reports every mark whose ink leaves it. The dialect only widens which font
 * sizes have a known cell.
 */
#include "tests/printing/readers/CpclReader.h"

#include <zint.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace printout {

namespace cpclreader {

// The stream's CR LF lines; a last line without its CR LF is kept and reported.
std::vector<std::string_view> Lines(std::string_view stream, Printout& out)
{
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < stream.size()) {
        const size_t end = stream.find("\r\n", at);
        // A last line without CR LF is still read; a stream ending in CR LF yields no empty last
        // line.
        if (end == std::string_view::npos) {
            out.Problem("last line not ended by CR LF: \"" + std::string(stream.substr(at, 40)) + "\"");
            lines.push_back(stream.substr(at));
            break;
        }
        lines.push_back(stream.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// A line as space-separated words, taken one at a time; the rest of the line is field data.
class Words {
public:
    explicit Words(std::string_view line) : line_(line) {}

    // Leading spaces are skipped, and at the end of the line the word is empty, which Integer
    // rejects, so a missing number is caught.
    std::string_view Next()
    {
        while (at_ < line_.size() && line_[at_] == ' ') ++at_;
        const size_t start = at_;
        while (at_ < line_.size() && line_[at_] != ' ') ++at_;
        return line_.substr(start, at_ - start);
    }
    // The data after the single space that ends the last word taken.
    std::string_view Rest() const { return at_ < line_.size() ? line_.substr(at_ + 1) : std::string_view(); }
    // Looks ahead without moving at_; only spaces may remain for this to be true.
    bool AtEnd()
    {
        size_t i = at_;
        while (i < line_.size() && line_[i] == ' ') ++i;
        return i == line_.size();
    }

private:
    std::string_view line_;
    size_t at_ = 0;
};

std::optional<int> Integer(std::string_view word)
{
    // At most nine characters, sign included, keep n within int, so the largest accepted value is
    // 999999999. A plus sign is not accepted.
    if (word.empty() || word.size() > 9) return std::nullopt;
    size_t i = word[0] == '-' ? 1 : 0;
    if (i == word.size()) return std::nullopt;
    int n = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return std::nullopt;
        n = n * 10 + (word[i] - '0');
    }
    return word[0] == '-' ? -n : n;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Wide-to-narrow ratio of a ratio code, in tenths; nothing for a code the manual does not list.
std::optional<int> RatioTenths(int code)
{
    // Codes 0 to 4 give 15, 20, 25, 30 and 35 tenths (1.5 to 3.5). Codes 20 to 30 are already
    // tenths, so 25 means 2.5.
    if (code >= 0 && code <= 4) return 15 + 5 * code;
    if (code >= 20 && code <= 30) return code;
    return std::nullopt;
}

// Ties a bar code type word to the name recorded, the zint symbology, whether wide bars are sized
// from the ratio, and whether a check character is requested.
struct LinearType {
    std::string_view word;
    const char* symbology;
    int zint;
    bool twoWidths;
    bool checkCharacter;  // the printer adds the symbology's check character
};

// Looked up by exact word in Linear; "39" and "39C" differ only in the check character.
constexpr LinearType kLinearTypes[] = {
    {"UPCA", "UPC A", BARCODE_UPCA, false, false},        {"UPCE", "UPC E", BARCODE_UPCE, false, false},
    {"EAN13", "EAN 13", BARCODE_EANX, false, false},      {"EAN8", "EAN 8", BARCODE_EANX, false, false},
    {"39", "Code 39", BARCODE_CODE39, true, false},       {"39C", "Code 39", BARCODE_CODE39, true, true},
    {"93", "Code 93", BARCODE_CODE93, false, false},      {"128", "Code 128", BARCODE_CODE128, false, false},
    {"CODABAR", "Codabar", BARCODE_CODABAR, true, false},
};

// A resident font's character cell at magnification 1.
struct FontCell {
    int width = 0, height = 0, doubleByteWidth = 0;
};

// Something the printer draws: its black dots' box on the label and how to paint it.
struct Mark {
    // what labels problems, ink is checked against the label in Finish, and paint runs only there.
    std::string what;
    Rect ink;
    std::function<void(Printout&)> paint;
};

class Reader {
public:
    explicit Reader(CpclDialect dialect) : dialect_(dialect) {}

    // The loop's index is handed to QrCode and Pdf417, which return the last line they consumed,
    // so ++i continues after their block.
    Printout Read(std::string_view stream)
    {
        const std::vector<std::string_view> lines = Lines(stream, out_);
        for (size_t i = 0; i < lines.size(); ++i) {
            // After PRINT only empty lines pass without a problem.
            if (printed_) {
                if (!lines[i].empty()) out_.Problem("line after PRINT not read: \"" + std::string(lines[i]) + "\"");
                continue;
            }
            // Until the header is seen, each line goes to Session, which reports every line that
            // does not start with "!".
            if (!session_) {
                Session(lines[i]);
                continue;
            }
            Words words(lines[i]);
            const std::string_view command = words.Next();
            if (command == "B" || command == "BARCODE") {
                const std::string_view type = words.Next();
                if (type == "QR")
                    i = QrCode(words, lines, i);
                else if (type == "PDF-417")
                    i = Pdf417(words, lines, i);
                else
                    Linear(type, words, lines[i]);
                continue;
            }
            Command(command, words, lines[i]);
        }
        Finish();
        return std::move(out_);
    }

private:
    void Session(std::string_view line)
    {
        Words words(line);
        if (words.Next() != "!") {
            out_.Problem("line before the session header: \"" + std::string(line) + "\"");
            return;
        }
        // The header words are offset, x and y resolutions, label height and quantity; the
        // resolutions and quantity are only checked.
        const auto offset = Integer(words.Next());
        const auto xdpi = Integer(words.Next());
        const auto ydpi = Integer(words.Next());
        const auto height = Integer(words.Next());
        const auto qty = Integer(words.Next());
        if (!offset || !xdpi || !ydpi || !height || !qty || !words.AtEnd()) {
            out_.Problem("malformed session header \"" + std::string(line) + "\"");
        } else {
            if (*offset < 0) out_.Problem("negative label offset " + std::to_string(*offset));
            if (*height < 1) out_.Problem("label height " + std::to_string(*height));
            if (*qty < 1 || *qty > 1024) out_.Problem("quantity " + std::to_string(*qty) + " out of 1 to 1024");
            offset_ = *offset;
            height_ = *height;
        }
        // session_ is set even for a malformed header, so later lines are read as commands and not
        // reported one by one as coming before the header.
        session_ = true;
    }

    void Command(std::string_view command, Words& words, std::string_view line)
    {
        if (command == "PW" || command == "PAGE-WIDTH") {
            const auto w = Integer(words.Next());
            if (!w || *w < 1 || !words.AtEnd())
                out_.Problem("bad page width \"" + std::string(line) + "\"");
            else
                width_ = *w;
        } else if (command == "EG" || command == "EXPANDED-GRAPHICS") {
            Graphic(words, line);
        } else if (command == "LINE" || command == "L") {
            Line(words, line);
        } else if (command == "BOX") {
            Box(words, line);
        } else if (command == "BT" || command == "BARCODE-TEXT") {
            BarcodeText(words, line);
        } else if (TextTurn(command)) {
            Text(*TextTurn(command), words, line);
        } else if (command == "SETMAG") {
            const auto w = Integer(words.Next()), h = Integer(words.Next());
            // Magnifications 0 to 16 are accepted, with 0 standing for 1; they scale later TEXT
            // only.
            if (!w || !h || *w < 0 || *h < 0 || *w > 16 || *h > 16 || !words.AtEnd())
                out_.Problem("bad magnification \"" + std::string(line) + "\"");
            else
                magnification_ = {std::max(*w, 1), std::max(*h, 1)};
        } else if (command == "SETBOLD") {
            const auto n = Integer(words.Next());
            // SETBOLD is checked but changes nothing drawn.
            if (!n || *n < 0 || *n > 5 || !words.AtEnd()) out_.Problem("bad SETBOLD \"" + std::string(line) + "\"");
        } else if (command == "UNDERLINE" || command == "UT" || command == "IT") {
            if (command != "UNDERLINE") out_.Problem("\"" + std::string(line) + "\" is in none of the manuals");
        } else if (command == "FORM" || command == "GAP-SENSE") {
        } else if (command == "PRINT") {
            // Once printed_ is set, Read reads no further commands.
            printed_ = true;
        } else {
            out_.Problem("unknown command \"" + std::string(line.substr(0, 60)) + "\"");
        }
    }

    // The numbers of a command, each a plain integer; nothing, with a problem, otherwise.
    std::optional<std::vector<int>> Numbers(Words& words, size_t count, std::string_view line)
    {
        std::vector<int> numbers;
        for (size_t i = 0; i < count; ++i) {
            const auto n = Integer(words.Next());
            // Integer rejects the empty word that Next returns at the line's end, so too few
            // numbers also end here.
            if (!n) {
                out_.Problem("malformed \"" + std::string(line.substr(0, 60)) + "\"");
                return std::nullopt;
            }
            numbers.push_back(*n);
        }
        return numbers;
    }

    // A position given by the stream; reports a negative one. Returns it moved by the offset.
    Point At(int x, int y, std::string_view line)
    {
        // A negative position is reported but still returned, so the mark is kept and Finish may
        // also report it as off the label.
        if (x < 0 || y < 0)
            out_.Problem("negative position " + std::to_string(x) + "," + std::to_string(y) + " in \"" +
                         std::string(line.substr(0, 60)) + "\"");
        // The header's offset shifts x only.
        return {x + offset_, y};
    }

    void Graphic(Words& words, std::string_view line)
    {
        // EG words are bytes per row, rows, x and y, followed by the hex data.
        const auto n = Numbers(words, 4, line);
        if (!n) return;
        const int bytes = (*n)[0], rows = (*n)[1];
        const std::string_view hex = words.Rest();
        // The hex must be exactly two digits per byte: 2 bytes by 3 rows need 12 digits.
        if (bytes < 1 || rows < 1 || hex.size() != size_t(2) * bytes * rows) {
            out_.Problem("EG of " + std::to_string(bytes) + " × " + std::to_string(rows) + " bytes with " +
                         std::to_string(hex.size()) + " hex digits");
            return;
        }
        QImage picture(bytes * 8, rows, QImage::Format_Grayscale8);
        picture.fill(255);
        for (int r = 0; r < rows; ++r)
            for (int b = 0; b < bytes; ++b) {
                const size_t at = 2 * (size_t(r) * bytes + b);
                const int hi = HexDigit(hex[at]), lo = HexDigit(hex[at + 1]);
                if (hi < 0 || lo < 0) {
                    out_.Problem("EG data is not hexadecimal near digit " + std::to_string(at));
                    return;
                }
                // Unlike StampRows, a 1 bit is black here.
                const int byte = hi << 4 | lo;
                for (int bit = 0; bit < 8; ++bit)
                    if (byte & (0x80 >> bit)) picture.scanLine(r)[b * 8 + bit] = 0;
            }
        const Point at = At((*n)[2], (*n)[3], line);
        // AddStamp drops an all-white picture, so a blank EG adds no mark.
        AddStamp("EG at " + std::to_string((*n)[2]) + "," + std::to_string((*n)[3]), picture, at);
    }

    void Line(Words& words, std::string_view line)
    {
        // LINE words are x0, y0, x1, y1 and width.
        const auto n = Numbers(words, 5, line);
        if (!n || !words.AtEnd()) return Malformed(n.has_value(), line);
        const Point a = At((*n)[0], (*n)[1], line), b = At((*n)[2], (*n)[3], line);
        const int w = (*n)[4];
        if (w < 1) return out_.Problem("line width " + std::to_string(w));
        const std::string what = "LINE " + std::to_string((*n)[0]) + "," + std::to_string((*n)[1]);
        // A horizontal line runs from the smaller x up to, but not including, the larger, and is w
        // dots thick downwards; a vertical one is w dots thick rightwards.
        if (a.y == b.y) return AddFill(what, {std::min(a.x, b.x), a.y, std::max(a.x, b.x), a.y + w});
        if (a.x == b.x) return AddFill(what, {a.x, std::min(a.y, b.y), a.x + w, std::max(a.y, b.y)});
        // Slanted: each step along the longer axis carries a run of w dots down or right.
        QImage picture(std::abs(b.x - a.x) + w + 1, std::abs(b.y - a.y) + w + 1, QImage::Format_Grayscale8);
        picture.fill(255);
        // Points are taken relative to the top-left corner, so either end may come first.
        const Point corner{std::min(a.x, b.x), std::min(a.y, b.y)};
        const bool level = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
        const int steps = level ? std::abs(b.x - a.x) : std::abs(b.y - a.y);
        // Steps run from 0 to steps − 1, so the far end point gets no dot. From (0,0) to (4,2)
        // with w 1, steps is 4 and t is 0, 0.25, 0.5 and 0.75, giving dots (0,0), (1,1), (2,1) and
        // (3,2), since lround takes 0.5 up to 1.
        for (int s = 0; s < steps; ++s) {
            const double t = double(s) / steps;
            const int px = int(std::lround(a.x + t * (b.x - a.x))) - corner.x;
            const int py = int(std::lround(a.y + t * (b.y - a.y))) - corner.y;
            for (int k = 0; k < w; ++k) picture.scanLine(level ? py + k : py)[level ? px : px + k] = 0;
        }
        AddStamp(what, picture, corner);
    }

    void Box(Words& words, std::string_view line)
    {
        // BOX words are x0, y0, x1, y1 and width.
        const auto n = Numbers(words, 5, line);
        if (!n || !words.AtEnd()) return Malformed(n.has_value(), line);
        const Point a = At((*n)[0], (*n)[1], line), b = At((*n)[2], (*n)[3], line);
        const int w = (*n)[4];
        // The far corner must lie strictly right of and below the near one.
        if (b.x <= a.x || b.y <= a.y || w < 1) return out_.Problem("box \"" + std::string(line) + "\" is empty");
        const Rect outer{a.x, a.y, b.x, b.y};
        const std::string what = "BOX " + std::to_string((*n)[0]) + "," + std::to_string((*n)[1]);
        // Each edge fill is clamped to the box, so a width past half the box fills it solid. The
        // ink box is the whole outer rectangle.
        marks_.push_back({what, outer, [outer, w](Printout& p) {
                              p.Fill({outer.left, outer.top, outer.right, std::min(outer.top + w, outer.bottom)});
                              p.Fill({outer.left, std::max(outer.bottom - w, outer.top), outer.right, outer.bottom});
                              p.Fill({outer.left, outer.top, std::min(outer.left + w, outer.right), outer.bottom});
                              p.Fill({std::max(outer.right - w, outer.left), outer.top, outer.right, outer.bottom});
                          }});
    }

    // Numbers has already reported its own failure, so only extra words after good numbers are
    // reported here.
    void Malformed(bool numbersRead, std::string_view line)
    {
        if (numbersRead) out_.Problem("malformed \"" + std::string(line.substr(0, 60)) + "\"");
    }

    void BarcodeText(Words& words, std::string_view line)
    {
        // A copy probes for OFF, so words is left unconsumed for the three numbers otherwise read.
        Words probe = words;
        if (probe.Next() == "OFF" && probe.AtEnd()) {
            barcodeText_.reset();
            return;
        }
        const auto n = Numbers(words, 3, line);
        if (!n || !words.AtEnd()) return Malformed(n.has_value(), line);
        // BT words are font, size and offset; the setting holds for later linear bar codes until
        // BT OFF.
        barcodeText_ = TextUnderBars{(*n)[0], (*n)[1], (*n)[2]};
    }

    std::optional<int> TextTurn(std::string_view command) const
    {
        if (command == "TEXT" || command == "T") return 0;
        if (command == "TEXT90" || command == "T90") return 90;
        if (command == "TEXT180" || command == "T180") return 180;
        if (command == "TEXT270" || command == "T270") return 270;
        return std::nullopt;
    }

    // Only these dialects give fonts 24 and 55 their digit-coded sizes.
    bool DigitSizes() const
    {
        return dialect_ == CpclDialect::Hprt || dialect_ == CpclDialect::Sprt || dialect_ == CpclDialect::Id322;
    }

    // The cell of font at size times its own magnification; nothing for a font no manual gives.
    std::optional<FontCell> Cell(int font, int size) const
    {
        // Font 7 size 0 is 12 × 24 dots, and size 1 doubles both to 24 × 48.
        if (font == 7 && (size == 0 || size == 1)) return FontCell{12 << size, 24 << size, 24 << size};
        if (!DigitSizes() || (font != 24 && font != 55)) return std::nullopt;
        // For fonts 24 and 55, the tens digit of size is the width factor less one and the units
        // digit is the height factor less one. Size 23 with font 24 gives 36 × 96, with
        // double-byte characters 72 wide.
        const int across = size / 10 + 1, down = size % 10 + 1;
        // Sizes of 80 and up, or with a units digit of 8 or 9, would exceed eight times and give
        // nothing.
        if (size < 0 || across > 8 || down > 8) return std::nullopt;
        const FontCell cell = font == 24 ? FontCell{12, 24, 24} : FontCell{8, 16, 16};
        return FontCell{cell.width * across, cell.height * down, cell.doubleByteWidth * across};
    }

    // The width of data in cells: a byte from 0x81 on starts a double-byte character.
    static int TextWidth(std::string_view data, const FontCell& cell)
    {
        int width = 0;
        for (size_t i = 0; i < data.size(); ++i) {
            // A lead byte at the very end counts as one single cell. With font 24 size 0, "A"
            // followed by a two-byte character measures 12 + 24 = 36.
            if (static_cast<uint8_t>(data[i]) >= 0x81 && i + 1 < data.size()) {
                width += cell.doubleByteWidth;
                ++i;
            } else {
                width += cell.width;
            }
        }
        return width;
    }

    void Text(int turn, Words& words, std::string_view line)
    {
        // TEXT words are font, size, x and y, followed by the text.
        const auto n = Numbers(words, 4, line);
        if (!n) return;
        const std::string_view data = words.Rest();
        const auto cell = Cell((*n)[0], (*n)[1]);
        if (!cell) {
            out_.Problem("font " + std::to_string((*n)[0]) + " size " + std::to_string((*n)[1]) +
                         ": no cell size in the manuals (\"" + std::string(line.substr(0, 60)) + "\")");
            return;
        }
        const Point at = At((*n)[2], (*n)[3], line);
        // The text is counted as one solid box of its cell widths, scaled by SETMAG.
        const int w = TextWidth(data, *cell) * magnification_.x, h = cell->height * magnification_.y;
        Rect box;
        // The box grows from at in the reading direction. For 90 it extends upwards, with at as
        // its bottom-left corner. For 270, the default case since TextTurn gives only four turns,
        // it extends left of at and downwards.
        switch (turn) {
            case 0:
                box = {at.x, at.y, at.x + w, at.y + h};
                break;
            case 90:
                box = {at.x, at.y - w, at.x + h, at.y};
                break;
            case 180:
                box = {at.x - w, at.y - h, at.x, at.y};
                break;
            default:
                box = {at.x - h, at.y, at.x, at.y + w};
                break;
        }
        AddFill("text \"" + std::string(data.substr(0, 20)) + "\"", box);
    }

    void Linear(std::string_view type, Words& words, std::string_view line)
    {
        const LinearType* form = nullptr;
        for (const LinearType& t : kLinearTypes)
            if (t.word == type) form = &t;
        if (form == nullptr) return out_.Problem("bar code type \"" + std::string(type) + "\" not read");
        // The words are narrow width, ratio code, height, x and y; the rest of the line is the
        // data.
        const auto n = Numbers(words, 5, line);
        if (!n) return;
        const int narrow = (*n)[0], ratioCode = (*n)[1], height = (*n)[2];
        const std::string data(words.Rest());
        const auto tenths = RatioTenths(ratioCode);
        if (!tenths) return out_.Problem("ratio code " + std::to_string(ratioCode) + " not in the manual");
        if (narrow < 1 || height < 1)
            return out_.Problem("bar code of width " + std::to_string(narrow) + " and height " +
                                std::to_string(height));
        SymbolRequest request;
        request.zintSymbology = form->zint;
        request.data = data;
        request.module = narrow;
        request.height = height;
        if (form->checkCharacter) request.option2 = 1;  // zint's modulo 43 check character of Code 39
        if (form->twoWidths) {
            // For example, narrow 3 with ratio code 0 (15 tenths) gives 45 tenths, so the wide
            // bars become 4 dots and the rounding is reported.
            if (narrow * *tenths % 10 != 0)
                out_.Problem("wide bars of " + std::to_string(narrow) + " × " + std::to_string(*tenths) +
                             "/10 dots: the printer's rounding (\"" + std::string(line.substr(0, 60)) + "\")");
            request.wide = narrow * *tenths / 10;
        }
        PrintedSymbol symbol;
        symbol.command = std::string(line);
        symbol.symbology = form->symbology;
        symbol.data = data;
        symbol.module = narrow;
        symbol.wide = request.wide;
        symbol.height = height;
        // 25 tenths is shown as "2.5".
        symbol.options["ratio"] = std::to_string(*tenths / 10) + "." + std::to_string(*tenths % 10);
        if (form->checkCharacter) symbol.options["check"] = "modulo 43";
        const Point at = At((*n)[3], (*n)[4], line);
        const std::optional<Rect> bars = AddSymbol(request, at, symbol);
        // The interpretation line is added only for a drawn symbol while BT is on.
        if (bars && barcodeText_) InterpretationLine(*bars, data);
    }

    // The bar code's data in the BT font, offset dots below the bars, centred under them.
    void InterpretationLine(const Rect& bars, std::string_view data)
    {
        const auto cell = Cell(barcodeText_->font, barcodeText_->size);
        if (!cell) {
            out_.Problem("bar code text font " + std::to_string(barcodeText_->font) + " size " +
                         std::to_string(barcodeText_->size) + ": no cell size in the manuals");
            return;
        }
        const int w = TextWidth(data, *cell);
        // For example, bars from 100 to 300 and a text 120 dots wide give left 140. The cell is
        // not scaled by SETMAG here.
        const int left = (bars.left + bars.right - w) / 2, top = bars.bottom + barcodeText_->offset;
        AddFill("bar code text \"" + std::string(data) + "\"", {left, top, left + w, top + cell->height});
    }

    // "x y [M n] [U n]", then "level [mask] mode,data" lines up to ENDQR; returns the last line read.
    size_t QrCode(Words& words, const std::vector<std::string_view>& lines, size_t first)
    {
        // QR words are x and y, then M and U options in pairs; the model defaults to 2 and the
        // unit to 6.
        const auto n = Numbers(words, 2, lines[first]);
        int model = 2, unit = 6;
        bool good = n.has_value();
        // The loop stops at the first option it cannot read, but Block still consumes the data
        // lines.
        for (std::string_view key = words.Next(); good && !key.empty(); key = words.Next()) {
            const auto value = Integer(words.Next());
            if ((key != "M" && key != "U") || !value) {
                out_.Problem("QR option \"" + std::string(key) + "\" not read");
                good = false;
            } else {
                (key == "M" ? model : unit) = *value;
            }
        }
        const auto [data, last] = Block(lines, first, "ENDQR");
        // Returning when good is false also keeps *n from being read when the position is missing.
        if (!good) return last;
        if (model != 1 && model != 2) out_.Problem("QR model " + std::to_string(model));
        // Model 1 is reported, but the request carries no model, so the symbol is still requested.
        if (model == 1) out_.Problem("QR model 1 cannot be drawn here");
        if (unit < 1 || unit > 32) out_.Problem("QR unit " + std::to_string(unit) + " out of 1 to 32");
        // "M" / "MA," / "M0A,": level, an optional mask digit, the input mode, a comma.
        static const std::string kLevels = "LMQH";
        const size_t comma = data.find(',');
        const std::string head = data.substr(0, comma == std::string::npos ? 0 : comma);
        // For "MA,hello" the head is "MA": level M at index 1, and mode A. "H4M,..." has mask
        // digit 4 and manual mode. The mask digit is checked but not passed on.
        const size_t level = head.empty() ? std::string::npos : kLevels.find(head[0]);
        const char mode = head.empty() ? 0 : head.back();
        if (comma == std::string::npos || level == std::string::npos || (mode != 'A' && mode != 'M') ||
            head.size() > 3 || (head.size() == 3 && (head[1] < '0' || head[1] > '8'))) {
            out_.Problem("QR data does not start with its level and input mode: \"" + data.substr(0, 20) + "\"");
            return last;
        }
        // Manual mode is reported, yet the data after the comma is still drawn.
        if (mode == 'M') out_.Problem("QR manual input mode not read");
        SymbolRequest request;
        request.zintSymbology = BARCODE_QRCODE;
        request.data = data.substr(comma + 1);
        request.module = unit;
        request.height = unit;
        // Level index 0 to 3 (L, M, Q, H) becomes option1 1 to 4.
        request.option1 = int(level) + 1;
        PrintedSymbol symbol;
        symbol.command = std::string(lines[first]);
        symbol.symbology = "QR Code";
        symbol.data = request.data;
        symbol.module = unit;
        symbol.height = unit;
        symbol.options["level"] = std::string(1, head[0]);
        symbol.options["model"] = std::to_string(model);
        AddSymbol(request, At((*n)[0], (*n)[1], lines[first]), symbol);
        return last;
    }

    // "x y [XD n] [YD n] [C n] [S n]", then data lines up to ENDPDF; returns the last line read.
    size_t Pdf417(Words& words, const std::vector<std::string_view>& lines, size_t first)
    {
        const auto n = Numbers(words, 2, lines[first]);
        // PDF-417 defaults are XD 2, YD 6, 3 columns and security 1; options come in pairs, as for
        // QR.
        int xd = 2, yd = 6, columns = 3, security = 1;
        bool good = n.has_value();
        for (std::string_view key = words.Next(); good && !key.empty(); key = words.Next()) {
            const auto value = Integer(words.Next());
            int* target = key == "XD"   ? &xd
                          : key == "YD" ? &yd
                          : key == "C"  ? &columns
                          : key == "S"  ? &security
                                        : nullptr;
            if (target == nullptr || !value) {
                out_.Problem("PDF-417 option \"" + std::string(key) + "\" not read");
                good = false;
            } else {
                *target = *value;
            }
        }
        const auto [data, last] = Block(lines, first, "ENDPDF");
        if (!good) return last;
        // Out-of-range values are reported but still passed on in the request.
        if (xd < 1 || xd > 32 || yd < 1 || yd > 32) out_.Problem("PDF-417 XD/YD out of 1 to 32");
        if (columns < 1 || columns > 30) out_.Problem("PDF-417 columns " + std::to_string(columns) + " out of 1 to 30");
        if (security < 0 || security > 8)
            out_.Problem("PDF-417 security " + std::to_string(security) + " out of 0 to 8");
        SymbolRequest request;
        request.zintSymbology = BARCODE_PDF417;
        request.data = data;
        request.module = xd;
        request.height = yd;
        request.option1 = security;
        request.option2 = columns;
        PrintedSymbol symbol;
        symbol.command = std::string(lines[first]);
        symbol.symbology = "PDF 417";
        symbol.data = data;
        symbol.module = xd;
        symbol.height = yd;
        symbol.options["columns"] = std::to_string(columns);
        symbol.options["level"] = std::to_string(security);
        const std::optional<Rect> ink = AddSymbol(request, At((*n)[0], (*n)[1], lines[first]), symbol);
        // The symbol just pushed by AddSymbol gets its row count from the ink height: 60 dots at
        // YD 6 is 10 rows.
        if (ink) out_.symbols.back().options["rows"] = std::to_string(ink->Height() / yd);
        return last;
    }

    // The lines after first up to the end word, joined by CR LF, and the index of the end line.
    std::pair<std::string, size_t> Block(const std::vector<std::string_view>& lines, size_t first, std::string_view end)
    {
        std::string data;
        // Only an exact match ends the block, so an end line with trailing spaces is read as data.
        for (size_t i = first + 1; i < lines.size(); ++i) {
            if (lines[i] == end) return {data, i};
            if (i > first + 1) data += "\r\n";
            data += lines[i];
        }
        // Without the end word, everything to the stream's end is data, and the returned last
        // index makes Read finish.
        out_.Problem(std::string(end) + " missing");
        return {data, lines.size() - 1};
    }

    // Records the symbol and draws it with its top-left corner at `at`; its ink box on the label, or
    // nothing when it cannot be drawn.
    std::optional<Rect> AddSymbol(const SymbolRequest& request, Point at, PrintedSymbol symbol)
    {
        std::string error;
        const QImage picture = SymbolPicture(request, &error);
        // A symbol that cannot be drawn is still recorded, without ink, so it appears among
        // out_.symbols.
        if (picture.isNull()) {
            out_.Problem(symbol.symbology + " \"" + symbol.data + "\" not drawn: " + error);
            out_.symbols.push_back(std::move(symbol));
            return std::nullopt;
        }
        // InkBox's box is in picture coordinates; adding at places it on the label.
        const Rect box = InkBox(picture);
        symbol.ink = {box.left + at.x, box.top + at.y, box.right + at.x, box.bottom + at.y};
        // The closure captures picture and at by value, because it runs in Finish after this call
        // has returned.
        marks_.push_back({symbol.symbology + " \"" + symbol.data + "\"", symbol.ink,
                          [picture, at](Printout& p) { p.Stamp(picture, at.x, at.y); }});
        out_.symbols.push_back(std::move(symbol));
        return out_.symbols.back().ink;
    }

    void AddFill(const std::string& what, const Rect& box)
    {
        marks_.push_back({what, box, [box](Printout& p) { p.Fill(box); }});
    }

    void AddStamp(const std::string& what, const QImage& picture, Point at)
    {
        const Rect box = InkBox(picture);
        if (box.IsEmpty()) return;
        marks_.push_back({what,
                          {box.left + at.x, box.top + at.y, box.right + at.x, box.bottom + at.y},
                          [picture, at](Printout& p) { p.Stamp(picture, at.x, at.y); }});
    }

    void Finish()
    {
        if (!session_) out_.Problem("no session header (!)");
        if (!printed_) out_.Problem("no PRINT");
        if (!width_) out_.Problem("page width (PW) left to the printer");
        // Without PW the label is 1 dot wide, and a height below 1 becomes 1, so marks are
        // reported as off the label instead of being skipped.
        out_.Start(width_.value_or(1), std::max(height_, 1));
        for (const Mark& mark : marks_) {
            // Marks paint in stream order, so later ones cover earlier ones.
            mark.paint(out_);
            const Rect& r = mark.ink;
            if (r.left < 0 || r.top < 0 || r.right > out_.width || r.bottom > out_.height)
                out_.Problem(mark.what + ": dots " + std::to_string(r.left) + ".." + std::to_string(r.right) + " × " +
                             std::to_string(r.top) + ".." + std::to_string(r.bottom) + " off the " +
                             std::to_string(out_.width) + " × " + std::to_string(out_.height) + " label");
        }
    }

    // The BT font, its size, and the dots between the bars' bottom and the text.
    struct TextUnderBars {
        int font = 0, size = 0, offset = 0;
    };

    CpclDialect dialect_;
    Printout out_;
    bool session_ = false, printed_ = false;
    // offset_ shifts every x, and height_ is the label height from the header.
    int offset_ = 0, height_ = 0;
    // width_ stays empty until a PW command sets it.
    std::optional<int> width_;
    Point magnification_{1, 1};
    std::optional<TextUnderBars> barcodeText_;
    std::vector<Mark> marks_;
};

}  // namespace cpclreader

CpclDialect CpclDialectOf(std::string_view languageName)
{
    static const std::pair<std::string_view, CpclDialect> kNames[] = {
        {"CPCL-ZPRT", CpclDialect::Zprt},          {"CPCL-HM", CpclDialect::Hprt},
        {"CPCL-HM-A300S", CpclDialect::HprtA300S}, {"CPCL-SP-T11/L21", CpclDialect::Sprt},
        {"CPCL-ZICOX-CC3", CpclDialect::Zicox},    {"CPCL-IZM-ID332", CpclDialect::Id322},
    };
    // Names must match exactly; any other name, plain "CPCL" included, gives Plain.
    for (const auto& [name, dialect] : kNames)
        if (name == languageName) return dialect;
    return CpclDialect::Plain;
}

Printout ReadCpcl(std::string_view stream, CpclDialect dialect)
{
    // A fresh Reader is made for each call, so no state carries from one stream to the next.
    return cpclreader::Reader(dialect).Read(stream);
}

}  // namespace printout
