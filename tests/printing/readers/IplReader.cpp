/*
 * Reads an IPL stream of STX … ETX control records into a Printout. Read cuts the stream into
 * records and Record routes each one: to GraphicByte while direct graphics is on, to ProgramRecord
 * while Program mode is on, and otherwise to Command. Command handles mode switches, SI
 * configuration and RS print records. Direct-graphics bytes build columns of dots into a list of
 * Graphic origins. Finish sets the label size from SI W and SI L, paints every dot and reports
 * settings left unset and modes left open.
 */
#include "tests/printing/readers/IplReader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace printout {

namespace iplreader {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr char kEsc = 0x1B;
constexpr char kEtb = 0x17;
constexpr char kCan = 0x18;
constexpr char kSi = 0x0F;
constexpr char kRs = 0x1E;

// These are the direct-graphics command bytes, all in the 0x20 to 0x3F range that GraphicByte
// treats as commands.
constexpr uint8_t kOrigin = 0x21, kEndOfLine = 0x22, kRepeat = 0x24, kBlackFirst = 0x25, kWhiteFirst = 0x26,
                  kRaw = 0x27, kEndOfBitmap = 0x28;

// Gives "0x" and two uppercase hex digits, such as 0x1B.
std::string Hex(uint8_t byte)
{
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 15];
}

// A decimal number filling text whole; nothing for anything else.
std::optional<long> Decimal(std::string_view text)
{
    // Allowing at most nine digits keeps the value under 10^9, which fits a 32-bit long. Signs and
    // spaces are rejected.
    if (text.empty() || text.size() > 9) return std::nullopt;
    long n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// One direct graphic: the dots of the columns loaded from one origin.
struct Graphic {
    // Columns load from this origin: x is the first column and y the bottom row, with cells going
    // upward from it.
    Point origin;
    // These are absolute label dots, painted and bounds-checked in Finish.
    std::vector<Point> dots;
};

class Reader {
public:
    Printout Read(std::string_view stream)
    {
        size_t at = 0;
        // Each byte outside a record is reported and skipped on its own.
        while (at < stream.size()) {
            if (stream[at] != kStx) {
                out_.Problem("byte " + Hex(static_cast<uint8_t>(stream[at])) + " outside a control record at " +
                             std::to_string(at));
                ++at;
                continue;
            }
            const size_t end = stream.find(kEtx, at + 1);
            // An unclosed record stops the reading and the rest of the stream is ignored.
            if (end == std::string_view::npos) {
                out_.Problem("control record at " + std::to_string(at) + " is not closed by ETX");
                break;
            }
            // The record ends at the first ETX. Graphic data split across records is carried over
            // by the state GraphicByte keeps.
            Record(stream.substr(at + 1, end - at - 1));
            at = end + 1;
        }
        Finish();
        return std::move(out_);
    }

private:
    void Record(std::string_view record)
    {
        // Graphics mode is checked first, so while it is on every record byte is graphic data, ESC
        // and R included.
        if (graphics_) {
            for (const char c : record) GraphicByte(static_cast<uint8_t>(c));
            return;
        }
        if (program_) {
            ProgramRecord(record);
            return;
        }
        Command(record);
    }

    void Command(std::string_view r)
    {
        // R returns before the Advanced-mode check below, so it is never reported as a record
        // before ESC C.
        if (r == "R") return;  // Program mode, exit: nothing to leave in print mode
        if (r == std::string_view("\x1B"
                                  "C",
                                  2)) {
            advanced_ = true;
        } else if (r == std::string_view("\x1B"
                                         "P",
                                         2)) {
            program_ = true;
        } else if (r.size() > 2 && r[0] == kEsc && r[1] == 'E' && Decimal(r.substr(2))) {
            if (std::find(formats_.begin(), formats_.end(), *Decimal(r.substr(2))) == formats_.end())
                out_.Problem("format " + std::string(r.substr(2)) + " accessed but never created");
        } else if (r.size() == 3 && r[0] == kEsc && r[1] == 'g') {
            // Only ESC g 0 turns graphics on; the records that follow then go to GraphicByte.
            if (r[2] == '0')
                graphics_ = true;
            else
                out_.Problem("direct graphics mode " + std::string(1, r[2]) + " is not 8-bit data");
        } else if (r.size() == 1 && r[0] == kCan) {
            // Clears the data entered for the current format.
        } else if (!r.empty() && r[0] == kSi) {
            Configuration(r.substr(1));
        } else if (!r.empty() && r[0] == kRs) {
            PrintRecord(r.substr(1));
        } else if (r.size() == 1 && static_cast<uint8_t>(r[0]) == kEndOfBitmap) {
            out_.Problem("end of bitmap (0x28) outside direct graphics");
        } else {
            out_.Problem("unknown record \"" + Printable(r) + "\"");
        }
        // Every record except ESC C counts here, the ones handled above included. Setting the flag
        // after the first report keeps the problem to once per stream.
        if (!advanced_ && !r.empty() &&
            r != std::string_view("\x1B"
                                  "C",
                                  2)) {
            out_.Problem("record \"" + Printable(r) + "\" before Advanced mode (ESC C)");
            advanced_ = true;  // once is enough
        }
    }

    // "Wn", "Ln" and the printer set-up settings.
    void Configuration(std::string_view setting)
    {
        if (setting.empty()) {
            out_.Problem("empty configuration command");
            return;
        }
        const std::string_view value = setting.substr(1);
        switch (setting[0]) {
            case 'W':
            case 'L': {
                const auto n = Decimal(value);
                if (!n || *n < 1 || *n > 8191) {
                    out_.Problem("label size \"" + std::string(setting) + "\" out of range");
                    return;
                }
                (setting[0] == 'W' ? width_ : length_) = static_cast<int>(*n);
                return;
            }
            // These settings are accepted and their values left unread.
            case 'F':
            case 'S':
            case 'd':
            case 'T':
            case 'c':
            case 't':
            case 'g':
                return;
            default:
                out_.Problem("unknown configuration command \"" + Printable(setting) + "\"");
        }
    }

    // "n" ETB: the quantity, then print.
    void PrintRecord(std::string_view r)
    {
        // For example, "1" ETB prints once, while "0" ETB is reported as out of range but still
        // counts as a print.
        if (r.empty() || r.back() != kEtb) {
            out_.Problem("quantity without the print command (ETB): \"" + Printable(r) + "\"");
            return;
        }
        const auto n = Decimal(r.substr(0, r.size() - 1));
        if (!n || *n < 1 || *n > 9999) out_.Problem("quantity \"" + Printable(r) + "\" out of 1 to 9999");
        ++prints_;
    }

    void ProgramRecord(std::string_view r)
    {
        // R alone leaves Program mode; any other record is a list of commands separated by
        // semicolons.
        if (r == "R") {
            program_ = false;
            return;
        }
        size_t start = 0;
        // The <= makes one last pass for the piece after the final ';'. So "F1;E2" gives F1 and
        // E2, and a trailing ';' gives an empty piece that ProgramCommand skips.
        while (start <= r.size()) {
            const size_t end = std::min(r.find(';', start), r.size());
            ProgramCommand(r.substr(start, end - start));
            start = end + 1;
        }
    }

    void ProgramCommand(std::string_view c)
    {
        if (c.empty()) return;
        // Each program command is one letter followed by a decimal number, so a letter with no
        // digits fails Decimal.
        const auto n = Decimal(c.substr(1));
        if (!n) {
            out_.Problem("unknown program-mode command \"" + Printable(c) + "\"");
            return;
        }
        switch (c[0]) {
            case 'E':  // Format, Erase
                // Removes every copy of the number, so F1 twice followed by E1 leaves no format 1.
                formats_.erase(std::remove(formats_.begin(), formats_.end(), *n), formats_.end());
                return;
            case 'F':  // Format, Create or Edit
                if (*n < 1 || *n > 99) out_.Problem("format number " + std::to_string(*n) + " out of 1 to 99");
                // The format number is stored even when out of range, after its problem is
                // reported.
                formats_.push_back(*n);
                return;
            case 'D':  // Field, Delete: a new format has no field to delete
                if (*n > 199) out_.Problem("field number " + std::to_string(*n) + " out of 0 to 199");
                return;
            default:
                out_.Problem("unknown program-mode command \"" + Printable(c) + "\"");
        }
    }

    // Direct graphics, one byte at a time: the bytes of a graphic may run over several records.
    void GraphicByte(uint8_t b)
    {
        // Bytes fall into four classes: below 0x20 control, 0x20 to 0x3F a command, 0x40 to 0x7F a
        // high-order byte carrying 6 bits, and 0x80 to 0xFF a low-order byte carrying 7 bits.
        if (b < 0x20) {
            out_.Problem("control byte " + Hex(b) + " inside direct graphics");
            return;
        }
        if (b < 0x40) {
            GraphicCommand(b);
            return;
        }
        if (b < 0x80) {
            // A second high-order byte replaces the first. The message puts the 0x40 bit back to
            // show the byte as it was received.
            if (high_) out_.Problem("high-order byte " + Hex(*high_ | 0x40) + " followed by another: ignored");
            high_ = b & 0x3F;
            return;
        }
        if (mode_ == Mode::Raw) {
            if (high_) out_.Problem("high-order byte inside raw bitmap data: ignored");
            high_.reset();
            // In raw data the low seven bits of each byte are cells, bit 0 first and so lowest on
            // the label. For example, 0xFF gives seven black cells.
            for (int k = 0; k < 7; ++k) column_.push_back(((b >> k) & 1) != 0);
            return;
        }
        // For example, 0x41 then 0x85 give 1 × 128 + 5 = 133, while 0x85 alone gives 5.
        const int value = (high_ ? *high_ * 128 : 0) + (b & 0x7F);
        high_.reset();
        GraphicNumber(value);
    }

    void GraphicNumber(int value)
    {
        switch (mode_) {
            // An origin takes two numbers, x then y; the graphic is only created once y arrives.
            case Mode::OriginX:
                pendingX_ = value;
                mode_ = Mode::OriginY;
                return;
            case Mode::OriginY:
                graphicList_.push_back({{pendingX_, value}, {}});
                // Columns then load rightward from x.
                columnX_ = pendingX_;
                mode_ = Mode::None;
                return;
            case Mode::Repeat:
                if (!lastColumn_) {
                    out_.Problem("repeat (0x24) without a column before it");
                } else {
                    // Repeat n paints the last ended column n more times at the next x positions;
                    // a count of 0 paints nothing.
                    for (int i = 0; i < value; ++i) PaintColumn(*lastColumn_);
                }
                mode_ = Mode::None;
                return;
            case Mode::Runs:
                // Each number is a run of cells of one colour. The colours alternate, starting
                // with black after 0x25 and white after 0x26.
                column_.insert(column_.end(), static_cast<size_t>(value), black_);
                black_ = !black_;
                return;
            case Mode::None:
            case Mode::Raw:
                out_.Problem("number " + std::to_string(value) + " without a command before it");
                return;
        }
    }

    void GraphicCommand(uint8_t b)
    {
        if (high_) {
            out_.Problem("high-order byte followed by command " + Hex(b) + ": ignored");
            high_.reset();
        }
        // A command cuts short an origin or repeat whose numbers have not all arrived. Its mode is
        // then replaced below.
        if (mode_ == Mode::OriginX || mode_ == Mode::OriginY || mode_ == Mode::Repeat)
            out_.Problem("command " + Hex(b) + " where a number was due");
        switch (b) {
            case kOrigin:
                EndColumnIfStarted();
                mode_ = Mode::OriginX;
                return;
            case kEndOfLine:
                // End of line ends the column even when nothing started one, which paints an empty
                // column that still advances x.
                EndColumn();
                return;
            case kRepeat:
                EndColumnIfStarted();
                mode_ = Mode::Repeat;
                return;
            case kBlackFirst:
            case kWhiteFirst:
                mode_ = Mode::Runs;
                black_ = b == kBlackFirst;
                started_ = true;
                return;
            case kRaw:
                mode_ = Mode::Raw;
                started_ = true;
                return;
            case kEndOfBitmap:
                EndColumnIfStarted();
                graphics_ = false;
                mode_ = Mode::None;
                return;
            default:
                out_.Problem("unknown direct-graphics command " + Hex(b));
        }
    }

    void EndColumnIfStarted()
    {
        // Origin, repeat and end of bitmap first close any column in progress, so its cells are
        // painted at the old origin.
        if (started_) EndColumn();
    }

    void EndColumn()
    {
        PaintColumn(column_);
        // The ended column is kept as a copy before column_ is cleared, so repeat can paint it
        // again.
        lastColumn_ = column_;
        column_.clear();
        started_ = false;
        mode_ = Mode::None;
    }

    // The column at the current x, cell k on row origin y - k; then one column right.
    void PaintColumn(const std::vector<bool>& cells)
    {
        // Columns painted before any origin go to a graphic at 0,0, whose bottom row 0 puts every
        // cell above the first at a negative row.
        if (graphicList_.empty()) graphicList_.push_back({{0, 0}, {}});  // the default origin 0,0
        Graphic& g = graphicList_.back();
        for (size_t k = 0; k < cells.size(); ++k)
            if (cells[k]) g.dots.push_back({columnX_, g.origin.y - static_cast<int>(k)});
        // Each painted column moves x one dot right, repeated columns included.
        ++columnX_;
    }

    void Finish()
    {
        if (graphics_) out_.Problem("direct graphics not ended by 0x28");
        if (program_) out_.Problem("Program mode not left by R");
        if (prints_ == 0) out_.Problem("no print command (RS n ETB)");
        if (!width_) out_.Problem("label width (SI W) left to the printer");
        if (!length_) out_.Problem("label length (SI L) left to the printer");
        // An unset size becomes 1 so Start gets a positive size; the problems above already record
        // it.
        out_.Start(width_.value_or(1), length_.value_or(1));
        for (const Graphic& g : graphicList_) {
            // The box starts inverted so the first dot sets all four edges, with right and bottom
            // exclusive.
            Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
            for (const Point& p : g.dots) {
                out_.Dot(p.x, p.y);
                box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x + 1),
                       std::max(box.bottom, p.y + 1)};
            }
            // A graphic with no dots has no box to check.
            if (g.dots.empty()) continue;
            if (box.left < 0 || box.top < 0 || box.right > out_.width || box.bottom > out_.height)
                out_.Problem("graphic at origin " + std::to_string(g.origin.x) + "," + std::to_string(g.origin.y) +
                             " has dots " + std::to_string(box.left) + ".." + std::to_string(box.right) + " × " +
                             std::to_string(box.top) + ".." + std::to_string(box.bottom) + " off the label");
        }
    }

    // Printable ASCII stays as it is and any other byte becomes <0x..>, for messages.
    static std::string Printable(std::string_view bytes)
    {
        std::string text;
        for (const char c : bytes) {
            const auto b = static_cast<uint8_t>(c);
            text += b >= 0x20 && b < 0x7F ? std::string(1, c) : "<" + Hex(b) + ">";
        }
        return text;
    }

    enum class Mode { None, OriginX, OriginY, Repeat, Runs, Raw };

    Printout out_;
    bool advanced_ = false, program_ = false, graphics_ = false;
    std::optional<int> width_, length_;
    std::vector<long> formats_;
    int prints_ = 0;

    // mode_ says what the next direct-graphics number means.
    Mode mode_ = Mode::None;
    // Holds the six bits of a high-order byte that is waiting for its low-order byte.
    std::optional<int> high_;
    int pendingX_ = 0;
    int columnX_ = 0;
    // started_ says a column begun by 0x25, 0x26 or 0x27 is in progress, and black_ is the colour
    // of the next run.
    bool black_ = true, started_ = false;
    std::vector<bool> column_;
    // Stays empty until a column has ended, and repeat needs it.
    std::optional<std::vector<bool>> lastColumn_;
    std::vector<Graphic> graphicList_;
};

}  // namespace iplreader

// Each stream gets a fresh Reader, so no state carries over between calls.
Printout ReadIpl(std::string_view stream)
{
    return iplreader::Reader().Read(stream);
}

}  // namespace printout
