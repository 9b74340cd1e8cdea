/*
 * Reads a ZPL stream into the label it prints: ZplFormats walks the stream command by command,
 * keeps the settings that persist between formats and the graphics ~DG downloads, and collects
 * each ^FO … ^FS field of the current format. At ^XZ a format with fields is drawn in stream order
 * onto the label, bar codes through zint's modules (Code 128 through this reader's own values),
 * and ^PO, ^PM and ^LR are applied to the whole label last. Anything the stream leaves to the
 * printer's stored state, or that cannot be drawn, becomes a problem on the Printout instead of a
 * guess.
 */
#include "tests/printing/readers/ZplReader.h"

#include <zint.h>

#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include "tests/printing/readers/Code128Modules.h"

namespace printout {

namespace {

using Params = std::vector<std::string>;

// Always at least one part: an empty text gives one empty string, and "a,,b" gives "a", "" and
// "b", so a left-out parameter reads as empty.
Params Split(const std::string& text, char delimiter)
{
    Params parts{std::string()};
    for (const char c : text) {
        if (c == delimiter)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// A parameter past the end reads as empty, the same as one left out between delimiters.
std::string Param(const Params& params, size_t i)
{
    return i < params.size() ? params[i] : std::string();
}

// The whole text as a decimal integer (a sign allowed); nothing for anything else.
std::optional<long> Integer(const std::string& text)
{
    // Nine characters at most keep any accepted value, sign included, within int for the casts
    // that follow; trailing characters leave end short of the terminator and give nothing, so
    // "12a" is not 12.
    if (text.empty() || text.size() > 9) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return *end == '\0' ? std::optional<long>(value) : std::nullopt;
}

int Turn(char orientation)
{
    switch (orientation) {
        case 'R':
            return 90;
        case 'I':
            return 180;
        case 'B':
            return 270;
        default:
            return 0;
    }
}

// Where dot p of a w × h box lands when the box is turned clockwise by turn, relative to the
// turned box's upper-left corner.
Point TurnedWithin(int turn, int w, int h, Point p)
{
    // Example for 90: in a 4 × 2 box the upper-left dot (0, 0) goes to (1, 0), the upper-right
    // corner of the turned box, which is 2 wide.
    switch (turn) {
        case 90:
            return {h - 1 - p.y, p.x};
        case 180:
            return {w - 1 - p.x, h - 1 - p.y};
        case 270:
            return {p.y, w - 1 - p.x};
        default:
            return p;
    }
}

Rect Moved(const Rect& r, int dx, int dy)
{
    return Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// ^BY as it stands when a bar code command comes.
struct BarDefaults {
    // Empty until a ^BY sets it; module and height keep their earlier value when ^BY leaves them
    // empty, while an empty ratio sets 3.0.
    std::optional<int> module;
    std::optional<double> ratio;
    std::optional<int> height;
};

// One ^FO … ^FS.
struct Field {
    std::string text;  // the field's commands as they stand in the stream
    // Home plus the clamped ^FO numbers; left empty when ^FO's numbers are not numbers, and such a
    // field is dropped at ^FS.
    std::optional<Point> origin;
    bool reverse = false;
    // Set by ^FH; FieldData decodes the data with it.
    std::optional<char> hexIndicator;
    std::string command;  // "XG", "GB", "GE", "B3", …
    // The drawing command's parameters, split by the delimiter in force when it came.
    Params params;
    // The last ^FD's text as written, escapes not yet decoded.
    std::optional<std::string> data;
    // The ^BY defaults copied when the drawing command came, so a later ^BY does not change this
    // field.
    BarDefaults bar;
    // ^FW as it stood at ^FO, the fallback for an orientation left empty.
    std::optional<char> fieldOrientation;
};

// A 1-D bar code command: its parameter letters after the orientation (e check digit, h height, f
// interpretation line, g line above, k and l Codabar's start and stop, x one the reader ignores).
struct LinearCommand {
    // The two letters after the prefix, as FindLinear compares them.
    const char* command;
    const char* symbology;
    int zint;
    // Letter i names the command's parameter i; DrawLinear looks each value up by its letter, and
    // every entry starts with o, the orientation.
    const char* parameters;
    bool twoWidth;  // the ^BY ratio applies
    int digits;     // EAN and UPC: the data's fixed length, else 0
};

// For EAN 8, EAN 13 and UPC A, DrawLinear pads the data with leading zeros or keeps only its last
// digits until it has exactly digits characters.
constexpr LinearCommand kLinear[] = {
    {"B1", "Code 11", BARCODE_CODE11, "oehfg", true, 0},
    {"B2", "Interleaved 2 of 5", BARCODE_C25INTER, "ohfge", true, 0},
    {"B3", "Code 39", BARCODE_CODE39, "oehfg", true, 0},
    {"B8", "EAN 8", BARCODE_EANX, "ohfg", false, 7},
    {"B9", "UPC E", BARCODE_UPCE, "ohfge", false, 0},
    {"BA", "Code 93", BARCODE_CODE93, "ohfge", false, 0},
    {"BC", "Code 128", BARCODE_CODE128, "ohfgem", false, 0},
    {"BE", "EAN 13", BARCODE_EANX, "ohfg", false, 12},
    {"BJ", "Standard 2 of 5", BARCODE_C25STANDARD, "ohfg", true, 0},
    {"BK", "Codabar", BARCODE_CODABAR, "oehfgkl", true, 0},
    {"BM", "MSI", BARCODE_MSI_PLESSEY, "oehfgx", true, 0},
    {"BP", "Plessey", BARCODE_PLESSEY, "oehfg", true, 0},
    {"BU", "UPC A", BARCODE_UPCA, "ohfge", false, 11},
};

// A straight search of kLinear; nullptr marks a command that is not a 1-D bar code.
const LinearCommand* FindLinear(const std::string& command)
{
    for (const LinearCommand& linear : kLinear)
        if (command == linear.command) return &linear;
    return nullptr;
}

// Data matrix square sizes of ECC 200, in zint's numbering from 1.
constexpr int kSquareSizes[] = {10, 12, 14, 16, 18, 20, 22, 24, 26,  32,  36,  40,
                                44, 48, 52, 64, 72, 80, 88, 96, 104, 120, 132, 144};

// One pass over one stream: Run calls Step until the cursor passes the end, and Step hands each
// command to the handlers below; Run moves out_ away, so each object runs once.
class ZplFormats {
public:
    // Only a reference to the stream is kept, so the string must outlive the object, as it does
    // within ReadZpl's single expression.
    ZplFormats(const std::string& stream, int dpi) : s_(stream), dpi_(dpi) {}

    Printout Run()
    {
        while (at_ < s_.size()) Step();
        if (inFormat_) out_.Problem("the stream ends inside a format (no ^XZ)");
        if (!printed_) out_.Problem("no label printed");
        return std::move(out_);
    }

private:
    const std::string& s_;
    int dpi_;
    // The cursor: the index of the next byte Step reads.
    size_t at_ = 0;
    // The current prefixes and parameter delimiter, changed by CC, CT and CD; IsPrefix and Split
    // read them.
    char caret_ = '^', tilde_ = '~', delimiter_ = ',';
    bool inFormat_ = false;
    // Set by the first label printed; Run reports a stream that never sets it.
    bool printed_ = false;
    Printout out_;

    // Persistent settings: set by one format, kept for the next.
    std::optional<int> printWidth_, labelLength_, shift_, top_;
    std::optional<Point> home_;
    std::optional<bool> inverted_, mirrored_, reversed_;
    std::optional<char> fieldOrientation_;
    BarDefaults bar_;

    // Keyed by the full name from GraphicName, so "LOGO" and "R:LOGO.GRF" are one graphic; a later
    // download of the same name replaces it.
    std::map<std::string, std::pair<int, std::vector<uint8_t>>> graphics_;  // name → bytes per row, bytes
    // The field opened by ^FO and not yet closed by ^FS.
    std::optional<Field> field_;
    // Fields closed with an origin, drawn in this order at ^XZ.
    std::vector<Field> fields_;  // of the current format

    void Problem(const std::string& what, const std::string& where) { out_.Problem(what + ": " + where); }

    // After ^CC or ^CT the old prefix characters are ordinary bytes.
    bool IsPrefix(char c) const { return c == caret_ || c == tilde_; }

    // The stream's size when no prefix follows, so a command's parameters then run to the end.
    size_t NextPrefix(size_t from) const
    {
        while (from < s_.size() && !IsPrefix(s_[from])) ++from;
        return from;
    }

    // Consumes one command, or a single byte that starts none, and leaves at_ past it.
    void Step()
    {
        const char prefix = s_[at_];
        // A byte that is no prefix, or a prefix too near the end to have two name letters after
        // it, is taken as a lone byte.
        if (!IsPrefix(prefix) || at_ + 2 >= s_.size()) {
            // Line breaks and spaces between commands are allowed; any other stray byte is
            // reported only inside a format.
            if (inFormat_ && prefix != '\r' && prefix != '\n' && prefix != ' ')
                Problem("a byte outside any command", std::string(1, prefix));
            ++at_;
            return;
        }
        // Names compare case-sensitively, so ^xa is not ^XA.
        std::string name = s_.substr(at_ + 1, 2);
        const size_t begin = at_ + 3;
        // These take the single byte after the name as the new character, whichever prefix
        // introduced them: "^CC~" makes ~ the format prefix.
        if (name == "CC" || name == "CT" || name == "CD") {
            // With nothing after the name the prefix itself is taken.
            const char to = s_[begin < s_.size() ? begin : at_];
            (name == "CC" ? caret_ : name == "CT" ? tilde_ : delimiter_) = to;
            at_ = begin + 1;
            return;
        }
        // ^FD data runs to the next format prefix only, so a control prefix inside the data stays
        // data; other commands end at either prefix.
        size_t end = begin;
        if (prefix == caret_ && name == "FD")
            while (end < s_.size() && s_[end] != caret_) ++end;
        else
            end = NextPrefix(begin);
        // Line breaks inside parameters are dropped, so data and hex may be wrapped across lines.
        std::string params;
        for (size_t i = begin; i < end; ++i)
            if (s_[i] != '\r' && s_[i] != '\n') params += s_[i];
        // Prefix, name and cleaned parameters: the command as quoted in problems and kept in a
        // field's text.
        const std::string text = s_.substr(at_, 3) + params;
        // Added before the command runs, so ^FS and any setting inside the field also appear in
        // the field's text.
        if (field_ && prefix == caret_) field_->text += text;  // the field's own commands and the settings among them
        // An unknown command inside a format is reported and skipped whole; outside one only its
        // prefix byte is skipped, and the rest is then read as stray bytes, which are not reported
        // there.
        if (Command(prefix == caret_, name, params, text)) {
            at_ = end;
        } else if (inFormat_) {
            Problem("a command the guide does not list", text);
            at_ = end;
        } else {
            ++at_;  // outside a format: skipped byte by byte
        }
    }

    // False for a command this reader does not know.
    bool Command(bool format, const std::string& name, const std::string& params, const std::string& text)
    {
        // Control commands are handled whether or not a format is open.
        if (!format) return ControlCommand(name, params, text);
        if (name == "XA") return StartFormat(text);
        // Format commands outside a format are reported and skipped whole, not drawn.
        if (!inFormat_) {
            Problem("a format command outside ^XA … ^XZ", text);
            return true;
        }
        if (name == "XZ") return EndFormat(text);
        // Field commands are tried before settings; a name neither knows is unknown.
        if (FieldCommand(name, params, text)) return true;
        return SettingCommand(name, params, text);
    }

    bool ControlCommand(const std::string& name, const std::string& params, const std::string& text)
    {
        // ~TA, ~JS and ~SD are accepted and change nothing here.
        if (name == "DG") return DownloadGraphic(params, text);
        if (name == "TA" || name == "JS" || name == "SD") return true;
        (void)text;
        return false;
    }

    // Starts a new list of fields and drops any open one, but keeps persistent settings and
    // downloaded graphics.
    bool StartFormat(const std::string& text)
    {
        if (inFormat_) Problem("^XA inside a format", text);
        inFormat_ = true;
        fields_.clear();
        field_.reset();
        return true;
    }

    // An open field is reported and discarded, and a format without any closed field prints
    // nothing.
    bool EndFormat(const std::string& text)
    {
        if (field_) Problem("a field without ^FS", field_->text);
        field_.reset();
        inFormat_ = false;
        if (!fields_.empty()) Print(text);
        return true;
    }

    // A missing or out-of-range value is reported and the setting keeps what it had, possibly
    // still empty.
    void SetInt(std::optional<int>& setting, const std::string& value, long low, long high, const std::string& text)
    {
        const std::optional<long> v = Integer(value);
        if (!v || *v < low || *v > high) {
            Problem("a value outside " + std::to_string(low) + " to " + std::to_string(high), text);
            return;
        }
        setting = static_cast<int>(*v);
    }

    // The value must be exactly one of the two letters; anything else is reported and changes
    // nothing.
    void SetYesNo(std::optional<bool>& setting, const std::string& value, char yes, char no, const std::string& text)
    {
        if (value.size() == 1 && (value[0] == yes || value[0] == no))
            setting = value[0] == yes;
        else
            Problem("a value the guide does not list", text);
    }

    // Parameters are split by the current delimiter; every branch gives true, and only a name none
    // of them lists gives false.
    bool SettingCommand(const std::string& name, const std::string& params, const std::string& text)
    {
        const Params p = Split(params, delimiter_);
        if (name == "PW")
            SetInt(printWidth_, Param(p, 0), 2, 32000, text);
        else if (name == "LL")
            SetInt(labelLength_, Param(p, 0), 1, 32000, text);
        else if (name == "LS")
            SetInt(shift_, Param(p, 0), -9999, 9999, text);
        else if (name == "LT")
            SetInt(top_, Param(p, 0), -120, 120, text);
        else if (name == "PO")
            SetYesNo(inverted_, Param(p, 0), 'I', 'N', text);
        else if (name == "PM")
            SetYesNo(mirrored_, Param(p, 0), 'Y', 'N', text);
        else if (name == "LR")
            SetYesNo(reversed_, Param(p, 0), 'Y', 'N', text);
        else if (name == "LH") {
            // ^LH sets home only when both numbers are valid, so one bad coordinate leaves the old
            // home.
            std::optional<int> x, y;
            SetInt(x, Param(p, 0), 0, 32000, text);
            SetInt(y, Param(p, 1), 0, 32000, text);
            if (x && y) home_ = Point{*x, *y};
        } else if (name == "FW") {
            // ^FW takes exactly one letter; a second parameter makes the whole value unlisted.
            if (params.size() == 1 && std::string("NRIB").find(params[0]) != std::string::npos)
                fieldOrientation_ = params[0];
            else
                Problem("a value the guide does not list", text);
        } else if (name == "BY") {
            SetBarDefaults(p, text);
        } else if (name == "MM" || name == "MN" || name == "MT" || name == "JM" || name == "PR" || name == "JU" ||
                   name == "CI" || name == "PQ" || name == "RF" || name == "RL") {
            // media, speed, saved settings, code page, quantity, RFID: nothing on the label's face
        } else {
            return false;
        }
        return true;
    }

    void SetBarDefaults(const Params& p, const std::string& text)
    {
        // An empty module keeps the earlier one, as an empty height does below.
        if (!Param(p, 0).empty()) SetInt(bar_.module, Param(p, 0), 1, 10, text);
        const std::string ratio = Param(p, 1);
        // Unlike module and height, an empty ratio does not keep an earlier one but resets it to
        // 3.0.
        if (ratio.empty()) {
            bar_.ratio = 3.0;  // the guide's default
        } else {
            char* end = nullptr;
            const double r = std::strtod(ratio.c_str(), &end);
            const double tenths = r * 10;
            // The ratio must be a whole number of tenths within 2.0 to 3.0, allowing for floating
            // error: 2.5 passes, while 2.55 and 3.1 are reported and leave the earlier ratio.
            if (*end != '\0' || r < 2.0 - 1e-9 || r > 3.0 + 1e-9 || std::abs(tenths - std::round(tenths)) > 1e-6)
                Problem("a ratio outside 2.0 to 3.0 in steps of 0.1", text);
            else
                bar_.ratio = r;
        }
        if (!Param(p, 2).empty()) SetInt(bar_.height, Param(p, 2), 1, 32000, text);
    }

    // ^FO starts a field; the field's other commands add to it; ^FS ends it.
    bool FieldCommand(const std::string& name, const std::string& params, const std::string& text)
    {
        const Params p = Split(params, delimiter_);
        // ^FO while a field is open reports that field and replaces it; the new field takes ^FW as
        // it stands now.
        if (name == "FO") {
            if (field_) Problem("a field without ^FS", field_->text);
            field_ = Field{};
            field_->text = text;
            field_->fieldOrientation = fieldOrientation_;
            const std::optional<long> x = Integer(Param(p, 0)), y = Integer(Param(p, 1));
            // Without an origin the field stays open but is dropped at its ^FS.
            if (!x || !y) {
                Problem("a field origin that is no number", text);
                return true;
            }
            // Printers take a value outside 0 to 32000 as its nearest end.
            if (*x < 0 || *y < 0 || *x > 32000 || *y > 32000) Problem("a field origin outside 0 to 32000", text);
            // A home never set counts as (0, 0) after the report: with ^LH10,20, ^FO5,5 places the
            // field at (15, 25), and ^FO-5,40000 at (10, 32020).
            if (!home_) Problem("a field placed from a label home (^LH) the stream never set", text);
            const Point home = home_.value_or(Point{0, 0});
            field_->origin = Point{home.x + static_cast<int>(std::clamp(*x, 0L, 32000L)),
                                   home.y + static_cast<int>(std::clamp(*y, 0L, 32000L))};
            return true;
        }
        // Every command that belongs inside a field; any other goes on to SettingCommand.
        const bool part = name == "FS" || name == "FD" || name == "FH" || name == "FR" || name == "XG" ||
                          name == "GB" || name == "GE" || name == "B7" || name == "BQ" || name == "BX" ||
                          FindLinear(name) != nullptr;
        if (!part) return false;
        // A field command with no open field is reported and skipped.
        if (!field_) {
            Problem("a field command before ^FO", text);
            return true;
        }
        if (name == "FS") {
            // Only fields with an origin reach fields_.
            if (field_->origin) fields_.push_back(*field_);
            field_.reset();
        } else if (name == "FD") {
            // A second ^FD replaces the first.
            field_->data = params;
        } else if (name == "FH") {
            // ^FH with no character uses an underscore.
            field_->hexIndicator = params.empty() ? '_' : params[0];
        } else if (name == "FR") {
            field_->reverse = true;
        } else {
            // A second drawing command is reported and replaces the first, with its own parameters
            // and ^BY copy.
            if (!field_->command.empty()) Problem("two drawing commands in one field", field_->text);
            field_->command = name;
            field_->params = p;
            field_->bar = bar_;
        }
        return true;
    }

    // ~DG: the hex digits and the compression scheme, rows of w bytes, t bytes in all.
    bool DownloadGraphic(const std::string& params, const std::string& text)
    {
        const Params p = Split(params, delimiter_);
        const std::optional<long> total = Integer(Param(p, 1)), row = Integer(Param(p, 2));
        // The total must be a whole number of rows, and at least one data parameter must follow.
        if (p.size() < 4 || !total || !row || *row < 1 || *total < 0 || *total % *row != 0) {
            Problem("a download without its sizes", text.substr(0, 40));
            return true;
        }
        std::string data;
        // The data may itself hold the delimiter (a comma is a row code in it), so its parts are
        // joined back as they came.
        for (size_t i = 3; i < p.size(); ++i) data += (i > 3 ? std::string(1, delimiter_) : "") + p[i];
        std::vector<uint8_t> bytes;
        // Each byte is two hex digits, so row and total are counted in digits here.
        if (!ExpandHex(data, static_cast<size_t>(*row) * 2, static_cast<size_t>(*total) * 2, bytes))
            Problem("graphic data that does not fill " + std::to_string(*total) + " bytes", text.substr(0, 40));
        // Stored even when the data fell short, padded with zero bytes.
        graphics_[GraphicName(Param(p, 0))] = {static_cast<int>(*row), std::move(bytes)};
        return true;
    }

    static std::string GraphicName(std::string name)
    {
        // A missing device gets R: and a missing extension .GRF: "LOGO" becomes "R:LOGO.GRF",
        // while "E:LOGO.GRF" stays as it is.
        if (name.find(':') == std::string::npos) name = "R:" + name;
        if (name.find('.') == std::string::npos) name += ".GRF";
        return name;
    }

    // The hex digits of compressed data in rows of rowDigits; false when they do not come to total.
    static bool ExpandHex(const std::string& data, size_t rowDigits, size_t total, std::vector<uint8_t>& bytes)
    {
        std::string hex;
        size_t count = 0;
        // Where the row holding the next digit starts; at a row boundary that is the current size,
        // so a fill there covers a whole row.
        const auto rowStart = [&] { return hex.size() - hex.size() % rowDigits; };
        for (const char c : data) {
            // G to Y count 1 to 19 and g to z 20 to 400 in twenties; counts add up until a hex
            // digit, so "hJF" gives 44 Fs.
            if (c >= 'G' && c <= 'Y') {
                count += static_cast<size_t>(c - 'G' + 1);
            } else if (c >= 'g' && c <= 'z') {
                count += static_cast<size_t>(c - 'g' + 1) * 20;
            } else if (std::isxdigit(static_cast<unsigned char>(c)) != 0) {
                // Without a count a digit is written once; lower-case digits are upper-cased.
                hex.append(count == 0 ? 1 : count, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
                count = 0;
            } else if (c == ',' || c == '!') {
                // A comma fills the rest of the row with 0 and ! with F: with rows of 4 digits,
                // "1," gives "1000".
                hex.append(rowDigits - (hex.size() - rowStart()), c == ',' ? '0' : 'F');
            } else if (c == ':') {
                // A colon repeats the previous whole row, so it is only valid right at a row
                // boundary after at least one row.
                if (hex.size() < rowDigits || hex.size() % rowDigits != 0) return false;
                hex += hex.substr(hex.size() - rowDigits, rowDigits);
            } else if (c != ' ') {
                return false;
            }
            // Data running past the total fails at once.
            if (hex.size() > total) return false;
        }
        // A trailing odd digit is dropped, and the bytes are padded with zeros to the total, so
        // the caller gets total bytes either way.
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        bytes.resize(total / 2, 0);
        // True only for an exact fill; a count left pending at the end writes nothing.
        return hex.size() == total;
    }

    void Print(const std::string& text)
    {
        // A second label is reported and drawn all the same.
        if (printed_) Problem("a second label printed", text);
        printed_ = true;
        // Each setting the printer would otherwise take from its memory is reported; a missing
        // size still gives a 1 × 1 label.
        if (!printWidth_ || !labelLength_) Problem("a label size (^PW, ^LL) the stream never set", text);
        const struct {
            bool set;
            const char* what;
        } settings[] = {{shift_.has_value(), "^LS"},
                        {top_.has_value(), "^LT"},
                        {inverted_.has_value(), "^PO"},
                        {mirrored_.has_value(), "^PM"},
                        {reversed_.has_value(), "^LR"}};
        for (const auto& setting : settings)
            if (!setting.set) Problem(std::string("a label printed with the printer's own ") + setting.what, text);
        out_.Start(printWidth_.value_or(1), labelLength_.value_or(1));
        // Fields draw in stream order, each later one over the earlier.
        for (const Field& field : fields_) Draw(field);
        Finish();
    }

    // ^PO, ^PM and ^LR over the whole label.
    void Finish()
    {
        QImage& label = out_.label;
        if (inverted_.value_or(false)) {
            label = label.mirrored(true, true);
            for (PrintedSymbol& symbol : out_.symbols)
                symbol.ink = Rect{out_.width - symbol.ink.right, out_.height - symbol.ink.bottom,
                                  out_.width - symbol.ink.left, out_.height - symbol.ink.top};
        }
        // ^PM mirrors left to right after the turn, and ^LR inverts every pixel last.
        if (mirrored_.value_or(false)) label = label.mirrored(true, false);
        if (reversed_.value_or(false)) label.invertPixels();
    }

    // ^LS moves fields left and ^LT moves them down: with ^LS20 and ^LT5, a field at (100, 40)
    // lands at (80, 45).
    Point Place(Point p) const { return {p.x - shift_.value_or(0), p.y + top_.value_or(0)}; }

    void Draw(const Field& field)
    {
        // The origin is set here, since only fields with one are kept.
        const Point at = Place(*field.origin);
        // A field with data but no drawing command is font text, reported and not drawn; one with
        // neither draws nothing.
        if (field.command.empty()) {
            if (field.data) Problem("text in a font (the reader draws no fonts)", field.text);
            return;
        }
        if (field.command == "XG") return Recall(field, at);
        if (field.command == "GB") return DrawBox(field, at);
        if (field.command == "GE") return DrawEllipse(field, at);
        // Graphics and shapes need no data; every bar code stops here without it.
        std::optional<std::string> data = FieldData(field);
        if (!data) return;
        if (const LinearCommand* linear = FindLinear(field.command)) return DrawLinear(field, *linear, *data, at);
        if (field.command == "BQ") return DrawQr(field, *data, at);
        if (field.command == "BX") return DrawDataMatrix(field, *data, at);
        if (field.command == "B7") return DrawPdf417(field, *data, at);
    }

    // ^FD after ^FH's escapes; nothing (a problem) without ^FD.
    std::optional<std::string> FieldData(const Field& field)
    {
        if (!field.data) {
            Problem("a bar code without ^FD", field.text);
            return std::nullopt;
        }
        // Without ^FH the data is used as written.
        if (!field.hexIndicator) return field.data;
        std::string data;
        const std::string& raw = *field.data;
        for (size_t i = 0; i < raw.size(); ++i) {
            // The indicator followed by two hex digits becomes that byte: with _, "A_41B" reads
            // "AAB"; an indicator without two hex digits after it stays as it is.
            if (raw[i] == *field.hexIndicator && i + 2 < raw.size() &&
                std::isxdigit(static_cast<unsigned char>(raw[i + 1])) != 0 &&
                std::isxdigit(static_cast<unsigned char>(raw[i + 2])) != 0) {
                data += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                data += raw[i];
            }
        }
        return data;
    }

    // ^XG's first parameter names the graphic, the next two magnify it along x and y.
    void Recall(const Field& field, Point at)
    {
        const std::string name = GraphicName(Param(field.params, 0));
        const auto found = graphics_.find(name);
        if (found == graphics_.end()) {
            Problem("a graphic recalled but never downloaded", field.text);
            return;
        }
        // A magnification left out or outside 1 to 10 stays 1, the latter after a report.
        int mx = 1, my = 1;
        for (const auto& [index, value] : {std::pair{size_t{1}, &mx}, std::pair{size_t{2}, &my}}) {
            if (Param(field.params, index).empty()) continue;
            const std::optional<long> v = Integer(Param(field.params, index));
            if (!v || *v < 1 || *v > 10)
                Problem("a magnification outside 1 to 10", field.text);
            else
                *value = static_cast<int>(*v);
        }
        const auto& [row, bytes] = found->second;
        // Whole rows only; each 1 bit fills an mx × my block, and a 0 bit leaves the label as it
        // was.
        const int rows = static_cast<int>(bytes.size()) / row;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < row * 8; ++x) {
                if (((bytes[static_cast<size_t>(y * row + x / 8)] >> (7 - x % 8)) & 1) == 0) continue;
                out_.Fill(Rect{at.x + x * mx, at.y + y * my, at.x + (x + 1) * mx, at.y + (y + 1) * my}, field.reverse);
            }
    }

    // A number parameter: missing gives fallback; outside low to high a problem and nothing.
    std::optional<int> Number(const Field& field, size_t index, std::optional<int> fallback, long low, long high,
                              const char* what)
    {
        const std::string text = Param(field.params, index);
        if (text.empty()) {
            // An empty parameter with no fallback is left to the printer, reported and returned
            // empty so the caller draws nothing.
            if (!fallback) Problem(std::string(what) + " left to the printer", field.text);
            return fallback;
        }
        const std::optional<long> v = Integer(text);
        // A bad value gives nothing even when a fallback exists.
        if (!v || *v < low || *v > high) {
            Problem(std::string(what) + " outside " + std::to_string(low) + " to " + std::to_string(high), field.text);
            return std::nullopt;
        }
        return static_cast<int>(*v);
    }

    bool LineColourBlack(const Field& field, size_t index)
    {
        const std::string c = Param(field.params, index);
        // Black when left out or B; W and any unlisted value draw white, the latter reported.
        if (c.empty() || c == "B") return true;
        if (c != "W") Problem("a line colour the guide does not list", field.text);
        return false;
    }

    void Paint(const Field& field, const std::function<bool(int, int)>& inside, const Rect& box, bool black)
    {
        // Each dot of box is tested with inside in coordinates relative to the box's corner.
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                if (!inside(x - box.left, y - box.top)) continue;
                // ^FR passes the reverse flag to Dot for every dot inside; otherwise black sets
                // dots and white writes 255 straight into the label, only for dots on it.
                if (field.reverse)
                    out_.Dot(x, y, true);
                else if (black)
                    out_.Dot(x, y);
                else if (x >= 0 && y >= 0 && x < out_.width && y < out_.height)
                    out_.label.scanLine(y)[x] = 255;
            }
    }

    void DrawBox(const Field& field, Point at)
    {
        // Thickness defaults to 1, width and height to the thickness, so ^GB alone is a single
        // dot.
        const std::optional<int> t = Number(field, 2, 1, 1, 32000, "a border thickness");
        if (!t) return;
        std::optional<int> w = Number(field, 0, *t, 0, 32000, "a box width");
        std::optional<int> h = Number(field, 1, *t, 0, 32000, "a box height");
        const std::optional<int> rounding = Number(field, 4, 0, 0, 8, "a corner rounding");
        if (!w || !h || !rounding) return;
        // Width and height below the thickness are raised to it, so ^GB100,1,3 draws a solid bar
        // 100 wide and 3 high.
        w = std::max(*w, *t), h = std::max(*h, *t);  // "accepted values: value of t to 32000"
        // Rounding 0 to 8 is eighths of half the shorter side: 100 × 40 with rounding 8 gives a
        // radius of 20, ends fully round.
        const double radius = *rounding / 8.0 * std::min(*w, *h) / 2.0;
        // Whether a point lies in the rectangle with corners of radius r, by its distance to the
        // nearest point of the rectangle shrunk by r; radius 0 gives the plain rectangle.
        const auto inRounded = [](double x, double y, double left, double top, double right, double bottom, double r) {
            if (x < left || y < top || x > right || y > bottom) return false;
            const double cx = std::clamp(x, left + r, right - r), cy = std::clamp(y, top + r, bottom - r);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        };
        const double bw = *w, bh = *h, th = *t;
        Paint(
            field,
            [&](int x, int y) {
                // Each dot is tested at its centre; it paints when inside the outer shape and
                // outside the inner one, inset by the thickness with a radius smaller by as much,
                // so when the thickness reaches half a side the inner shape is empty and the box
                // solid.
                const double px = x + 0.5, py = y + 0.5;
                return inRounded(px, py, 0, 0, bw, bh, radius) &&
                       !inRounded(px, py, th, th, bw - th, bh - th, std::max(0.0, radius - th));
            },
            Rect{at.x, at.y, at.x + *w, at.y + *h}, LineColourBlack(field, 3));
    }

    void DrawEllipse(const Field& field, Point at)
    {
        // All three are required here; the border must be at least 2 and the sizes at least 3.
        const std::optional<int> t = Number(field, 2, std::nullopt, 2, 4095, "an ellipse border");
        const std::optional<int> w = Number(field, 0, std::nullopt, 3, 4095, "an ellipse width");
        const std::optional<int> h = Number(field, 1, std::nullopt, 3, 4095, "an ellipse height");
        if (!t || !w || !h) return;
        // The inner half-axes are the outer ones less the border; when either falls to zero or
        // below, no inner ellipse is cut and the ellipse is solid.
        const double a = *w / 2.0, b = *h / 2.0, ia = a - *t, ib = b - *t;
        Paint(
            field,
            [&](int x, int y) {
                const double dx = x + 0.5 - a, dy = y + 0.5 - b;
                const bool outer = dx * dx / (a * a) + dy * dy / (b * b) <= 1.0;
                const bool inner = ia > 0 && ib > 0 && dx * dx / (ia * ia) + dy * dy / (ib * ib) < 1.0;
                return outer && !inner;
            },
            Rect{at.x, at.y, at.x + *w, at.y + *h}, LineColourBlack(field, 3));
    }

    std::optional<char> Orientation(const Field& field)
    {
        const std::string o = Param(field.params, 0);
        // Left out, the orientation follows ^FW as it stood at ^FO, or N with a report when ^FW
        // was never given.
        if (o.empty()) {
            if (!field.fieldOrientation) Problem("an orientation left to ^FW", field.text);
            return field.fieldOrientation.value_or('N');
        }
        if (o.size() != 1 || std::string("NRIB").find(o[0]) == std::string::npos) {
            Problem("an orientation the guide does not list", field.text);
            return std::nullopt;
        }
        return o[0];
    }

    // Where a field's symbol lies: the field (symbol plus the interpretation line's band before or
    // after it, down the unturned field) turned and placed with its upper-left corner at at.
    void PlaceSymbol(const Field& field, PrintedSymbol symbol, const QImage& picture, Point at, int band,
                     bool bandAbove)
    {
        // Example: a 100 × 50 picture with a 28-dot band below, turned 90: the field is 78 high,
        // the symbol's corners land at (77, 0) and (28, 99), so its ink covers x 28 to 78 and y 0
        // to 100, the band to its left.
        const int turn = symbol.rotation;
        const int w = picture.width(), h = picture.height() + band;
        const int top = bandAbove ? band : 0;
        // The symbol's corners within the turned field.
        const Point a = TurnedWithin(turn, w, h, {0, top});
        const Point b = TurnedWithin(turn, w, h, {w - 1, top + picture.height() - 1});
        const Rect within{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
        symbol.ink = Moved(within, at.x, at.y);
        // Only the symbol's picture is stamped, at its ink corner; the band holds no dots.
        out_.Stamp(Turned(picture, turn), symbol.ink.left, symbol.ink.top, field.reverse);
        // The symbol records the whole field's text, settings inside it included.
        symbol.command = field.text;
        out_.symbols.push_back(std::move(symbol));
    }

    std::optional<int> BarModule(const Field& field)
    {
        // The module comes only from ^BY; a field without one is reported and not drawn.
        if (!field.bar.module) Problem("a module width left to the printer's ^BY", field.text);
        return field.bar.module;
    }

    // The interpretation line's height of EAN and UPC: font A below the modulus for OCR-B.
    int EanLineHeight(int module) const
    {
        // Example: at 203 dpi a module of 2 gives 9 dots and a module of 3 gives 28; at 300 dpi
        // the step to 42 comes at module 5.
        const bool twelve = dpi_ >= 300;
        return module >= (twelve ? 5 : 3) ? (twelve ? 42 : 28) : 9;
    }

    void DrawLinear(const Field& field, const LinearCommand& linear, std::string data, Point at)
    {
        const std::optional<char> o = Orientation(field);
        const std::optional<int> module = BarModule(field);
        std::map<char, std::string> values;
        // Maps each parameter letter to its value; a letter the command lacks reads as empty, so
        // e, f, g, k and l fall back below.
        for (size_t i = 0; linear.parameters[i] != '\0'; ++i) values[linear.parameters[i]] = Param(field.params, i);
        const std::optional<int> height =
            Number(field, std::string(linear.parameters).find('h'), field.bar.height, 1, 32000, "a bar height");
        if (!o || !module || !height) return;
        SymbolRequest request;
        request.zintSymbology = linear.zint;
        request.module = *module;
        request.height = *height;
        PrintedSymbol symbol;
        symbol.symbology = linear.symbology;
        symbol.rotation = Turn(*o);
        symbol.module = *module;
        symbol.height = *height;
        if (linear.twoWidth) {
            if (!field.bar.ratio) Problem("a ratio left to the printer's ^BY", field.text);
            // The wide bar is the module times the ratio, 3.0 when ^BY never gave one; an exact
            // half is reported, then rounded away from zero: module 3 at ratio 2.5 gives 7.5 and a
            // wide bar of 8.
            const double wide = *module * field.bar.ratio.value_or(3.0);
            if (std::abs(wide - std::floor(wide) - 0.5) < 1e-6)
                Problem("a wide bar of " + std::to_string(wide) + " dots, its rounding left to the printer",
                        field.text);
            request.wide = static_cast<int>(std::lround(wide));
            symbol.wide = request.wide;
            symbol.options["ratio"] = std::to_string(field.bar.ratio.value_or(0));
        }
        // Only Y asks for a check digit; empty or anything else reads as no.
        const bool yes = values['e'] == "Y";
        if (linear.zint == BARCODE_CODE39 || linear.zint == BARCODE_C25INTER || linear.zint == BARCODE_CODE11)
            request.option2 = yes ? 1 : 0;  // Code 11: one check digit, else two
        if (linear.zint == BARCODE_CODABAR) {
            // Codabar's start and stop characters default to A and wrap the data.
            const std::string start = values['k'].empty() ? "A" : values['k'];
            const std::string stop = values['l'].empty() ? "A" : values['l'];
            data = start + data + stop;
        }
        if (linear.digits > 0) {
            // Longer data keeps its last digits and shorter data gets leading zeros: "123" for EAN
            // 8 becomes "0000123".
            data = data.size() > static_cast<size_t>(linear.digits)
                       ? data.substr(data.size() - static_cast<size_t>(linear.digits))
                       : std::string(static_cast<size_t>(linear.digits) - data.size(), '0') + data;
        }
        std::vector<std::string> modules;
        std::string error;
        // Code 128 goes through this reader's values from ^BC's own codes, and the recorded data
        // is rebuilt from those values.
        if (linear.zint == BARCODE_CODE128) {
            std::vector<int> values128;
            if (!Code128Values(data, values128, field.text)) return;
            modules = {Code128Modules(values128)};
            data = Code128Text(values128);
        } else {
            request.data = data;
            modules = SymbolModules(request, &error);
        }
        // No modules, or an empty first row, counts as no symbol.
        const QImage picture = modules.empty() || modules.front().empty()
                                   ? QImage()
                                   : ModulesPicture(modules, request.module, request.wide, request.height, &error);
        if (picture.isNull()) {
            Problem("no symbol (" + error + ")", field.text);
            return;
        }
        symbol.data = data;
        // The interpretation line defaults to yes, but only the fixed-length EAN 8, EAN 13 and UPC
        // A reserve a band for it, sized by EanLineHeight; g set to Y puts the band above the
        // bars.
        const bool line = values['f'].empty() || values['f'] == "Y";
        symbol.options["interpretation line"] = line ? "Y" : "N";
        const int band = line && linear.digits > 0 ? EanLineHeight(*module) : 0;
        PlaceSymbol(field, std::move(symbol), picture, at, band, values['g'] == "Y");
    }

    // ^BC field data, mode N: Table 6's start and invocation codes; subset B as ASCII, A and C as
    // digit pairs (a non-digit first character is ignored, a pair with a non-digit second one
    // dropped, as is an unpaired digit before a code change).
    bool Code128Values(const std::string& data, std::vector<int>& values, const std::string& text)
    {
        // Without a >9, >: or >; start code the symbol starts in subset B.
        char set = 'B';
        size_t i = 0;
        if (data.size() >= 2 && data[0] == '>' && (data[1] == '9' || data[1] == ':' || data[1] == ';')) {
            set = data[1] == '9' ? 'A' : data[1] == ':' ? 'B' : 'C';
            i = 2;
        }
        values.push_back(set == 'A' ? 103 : set == 'B' ? 104 : 105);
        std::string pending;  // a digit waiting for its pair
        while (i < data.size()) {
            const char c = data[i];
            // A > with a following character is an invocation code from the table; an unlisted one
            // fails the whole field, and a final lone > is read as data.
            if (c == '>' && i + 1 < data.size()) {
                static const std::map<char, int> kCodes = {{'<', 62},  {'0', 30},  {'=', 94}, {'1', 95},
                                                           {'2', 96},  {'3', 97},  {'4', 98}, {'5', 99},
                                                           {'6', 100}, {'7', 101}, {'8', 102}};
                const auto code = kCodes.find(data[i + 1]);
                if (code == kCodes.end()) {
                    Problem("an invocation code Table 6 does not list", text);
                    return false;
                }
                // A digit waiting for its pair is dropped at any code.
                pending.clear();
                values.push_back(code->second);
                // 99 always switches to C; 100 switches to B and 101 to A only from another set,
                // and otherwise they stay in the values without a change.
                if (code->second == 99) set = 'C';
                if (code->second == 100 && set != 'B') set = 'B';
                if (code->second == 101 && set != 'A') set = 'A';
                i += 2;
                continue;
            }
            // In B each character 32 to 126 is its value less 32, so "A" is 33; any other byte
            // fails the field.
            if (set == 'B') {
                if (c < 32 || c > 126) {
                    Problem("a character subset B does not have", text);
                    return false;
                }
                values.push_back(c - 32);
            } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
                if (pending.empty()) {
                    pending = c;
                } else {
                    values.push_back((pending[0] - '0') * 10 + (c - '0'));
                    pending.clear();
                }
            } else {
                pending.clear();
            }
            ++i;
        }
        return true;
    }

    // The data characters of Code 128 values (set changes and function codes left out).
    static std::string Code128Text(const std::vector<int>& values)
    {
        std::string text;
        // The start value fixes the first set, as in Code128Values.
        char set = values.front() == 103 ? 'A' : values.front() == 104 ? 'B' : 'C';
        for (size_t i = 1; i < values.size(); ++i) {
            const int v = values[i];
            // These values only change the set.
            if (v == 99 || (v == 100 && set != 'B') || (v == 101 && set != 'A')) {
                set = v == 99 ? 'C' : v == 100 ? 'B' : 'A';
            } else if (v >= 96) {
                continue;
            } else if (set == 'C') {
                text += static_cast<char>('0' + v / 10);
                text += static_cast<char>('0' + v % 10);
            } else if (set == 'B') {
                text += static_cast<char>(v + 32);
            } else {
                // In A, values below 64 are the same characters as in B and the rest are control
                // bytes 0 to 31.
                text += static_cast<char>(v < 64 ? v + 32 : v - 64);
            }
        }
        return text;
    }

    void DrawQr(const Field& field, const std::string& data, Point at)
    {
        const std::string o = Param(field.params, 0);
        // Any orientation other than N is reported, and the symbol is still drawn unturned.
        if (!o.empty() && o != "N") Problem("a QR orientation other than N", field.text);
        // The model defaults to 2 and the magnification must be given.
        const std::optional<int> model = Number(field, 1, 2, 1, 2, "a QR model");
        const std::optional<int> magnification =
            Number(field, 2, std::nullopt, 1, 10, "a QR magnification (the guide's default follows the dpi)");
        // ^BY's height moves the symbol down by that many dots; never set, it is reported and
        // counts as 0.
        if (!field.bar.height) Problem("the QR symbol's drop left to the printer's ^BY height", field.text);
        if (!model || !magnification) return;
        // Model 1 is reported but the same request is still drawn.
        if (*model != 2) Problem("QR model 1, which the reader cannot draw", field.text);
        // "^FD<level><input mode>,<data>": automatic input only.
        const std::string levels = "LMQH";
        // Data must start with a level letter, A and a comma: "MA,12345" encodes "12345" at level
        // M, which becomes option1 2.
        if (data.size() < 3 || levels.find(data[0]) == std::string::npos || data[1] != 'A' || data[2] != ',') {
            Problem("QR field data without its level and automatic input switches", field.text);
            return;
        }
        const std::string header = Param(field.params, 3);
        // A level given in ^BQ's fourth parameter is only compared with the data's; the data's
        // level is the one used.
        if (!header.empty() && header[0] != data[0])
            Problem("a QR level in ^BQ that differs from the one in ^FD", field.text);
        SymbolRequest request{BARCODE_QRCODE, data.substr(3), *magnification, 0, *magnification};
        request.option1 = static_cast<int>(levels.find(data[0])) + 1;
        PrintedSymbol symbol;
        symbol.symbology = "QR Code";
        symbol.data = request.data;
        symbol.module = symbol.height = *magnification;
        symbol.options["level"] = std::string(1, data[0]);
        Draw2D(field, request, std::move(symbol), {at.x, at.y + field.bar.height.value_or(0)}, 0);
    }

    void DrawDataMatrix(const Field& field, const std::string& data, Point at)
    {
        const std::optional<char> o = Orientation(field);
        // The module size must be given; quality, columns and rows default to 0.
        const std::optional<int> h = Number(field, 1, std::nullopt, 1, 32000, "a Data Matrix module size");
        const std::optional<int> quality = Number(field, 2, 0, 0, 200, "a Data Matrix quality");
        const std::optional<int> columns = Number(field, 3, 0, 0, 144, "Data Matrix columns");
        const std::optional<int> rows = Number(field, 4, 0, 0, 144, "Data Matrix rows");
        if (!o || !h || !quality || !columns || !rows) return;
        // Only quality 200 is drawn, so a quality left out, read as 0, is reported and draws
        // nothing.
        if (*quality != 200) {
            Problem("Data Matrix ECC " + std::to_string(*quality) + ", which the reader cannot draw", field.text);
            return;
        }
        const std::string escape = Param(field.params, 6).empty() ? "~" : Param(field.params, 6);
        // Any escape character in the data is reported, but the data is still encoded as written,
        // escapes undecoded.
        if (data.find(escape[0]) != std::string::npos) Problem("Data Matrix escape sequences", field.text);
        SymbolRequest request{BARCODE_DATAMATRIX, data, *h, 0, *h};
        // Square symbols only; with columns and rows both 0 the size is left to zint.
        request.option3 = DM_SQUARE;
        PrintedSymbol symbol;
        // A given size must be square and in kSquareSizes; its index from 1 is zint's size number,
        // so 20 × 20 gives option2 6.
        if (*columns != 0 || *rows != 0) {
            const int* size = std::find(std::begin(kSquareSizes), std::end(kSquareSizes), *columns);
            if (*columns != *rows) {
                Problem("a rectangular Data Matrix, which ZPL cannot make", field.text);
                return;
            }
            if (size == std::end(kSquareSizes)) {
                Problem("a Data Matrix size ECC 200 does not have", field.text);
                return;
            }
            request.option2 = static_cast<int>(size - std::begin(kSquareSizes)) + 1;
        }
        symbol.symbology = "Data Matrix";
        symbol.data = data;
        symbol.module = symbol.height = *h;
        Draw2D(field, request, std::move(symbol), at, Turn(*o));
    }

    void DrawPdf417(const Field& field, const std::string& data, Point at)
    {
        const std::optional<char> o = Orientation(field);
        const std::optional<int> module = BarModule(field);
        // h is in modules: h × the ^BY module is the row height in dots.
        const std::optional<int> rowModules = Number(field, 1, std::nullopt, 1, 32000, "a PDF417 row height");
        const std::optional<int> level = Number(field, 2, 0, 0, 8, "a PDF417 security level");
        // Columns must be given; the level and rows default to 0.
        const std::optional<int> columns =
            Number(field, 3, std::nullopt, 1, 30, "PDF417 columns (the guide's default keeps a 1:2 aspect)");
        const std::optional<int> rows = Number(field, 4, 0, 0, 90, "PDF417 rows");
        if (!o || !module || !rowModules || !level || !columns || !rows) return;
        // Example: h 3 with a ^BY module of 2 gives rows 6 dots high.
        const int rowHeight = *rowModules * *module;
        // One or two rows are reported but still passed on.
        if (*rows != 0 && *rows < 3) Problem("PDF417 rows below 3", field.text);
        const std::string truncate = Param(field.params, 5);
        // A truncate parameter of Y selects the compact form.
        SymbolRequest request{truncate == "Y" ? BARCODE_PDF417COMP : BARCODE_PDF417, data, *module, 0, rowHeight};
        request.option1 = *level;
        request.option2 = *columns;
        request.option3 = *rows;
        PrintedSymbol symbol;
        symbol.symbology = "PDF 417";
        symbol.data = data;
        symbol.module = *module;
        symbol.height = rowHeight;
        symbol.options["level"] = std::to_string(*level);
        symbol.options["columns"] = std::to_string(*columns);
        Draw2D(field, request, std::move(symbol), at, Turn(*o));
    }

    // The picture comes from the symbol's modules; the row count and, except for PDF 417 whose
    // columns came from its parameter, the first row's length are recorded, and no interpretation
    // band is placed.
    void Draw2D(const Field& field, const SymbolRequest& request, PrintedSymbol symbol, Point at, int turn)
    {
        std::string error;
        const std::vector<std::string> modules = SymbolModules(request, &error);
        const QImage picture =
            modules.empty() ? QImage() : ModulesPicture(modules, request.module, request.wide, request.height, &error);
        if (picture.isNull()) {
            Problem("no symbol (" + error + ")", field.text);
            return;
        }
        symbol.rotation = turn;
        symbol.options["rows"] = std::to_string(modules.size());
        if (symbol.symbology != "PDF 417") symbol.options["columns"] = std::to_string(modules.front().size());
        PlaceSymbol(field, std::move(symbol), picture, at, 0, false);
    }
};

}  // namespace

Printout ReadZpl(const std::string& stream, int dpi)
{
    // Each call reads the whole stream afresh; nothing persists between calls.
    return ZplFormats(stream, dpi).Run();
}

}  // namespace printout
