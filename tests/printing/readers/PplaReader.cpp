#include "tests/printing/readers/PplaReader.h"

#include <zint.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "tests/printing/readers/InkPlacing.h"
#include "tests/printing/readers/PcxFile.h"
#include "tests/printing/readers/SymbolPlacing.h"

namespace printout {

// Named apart: the readers build in one batch.
namespace ppla_reading {

constexpr char kSoh = 0x01, kStx = 0x02, kCr = 0x0D, kLf = 0x0A;

struct Symbology {
    char letter;  // lower case: without, upper case: with the interpretation line
    const char* name;
    int zint;
    bool twoWidths;
    int option2 = 0;
};

constexpr Symbology kSymbologies[] = {
    {'a', "Code 39", BARCODE_CODE39, true},    {'b', "UPC A", BARCODE_UPCA, false},
    {'c', "UPC E", BARCODE_UPCE, false},       {'d', "Interleaved 2 of 5", BARCODE_C25INTER, true},
    {'e', "Code 128", BARCODE_CODE128, false}, {'f', "EAN 13", BARCODE_EANX, false},
    {'g', "EAN 8", BARCODE_EANX, false},       {'h', "Code 39", BARCODE_CODE39, true, 1},
    {'i', "Codabar", BARCODE_CODABAR, true},   {'j', "Interleaved 2 of 5", BARCODE_C25INTER, true, 1},
    {'k', "Plessey", BARCODE_PLESSEY, false},  {'o', "Code 93", BARCODE_CODE93, false},
    {'p', "Postnet", BARCODE_POSTNET, false},  {'t', "Telepen", BARCODE_TELEPEN, false},
};

const Symbology* FindSymbology(char letter)
{
    const char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter + 0x20) : letter;
    for (const Symbology& s : kSymbologies)
        if (s.letter == lower) return &s;
    return nullptr;
}

// 0–9 and A–O: 0 to 24.
std::optional<int> Digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'O') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<int> Number(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    int value = 0, sign = 1;
    size_t i = 0;
    if (text[0] == '-') sign = -1, i = 1;
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9' || value > 99999999) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return sign * value;
}

// The fields of a format record: a b c d eee ffff gggg data (b is "W1" and a letter for the
// extended bar codes).
struct Record {
    std::string text;
    char rotation = 0, type = 0;
    std::optional<int> c, d, eee, row, column;
    std::string data;
};

std::optional<Record> SplitRecord(const std::string& line)
{
    Record r;
    r.text = line;
    size_t at = 2;
    r.rotation = line[0];
    r.type = line[1];
    if (r.type == 'W') {
        if (line.size() < 4 || line[2] != '1') return std::nullopt;
        r.type = line[3] == 'd' ? 'Q' : line[3] == 'D' ? 'M' : '?';
        at = 4;
    }
    if (line.size() < at + 13) return std::nullopt;
    r.c = Digit(line[at]);
    r.d = Digit(line[at + 1]);
    r.eee = Number(std::string_view(line).substr(at + 2, 3));
    r.row = Number(std::string_view(line).substr(at + 5, 4));
    r.column = Number(std::string_view(line).substr(at + 9, 4));
    r.data = line.substr(at + 13);
    return r;
}

class Reader {
public:
    explicit Reader(int dpi) : dpi_(dpi) {}

    Printout Read(std::string_view stream)
    {
        stream_ = stream;
        while (at_ < stream_.size()) {
            const char c = stream_[at_];
            if (formatting_) {
                FormatLine(NextLine());
            } else if (c == kSoh) {
                Immediate();
            } else if (c == kStx) {
                ++at_;
                System();
            } else if (c == kCr || c == kLf) {
                ++at_;
            } else {
                out_.Problem("byte outside a command: " + NextLine());
            }
        }
        if (!printed_) out_.Problem("no E: the label format is never ended");
        Start();
        return std::move(out_);
    }

private:
    // The text up to the next CR (an LF after it, and LFs before it, skipped).
    std::string NextLine()
    {
        while (at_ < stream_.size() && stream_[at_] == kLf) ++at_;
        const size_t cr = stream_.find(kCr, at_);
        const size_t end = cr == std::string_view::npos ? stream_.size() : cr;
        std::string line(stream_.substr(at_, end - at_));
        at_ = end == stream_.size() ? end : end + 1;
        if (at_ < stream_.size() && stream_[at_] == kLf) ++at_;
        return line;
    }

    void Immediate()
    {
        const char command = at_ + 1 < stream_.size() ? stream_[at_ + 1] : '\0';
        at_ += 2;
        if (command == 'D')
            immediateOff_ = true;
        else
            out_.Problem(std::string("immediate command not read: SOH ") + command);
    }

    void System()
    {
        if (at_ < stream_.size() && stream_[at_] == 'I') return Image();
        const std::string line = NextLine();
        const auto starts = [&](const char* letters) { return line.rfind(letters, 0) == 0; };
        if (line == "m") return Units(254.0);
        if (line == "n") return Units(100.0);
        if (line == "L") {
            formatting_ = true;
            attribute_ = 0;
            return;
        }
        if (starts("KW")) return Size(line.substr(2), width_, line);
        if (starts("M")) return Size(line.substr(1), height_, line);
        if (starts("V")) {
            if (!Number(line.substr(1))) out_.Problem("malformed: STX " + line);
            return;
        }
        if (starts("q") || starts("x")) return;  // clear a module, delete a file: nothing prints
        out_.Problem("system command not read: STX " + line);
    }

    void Units(double perInch) { unitsPerInch_ = perInch; }

    void Size(const std::string& digits, std::optional<int>& into, const std::string& line)
    {
        const std::optional<int> n = Number(digits);
        if (!n || *n < 1 || digits.size() != 4) return out_.Problem("malformed: STX " + line);
        into = *n;
    }

    // <STX>I a [A] f name CR, then the picture.
    void Image()
    {
        // "I" module [A] format name CR: the picture starts right after the CR.
        const size_t cr = stream_.find(kCr, at_);
        const std::string line(stream_.substr(at_, cr == std::string_view::npos ? std::string_view::npos : cr - at_));
        at_ = cr == std::string_view::npos ? stream_.size() : cr + 1;
        size_t i = 2;
        const bool ascii = line.size() > 3 && line[2] == 'A';
        if (ascii) ++i;
        if (line.size() <= i + 1) return out_.Problem("malformed: STX " + line);
        const char format = line[i];
        const std::string name = line.substr(i + 1);
        if (ascii || (format != 'P' && format != 'p')) {
            out_.Problem("picture format not read: STX " + line);
            at_ = stream_.size();
            return;
        }
        if (!immediateOff_) out_.Problem("8-bit picture data before SOH D: STX " + line);
        const PcxFile pcx = ReadPcx(stream_.substr(at_));
        if (pcx.picture.isNull()) {
            out_.Problem("STX " + line + ": " + pcx.error);
            at_ = stream_.size();
            return;
        }
        at_ += pcx.length;
        // Flipped: upside down.
        images_[name] = format == 'P' ? pcx.picture.mirrored(false, true) : pcx.picture;
    }

    void FormatLine(const std::string& line)
    {
        if (line.empty()) return;
        if (line[0] >= '1' && line[0] <= '4') return FormatRecord(line);
        if (line == "E") {
            formatting_ = false;
            printed_ = true;
            return;
        }
        const std::optional<int> n = Number(line.substr(1));
        switch (line[0]) {
            case 'A':
                if (line.size() == 2 && (line[1] == '1' || line[1] == '2' || line[1] == '3')) {
                    attribute_ = line[1] - '0';
                    return;
                }
                return out_.Problem("attribute not read: " + line);
            case 'D':
                if (line != "D11") out_.Problem("dot size other than 1 × 1 not read: " + line);
                return;
            case 'H':
            case 'Q':
            case '^':
                if (!n || *n < 0) out_.Problem("malformed: " + line);
                return;
            default:
                return out_.Problem("label format command not read: " + line);
        }
    }

    void FormatRecord(const std::string& line)
    {
        const std::optional<Record> r = SplitRecord(line);
        if (!r || !r->row || !r->column || !r->eee) return out_.Problem("malformed record: " + line);
        if (*r->row < 0 || *r->column < 0) out_.Problem("negative position: " + line);
        if (r->type == 'X') return Graphic(*r);
        if (r->type == 'Y') return Picture(*r);
        if (r->type == 'Q' || r->type == 'M') return Qr(*r);
        if (FindSymbology(r->type)) return Barcode(*r);
        out_.Problem("record type not read: " + line);
    }

    // X: "l" hhhh vvvv a line; "b" hhhh vvvv bbbb ssss a box, its edges inside.
    void Graphic(const Record& r)
    {
        if (r.rotation != '1') out_.Problem("graphic with a rotation: " + r.text);
        const char kind = r.data.empty() ? '\0' : r.data[0];
        std::vector<int> v;
        for (size_t i = 1; i + 4 <= r.data.size(); i += 4)
            if (const std::optional<int> n = Number(std::string_view(r.data).substr(i, 4))) v.push_back(*n);
        const size_t expected = kind == 'l' ? 2 : kind == 'b' ? 4 : 0;
        if (expected == 0 || v.size() != expected || r.data.size() != 1 + 4 * expected)
            return out_.Problem("graphic not read: " + r.text);
        Start();
        const int left = Dots(*r.column), bottom = out_.height - Dots(*r.row);
        const Rect box{left, bottom - Dots(v[1]), left + Dots(v[0]), bottom};
        CheckOnLabel(out_, r.text, box);
        if (kind == 'l') return out_.Fill(box, Exclusive());
        const int t = Dots(v[2]), s = Dots(v[3]);
        // Edges as four strips that do not overlap, so that XOR leaves the corners black.
        const int innerTop = std::min(box.top + t, box.bottom), innerBottom = std::max(box.bottom - t, innerTop);
        out_.Fill({box.left, box.top, box.right, innerTop}, Exclusive());
        out_.Fill({box.left, innerBottom, box.right, box.bottom}, Exclusive());
        out_.Fill({box.left, innerTop, std::min(box.left + s, box.right), innerBottom}, Exclusive());
        out_.Fill({std::max(box.right - s, box.left + s), innerTop, box.right, innerBottom}, Exclusive());
    }

    // Y: a stored picture, c and d its width and height multipliers.
    void Picture(const Record& r)
    {
        const auto stored = images_.find(r.data);
        if (stored == images_.end()) return out_.Problem("image record of a picture not stored: " + r.text);
        if (r.c != 1 || r.d != 1) out_.Problem("image multipliers other than 1 not read: " + r.text);
        Start();
        const QImage turned = Turned(stored->second, Rotation(r));
        const Point corner = TurnedCorner(Origin(r), stored->second.size(), Rotation(r), Pivot::BottomLeft);
        StampChecked(out_, r.text, corner, turned, Exclusive());
    }

    void Barcode(const Record& r)
    {
        const Symbology& symbology = *FindSymbology(r.type);
        if (!r.c || !r.d || *r.d < 1) return out_.Problem("narrow bar width not read: " + r.text);
        if (symbology.twoWidths && *r.c == 0)
            out_.Problem("wide bar width 0 for a two-width symbology: left to the printer: " + r.text);
        else if (symbology.twoWidths && *r.c <= *r.d)
            out_.Problem("wide bar not wider than the narrow one: " + r.text);
        else if (!symbology.twoWidths && *r.c != *r.d)
            out_.Problem("module-based bar code whose c is not its d (turns print differently): " + r.text);
        if (*r.eee < 1) return out_.Problem("bar code height 0: " + r.text);

        SymbolRequest request;
        request.zintSymbology = symbology.zint;
        request.data = r.data;
        request.module = *r.d;
        request.wide = symbology.twoWidths ? std::max(*r.c, *r.d + 1) : 0;
        request.height = Dots(*r.eee);
        request.option2 = symbology.option2;
        if (symbology.zint == BARCODE_CODE128) {
            if (r.data.find('&') != std::string::npos) out_.Problem("Code 128 function codes not read: " + r.text);
            Code128(request);
        }

        PrintedSymbol symbol;
        symbol.command = r.text;
        symbol.symbology = symbology.name;
        symbol.data = request.data;
        symbol.rotation = Rotation(r);
        symbol.module = request.module;
        symbol.wide = symbology.twoWidths ? *r.c : 0;
        symbol.height = request.height;
        symbol.options["human readable"] = r.type >= 'A' && r.type <= 'Z' ? "yes" : "no";
        Symbol(std::move(symbol), request, r);
    }

    // The first data letter A, B or C sets the start code set.
    static void Code128(SymbolRequest& request)
    {
        if (request.data.empty()) return;
        const char set = request.data[0];
        if (set != 'A' && set != 'B' && set != 'C') return;
        request.data.erase(0, 1);
        if (set == 'B') request.zintSymbology = BARCODE_CODE128B;
    }

    // W1d and W1D: c and d the module size in units (equal); W1D's data starts with [q,] [e[m]i,]
    // (model, level, mask, input mode). With automatic input the data is ended by two CRs.
    void Qr(const Record& r)
    {
        if (!r.c || !r.d || *r.c < 1 || *r.c != *r.d) return out_.Problem("QR module size not read: " + r.text);
        // The data runs on to two CRs in succession; the line read so far ended at the first.
        if (at_ < stream_.size() && stream_[at_] == kCr) {
            ++at_;
        } else {
            out_.Problem("QR data not ended by two CRs: the printer reads on: " + r.text);
        }
        std::map<std::string, std::string> options{{"model", "2"}, {"level", "M"}, {"mask", "auto"}, {"input", "A"}};
        std::string data = r.data;
        if (r.type == 'M' && !ManualQrFields(data, options)) return out_.Problem("QR fields not read: " + r.text);
        if (options["input"] != "A") return out_.Problem("QR data input other than automatic not read: " + r.text);
        if (options["model"] != "2") out_.Problem("QR Code model 1 (drawn here as model 2, the preview's): " + r.text);
        SymbolRequest request;
        request.zintSymbology = BARCODE_QRCODE;
        request.data = data;
        request.module = std::max(Dots(*r.c), 1);
        request.height = request.module;
        request.option1 = static_cast<int>(std::string("LMQH").find(options["level"])) + 1;
        if (options["mask"] != "auto") request.option3 = (std::stoi(options["mask"]) + 1) << 8;
        PrintedSymbol symbol;
        symbol.command = r.text;
        symbol.symbology = "QR Code";
        symbol.data = data;
        symbol.rotation = Rotation(r);
        symbol.module = request.module;
        symbol.height = request.module;
        symbol.options = options;
        Symbol(std::move(symbol), request, r);
    }

    // "q," then "e[m]i," before the data, each optional; false when they do not parse.
    static bool ManualQrFields(std::string& data, std::map<std::string, std::string>& options)
    {
        if (data.size() >= 2 && (data[0] == '1' || data[0] == '2') && data[1] == ',') {
            options["model"] = data.substr(0, 1);
            data.erase(0, 2);
        }
        const size_t comma = data.find(',');
        if (comma == std::string::npos || comma < 2 || comma > 3) return true;
        const std::string fields = data.substr(0, comma);
        const bool levelOk = std::string("HQML").find(fields[0]) != std::string::npos;
        const bool maskOk = fields.size() == 2 || (fields[1] >= '0' && fields[1] <= '8');
        const bool inputOk = std::string("AaMm").find(fields.back()) != std::string::npos;
        if (!levelOk || !maskOk || !inputOk) return false;
        options["level"] = fields.substr(0, 1);
        if (fields.size() == 3) options["mask"] = fields.substr(1, 1);
        options["input"] = fields.substr(fields.size() - 1);
        data.erase(0, comma + 1);
        return true;
    }

    void Symbol(PrintedSymbol symbol, const SymbolRequest& request, const Record& r)
    {
        std::string error;
        const QImage picture = SymbolPicture(request, &error);
        if (picture.isNull()) return out_.Problem("symbol not drawn (" + error + "): " + r.text);
        Start();
        const Point corner = TurnedCorner(Origin(r), picture.size(), symbol.rotation, Pivot::BottomLeft);
        symbol.ink = StampChecked(out_, r.text, corner, Turned(picture, symbol.rotation), Exclusive());
        out_.symbols.push_back(std::move(symbol));
    }

    int Rotation(const Record& r)
    {
        if (r.rotation < '1' || r.rotation > '4') return 0;
        return (r.rotation - '1') * 90;
    }

    // The reference point of a record on the label, in dots from the top-left corner.
    Point Origin(const Record& r) { return {Dots(*r.column), out_.height - Dots(*r.row)}; }

    int Dots(int units)
    {
        if (unitsPerInch_ == 0) {
            out_.Problem("no STX m or STX n: the unit is left to the printer");
            unitsPerInch_ = 100.0;
        }
        return static_cast<int>(std::lround(units * dpi_ / unitsPerInch_));
    }

    // XOR with format attribute 1; a field drawn before any A takes the printer's start value.
    bool Exclusive()
    {
        if (attribute_ == 0) {
            out_.Problem("no A before the first field: the format attribute is left to the printer");
            attribute_ = 2;
        }
        return attribute_ == 1;
    }

    void Start()
    {
        if (started_) return;
        started_ = true;
        if (!width_) out_.Problem("no STX KW: the label's width is left to the printer");
        if (!height_) out_.Problem("no STX M: the label's length is left to the printer");
        out_.Start(width_ ? Dots(*width_) : 0, height_ ? Dots(*height_) : 0);
    }

    const int dpi_;
    std::string_view stream_;
    size_t at_ = 0;
    Printout out_;
    std::map<std::string, QImage> images_;
    std::optional<int> width_, height_;
    double unitsPerInch_ = 0;
    int attribute_ = 0;  // 0: not set since STX L
    bool formatting_ = false, printed_ = false, immediateOff_ = false, started_ = false;
};

}  // namespace ppla_reading

Printout ReadPpla(std::string_view stream, int dpi)
{
    return ppla_reading::Reader(dpi).Read(stream);
}

}  // namespace printout
