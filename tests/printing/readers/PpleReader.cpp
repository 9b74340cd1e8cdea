#include "tests/printing/readers/PpleReader.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "tests/printing/readers/CommaFields.h"
#include "tests/printing/readers/CommandLines.h"
#include "tests/printing/readers/EanUpcData.h"
#include "tests/printing/readers/TurnedField.h"

namespace printout {

namespace pple {

size_t BackslashEscape(std::string_view text, size_t at)
{
    return text[at] == '\\' && at + 1 < text.size() ? 2 : 0;
}

// A quoted string's text: each backslash makes the character after it literal.
std::string Unquoted(const std::string& field)
{
    std::string text;
    for (size_t i = 1; i + 1 < field.size(); ++i) {
        if (field[i] == '\\' && i + 2 < field.size()) ++i;
        text += field[i];
    }
    return text;
}

struct BarcodeType {
    const char* code;
    const char* symbology;
    int zint;
    bool twoWidths;
    bool checkDigit = false;  // the printer adds a check character
};

constexpr BarcodeType kBarcodeTypes[] = {
    {"1", "Code 128", BARCODE_CODE128, false},
    {"1A", "Code 128", BARCODE_CODE128B, false},
    {"1B", "Code 128", BARCODE_CODE128B, false},
    {"1C", "Code 128", BARCODE_CODE128, false},
    {"2", "Interleaved 2 of 5", BARCODE_C25INTER, true},
    {"3", "Code 39", BARCODE_CODE39, true},
    {"3C", "Code 39", BARCODE_CODE39, true, true},
    {"3E", "Code 39 Extended", BARCODE_EXCODE39, true},
    {"3F", "Code 39 Extended", BARCODE_EXCODE39, true, true},
    {"9", "Code 93", BARCODE_CODE93, false},
    {"E30", "EAN 13", BARCODE_EANX, false},
    {"E80", "EAN 8", BARCODE_EANX, false},
    {"K", "Codabar", BARCODE_CODABAR, true},
    {"UA0", "UPC A", BARCODE_UPCA, false},
    {"UE0", "UPC E", BARCODE_UPCE, false},
};

// Commands by name, the two-letter ones first.
constexpr const char* kNames[] = {"GW", "LO", "LS", "ZT", "ZB", "RF", "RZ", "N", "q",
                                  "Q",  "R",  "I",  "W",  "X",  "B",  "b",  "T"};

// Characters per inch across and points down of the resident fonts 1 to 5 (B2).
constexpr struct {
    double cpi, points;
} kFonts[] = {{20, 6}, {17, 7}, {14.5, 10}, {13, 12}, {5.6, 24}};

class PpleReader : CommandLines {
public:
    PpleReader(std::string_view stream, int dpi) : CommandLines(stream), dpi_(dpi) {}

    Printout Read()
    {
        while (NextCommand()) Dispatch();
        if (!cleared_) out_.Problem("no N: the image buffer keeps what it held");
        if (width_ == 0) out_.Problem("no q: the label width is the printer's");
        if (height_ == 0) out_.Problem("no Q: the form length is the printer's");
        if (!printed_) out_.Problem("no W: nothing is printed");
        return std::move(out_);
    }

private:
    // The next command: its name straight before its parameters; GW takes its rows by count.
    bool NextCommand()
    {
        if (!AtCommand()) return false;
        const std::string_view rest = Rest();
        const auto name = std::find_if(std::begin(kNames), std::end(kNames),
                                       [&](const char* n) { return rest.substr(0, std::string_view(n).size()) == n; });
        name_ = name == std::end(kNames) ? std::string() : std::string(*name);
        if (name_ == "GW") return TakeGraphic(2, 4);
        TakeLine(name_.size(), BackslashEscape);
        return true;
    }

    void Dispatch()
    {
        static const std::map<std::string, void (PpleReader::*)()> kCommands{
            {"N", &PpleReader::Clear},        {"q", &PpleReader::Width},   {"Q", &PpleReader::Length},
            {"R", &PpleReader::Reference},    {"ZT", &PpleReader::Ignore}, {"ZB", &PpleReader::Ignore},
            {"I", &PpleReader::CharacterSet}, {"W", &PpleReader::Print},   {"GW", &PpleReader::Graphic},
            {"LO", &PpleReader::Line},        {"LS", &PpleReader::Slant},  {"X", &PpleReader::Box},
            {"B", &PpleReader::Barcode},      {"b", &PpleReader::Code2D},  {"T", &PpleReader::Text},
            {"RF", &PpleReader::Ignore},      {"RZ", &PpleReader::Ignore},
        };
        const auto command = kCommands.find(name_);
        if (command == kCommands.end()) {
            out_.Problem(line_ + ": not a command this reader knows");
            return;
        }
        (this->*command->second)();
    }

    Point At(int x, int y) const { return {reference_.x + x, reference_.y + y}; }

    // The label as the last N, q and Q give it; drawing needs all three.
    bool Drawing()
    {
        if (cleared_ && width_ > 0 && height_ > 0) {
            if (out_.width != width_ || out_.height != height_) out_.Start(width_, height_);
            return true;
        }
        out_.Problem(line_ + ": drawn before N, q and Q");
        return false;
    }

    void Ignore() {}

    void Clear()
    {
        cleared_ = true;
        if (width_ > 0 && height_ > 0) out_.Start(width_, height_);
    }

    void Width()
    {
        std::vector<int> v;
        if (FieldCount(1, 1) && Numbers(0, 1, v) && v[0] > 0) width_ = v[0];
    }

    void Length()
    {
        std::vector<int> v;
        if (!FieldCount(2, 3) || !Numbers(0, 2, v)) return;
        if (v[0] <= 0 || v[1] < 0) out_.Problem(line_ + ": no form length or gap");
        height_ = std::max(v[0], 0);
    }

    void Reference()
    {
        std::vector<int> v;
        if (FieldCount(2, 2) && Numbers(0, 2, v)) reference_ = {v[0], v[1]};
    }

    void CharacterSet()
    {
        std::vector<int> bits;
        if (FieldCount(2, 3) && Numbers(0, 1, bits) && bits[0] != 7 && bits[0] != 8)
            out_.Problem(line_ + ": data bits must be 7 or 8");
    }

    void Print()
    {
        std::vector<int> v;
        if (!FieldCount(1, 2) || !Numbers(0, fields_.size(), v)) return;
        if (v[0] < 1) out_.Problem(line_ + ": no label to print");
        printed_ = true;
    }

    void Graphic()
    {
        std::vector<int> v;
        if (!Drawing() || !Numbers(0, 4, v)) return;
        const Point p = At(v[0], v[1]);
        StampRows(p, v[2], v[3], RowMode::Or, v[0], v[1]);
    }

    void Line()
    {
        std::vector<int> v;
        if (!Drawing() || !FieldCount(4, 4) || !Numbers(0, 4, v)) return;
        const Point p = At(v[0], v[1]);
        const Rect r{p.x, p.y, p.x + v[2], p.y + v[3]};
        Placed(r, v[0], v[1]);
        out_.Fill(r);
    }

    void Slant()
    {
        std::vector<int> v;
        if (!Drawing() || !FieldCount(5, 5) || !Numbers(0, 5, v)) return;
        const Point a = At(v[0], v[1]), b = At(v[3], v[4]);
        const double half = v[2] / 2.0, dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        const Rect box{std::min(a.x, b.x) - v[2], std::min(a.y, b.y) - v[2], std::max(a.x, b.x) + v[2],
                       std::max(a.y, b.y) + v[2]};
        if (v[0] < 0 || v[1] < 0 || v[3] < 0 || v[4] < 0) out_.Problem(line_ + ": negative position");
        if (length2 == 0 || v[2] < 1) return;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                const double px = x + 0.5 - a.x, py = y + 0.5 - a.y, along = (px * dx + py * dy) / length2;
                if (along < 0 || along > 1) continue;
                if (std::abs(px * dy - py * dx) / std::sqrt(length2) <= half) out_.Dot(x, y);
            }
    }

    void Box()
    {
        std::vector<int> v;
        if (!Drawing() || !FieldCount(5, 5) || !Numbers(0, 5, v)) return;
        const Point a = At(v[0], v[1]), b = At(v[3], v[4]);
        const Rect outer{a.x, a.y, b.x, b.y};
        const int t = v[2];
        if (outer.IsEmpty() || t < 1) {
            out_.Problem(line_ + ": no box");
            return;
        }
        Placed(outer, v[0], v[1]);
        Frame(outer, t);
    }

    static int QuarterTurns(const std::string& field)
    {
        const std::optional<int> turns = Integer(field);
        return turns && *turns >= 0 && *turns <= 3 ? *turns * 90 : -1;
    }

    void Barcode()
    {
        std::vector<int> at, size;
        if (!Drawing() || !FieldCount(9, 9) || !Numbers(0, 2, at) || !Numbers(4, 3, size) || !IsQuoted(fields_[8])) {
            out_.Problem(line_ + ": malformed");
            return;
        }
        const auto known = std::find_if(std::begin(kBarcodeTypes), std::end(kBarcodeTypes),
                                        [&](const BarcodeType& t) { return fields_[3] == t.code; });
        const int rotation = QuarterTurns(fields_[2]), narrow = size[0], wide = size[1], height = size[2];
        if (known == std::end(kBarcodeTypes)) {
            out_.Problem(line_ + ": type " + fields_[3] + " not read");
            return;
        }
        if (rotation < 0) out_.Problem(line_ + ": rotation " + fields_[2] + " is not 0 to 3");
        if (fields_[7] != "B" && fields_[7] != "N") out_.Problem(line_ + ": human-readable setting not B or N");
        if (known->twoWidths && wide <= narrow) out_.Problem(line_ + ": wide elements no wider than narrow ones");
        if (rotation < 0 || narrow < 1 || height < 1) return;

        PrintedSymbol symbol{line_,
                             known->symbology,
                             Unquoted(fields_[8]),
                             {},
                             rotation,
                             narrow,
                             known->twoWidths ? wide : 0,
                             height,
                             {{"readable", fields_[7]}, {"type", fields_[3]}}};
        SymbolRequest request{known->zint, symbol.data, narrow, symbol.wide, height, -1, known->checkDigit ? 1 : 0};
        if (known->checkDigit) symbol.options["check"] = "added";
        if (const int zint = EanUpcSymbology(symbol.symbology, symbol.data.size()); zint != 0)
            request.zintSymbology = zint;
        if (at[0] < 0 || at[1] < 0) out_.Problem(line_ + ": negative position");
        DrawSymbol(out_, std::move(symbol), request, At(at[0], at[1]));
    }

    void Code2D()
    {
        std::vector<int> at;
        if (!Drawing() || fields_.size() < 4 || !Numbers(0, 2, at) || !IsQuoted(fields_.back())) {
            out_.Problem(line_ + ": malformed");
            return;
        }
        if (at[0] < 0 || at[1] < 0) out_.Problem(line_ + ": negative position");
        const Point pivot = At(at[0], at[1]);
        if (fields_[2] == "QR")
            QrCode(pivot);
        else if (fields_[2] == "P")
            Pdf417(pivot);
        else if (fields_[2] == "DX")
            DataMatrix(pivot);
        else
            out_.Problem(line_ + ": 2-D type " + fields_[2] + " not read");
    }

    // The quarter turns of option o as clockwise degrees; a problem and -1 outside 0 to 3.
    int Turn(std::map<char, int>& options)
    {
        const int turns = options.count('o') ? options['o'] : 0;
        if (turns >= 0 && turns <= 3) return turns * 90;
        out_.Problem(line_ + ": rotation o" + std::to_string(turns) + " is not 0 to 3");
        return -1;
    }

    void QrCode(Point pivot)
    {
        std::map<char, int> options = LetterOptions(5);
        const int turn = Turn(options), module = options.count('r') ? options['r'] : 0;
        const int level = options.count('g') ? options['g'] : -1;
        if (module < 1) out_.Problem(line_ + ": module size left to the printer");
        if (level < 0 || level > 3) out_.Problem(line_ + ": error level left to the printer");
        if (turn < 0 || module < 1 || level < 0 || level > 3) return;
        PrintedSymbol symbol{line_, "QR Code", Unquoted(fields_.back()),
                             {},    turn,      module,
                             0,     module,    {{"level", std::string(1, "LMQH"[level])}}};
        DrawSymbol(out_, std::move(symbol),
                   SymbolRequest{BARCODE_QRCODE, Unquoted(fields_.back()), module, 0, module, level + 1}, pivot);
    }

    void Pdf417(Point pivot)
    {
        std::map<char, int> options = LetterOptions(5);
        const int turn = Turn(options), module = options.count('x') ? options['x'] : 0,
                  row = options.count('y') ? options['y'] : 0;
        const int level = options.count('s') ? options['s'] : 0, columns = options.count('l') ? options['l'] : 0;
        if (level < 1) out_.Problem(line_ + ": error level left to the printer");
        if (columns < 1) out_.Problem(line_ + ": columns left to the printer");
        if (module < 1 || row < 1) out_.Problem(line_ + ": module or row height left to the printer");
        if (options.count('t') && options['t'] != 0) out_.Problem(line_ + ": truncated symbol not read");
        if (turn < 0 || module < 1 || row < 1) return;
        PrintedSymbol symbol{
            line_, "PDF 417", Unquoted(fields_.back()),
            {},    turn,      module,
            0,     row,       {{"level", std::to_string(level)}, {"columns", std::to_string(columns)}}};
        DrawSymbol(
            out_, std::move(symbol),
            SymbolRequest{BARCODE_PDF417, Unquoted(fields_.back()), module, 0, row, level > 0 ? level : -1, columns},
            pivot);
    }

    void DataMatrix(Point pivot)
    {
        std::vector<int> size;
        if (!Numbers(3, 2, size)) return;
        std::map<char, int> options = LetterOptions(5);
        const int turn = Turn(options), module = options.count('m') ? options['m'] : 0;
        if (size[0] < 1 || size[1] < 1) out_.Problem(line_ + ": symbol rows and columns left to the printer");
        if (module < 1) out_.Problem(line_ + ": module size left to the printer");
        if (turn < 0 || module < 1) return;
        PrintedSymbol symbol{line_, "Data Matrix", Unquoted(fields_.back()), {}, turn, module, 0, module, {}};
        DrawSymbol(out_, std::move(symbol),
                   SymbolRequest{BARCODE_DATAMATRIX, Unquoted(fields_.back()), module, 0, module}, pivot);
    }

    void Text()
    {
        std::vector<int> v;
        if (!Drawing() || !FieldCount(8, 8) || !Numbers(0, 2, v) || !IsQuoted(fields_[7])) {
            out_.Problem(line_ + ": malformed");
            return;
        }
        std::vector<int> m;
        const int turn = QuarterTurns(fields_[2]);
        const std::string& font = fields_[3];
        if (!Numbers(4, 2, m) || turn < 0 || m[0] < 1 || m[0] > 24 || m[1] < 1 || m[1] > 24) {
            out_.Problem(line_ + ": a value out of the manual's range");
            return;
        }
        int cellWidth = 24, cellHeight = 24;
        if (font.size() == 1 && font[0] >= '1' && font[0] <= '5') {
            const auto& f = kFonts[font[0] - '1'];
            cellWidth = static_cast<int>(std::lround(dpi_ / f.cpi));
            cellHeight = static_cast<int>(std::lround(f.points * dpi_ / 72.0));
        } else if (font != "a") {
            out_.Problem(line_ + ": font " + font + " is not a resident font of the manual");
            return;
        }
        const int characters = static_cast<int>(Unquoted(fields_[7]).size());
        const Rect box = TurnedBox(At(v[0], v[1]), characters * cellWidth * m[0], cellHeight * m[1], turn);
        Placed(box, v[0], v[1]);
        out_.Fill(box);  // reversed (R) or not, the box is the text's ink
    }

    int dpi_;
    std::string name_;
    int width_ = 0, height_ = 0;
    Point reference_;
    bool cleared_ = false, printed_ = false;
};

}  // namespace pple

Printout ReadPple(std::string_view stream, int dpi)
{
    return pple::PpleReader(stream, dpi).Read();
}

}  // namespace printout
