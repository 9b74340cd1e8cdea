#include "tests/printing/readers/TsplReader.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "tests/printing/readers/CommaFields.h"
#include "tests/printing/readers/CommandLines.h"
#include "tests/printing/readers/DataMatrixSizes.h"
#include "tests/printing/readers/EanUpcData.h"
#include "tests/printing/readers/TurnedField.h"

namespace printout {

namespace tspl {

size_t TsplEscape(std::string_view text, size_t at)
{
    for (const std::string_view escape : {"\\[\"]", "\\[R]", "\\[A]"})
        if (text.substr(at, escape.size()) == escape) return escape.size();
    return 0;
}

// The text of a quoted field with the manual's escapes replaced.
std::string Unquoted(const std::string& field)
{
    std::string text;
    const std::string_view inner = std::string_view(field).substr(1, field.size() - 2);
    for (size_t i = 0; i < inner.size(); ++i) {
        const size_t length = TsplEscape(inner, i);
        if (length == 0) {
            text += inner[i];
            continue;
        }
        text += inner[i + 2] == '"' ? '"' : inner[i + 2] == 'R' ? '\r' : '\n';
        i += length - 1;
    }
    return text;
}

// A barcode type of the manual and how zint draws it.
struct BarcodeType {
    const char* name;
    const char* symbology;
    int zint;
    bool twoWidths;
    bool checkDigit = false;  // the printer adds a check character
};

constexpr BarcodeType kBarcodeTypes[] = {
    {"128", "Code 128", BARCODE_CODE128, false},    {"128M", "Code 128", BARCODE_CODE128, false},
    {"EAN128", "Code 128", BARCODE_GS1_128, false}, {"39", "Code 39", BARCODE_CODE39, true},
    {"39C", "Code 39", BARCODE_CODE39, true, true}, {"93", "Code 93", BARCODE_CODE93, false},
    {"EAN13", "EAN 13", BARCODE_EANX, false},       {"EAN8", "EAN 8", BARCODE_EANX, false},
    {"UPCA", "UPC A", BARCODE_UPCA, false},         {"UPCE", "UPC E", BARCODE_UPCE, false},
    {"CODA", "Codabar", BARCODE_CODABAR, true},     {"25", "Interleaved 2 of 5", BARCODE_C25INTER, true},
};

// 128M content as plain data: the code sets chosen by !103 to !105 and !099 to !101 as
// options, FNC and shift codes a problem.
bool ManualCode128(const std::string& content, std::string& data, std::string& sets, std::string& problem)
{
    for (size_t i = 0; i < content.size(); ++i) {
        const std::optional<int> code = content[i] == '!' && content.size() - i >= 4
                                            ? Integer(std::string_view(content).substr(i + 1, 3))
                                            : std::nullopt;
        if (!code) {
            data += content[i];
            continue;
        }
        static const std::map<int, char> kSets{{99, 'C'}, {100, 'B'}, {101, 'A'}, {103, 'A'}, {104, 'B'}, {105, 'C'}};
        const auto set = kSets.find(*code);
        if (set == kSets.end()) {
            problem = "code !" + content.substr(i + 1, 3) + " is not read";
            return false;
        }
        sets += set->second;
        i += 3;
    }
    if (sets.empty()) problem = "128M content without a start code";
    return !sets.empty();
}

// Dots of a resident font's cell at 203 dpi (the manual's font table), by font name.
struct FontCell {
    const char* name;
    int width, height;
};

constexpr FontCell kFonts203[] = {{"1", 8, 12},  {"2", 12, 20}, {"3", 16, 24}, {"4", 24, 32},
                                  {"5", 32, 48}, {"6", 14, 19}, {"7", 21, 27}, {"8", 14, 25}};

class TsplReader : CommandLines {
public:
    TsplReader(std::string_view stream, int dpi) : CommandLines(stream), dpi_(dpi) {}

    Printout Read()
    {
        while (NextCommand()) Dispatch();
        if (!sized_) out_.Problem("no SIZE: the label's size is the printer's");
        if (!directed_) out_.Problem("no DIRECTION: the printer's stored direction applies");
        if (!referenced_) out_.Problem("no REFERENCE: the printer's stored reference point applies");
        if (!shifted_) out_.Problem("no SHIFT: the printer's stored shift applies");
        if (!cleared_) out_.Problem("no CLS: the image buffer keeps what it held");
        if (!printed_) out_.Problem("no PRINT: nothing is printed");
        return std::move(out_);
    }

private:
    // The next command: its name up to a space, then its parameters; BITMAP takes its rows by count.
    bool NextCommand()
    {
        if (!AtCommand()) return false;
        const std::string_view rest = Rest();
        name_ = std::string(rest.substr(0, rest.find_first_of(" \r\n")));
        if (name_ == "BITMAP") return TakeGraphic(name_.size() + 1, 5);
        TakeLine(name_.size() + 1, TsplEscape);
        return true;
    }

    void Dispatch()
    {
        static const std::map<std::string, void (TsplReader::*)()> kCommands{
            {"SIZE", &TsplReader::Size},
            {"GAP", &TsplReader::Gap},
            {"SPEED", &TsplReader::Setting},
            {"DENSITY", &TsplReader::Setting},
            {"OFFSET", &TsplReader::Setting},
            {"DIRECTION", &TsplReader::Direction},
            {"REFERENCE", &TsplReader::Reference},
            {"SHIFT", &TsplReader::Shift},
            {"CLS", &TsplReader::Clear},
            {"PRINT", &TsplReader::Print},
            {"BAR", &TsplReader::Bar},
            {"BOX", &TsplReader::Box},
            {"ELLIPSE", &TsplReader::Ellipse},
            {"REVERSE", &TsplReader::Reverse},
            {"ERASE", &TsplReader::Erase},
            {"BITMAP", &TsplReader::Bitmap},
            {"BARCODE", &TsplReader::Barcode},
            {"QRCODE", &TsplReader::QrCode},
            {"PDF417", &TsplReader::Pdf417},
            {"DMATRIX", &TsplReader::DataMatrix},
            {"TEXT", &TsplReader::Text},
        };
        const auto command = kCommands.find(name_);
        if (command == kCommands.end()) {
            out_.Problem(line_ + ": not a command this reader knows");
            return;
        }
        (this->*command->second)();
    }

    // A length with its unit in dots: "m mm", "m dot" or inches.
    std::optional<int> Length(const std::string& field)
    {
        const int dotsPerMm = dpi_ == 203 ? 8 : dpi_ == 300 ? 12 : static_cast<int>(std::lround(dpi_ / 25.4));
        const size_t unit = field.find_first_not_of("0123456789.");
        const std::string number = field.substr(0, unit);
        std::string suffix = unit == std::string::npos ? "" : field.substr(unit);
        suffix.erase(std::remove(suffix.begin(), suffix.end(), ' '), suffix.end());
        if (number.empty()) return std::nullopt;
        const double value = std::stod(number);
        if (suffix == "mm") return static_cast<int>(std::lround(value * dotsPerMm));
        if (suffix == "dot") return static_cast<int>(std::lround(value));
        if (suffix.empty()) return static_cast<int>(std::lround(value * dpi_));
        return std::nullopt;
    }

    // (x, y) of a command on the label: the reference point added.
    Point At(int x, int y) const { return {reference_.x + x, reference_.y + y}; }

    bool Drawing()
    {
        if (cleared_) return true;
        out_.Problem(line_ + ": drawn before CLS");
        return false;
    }

    void Size()
    {
        if (!FieldCount(2, 2)) return;
        const std::optional<int> width = Length(fields_[0]), height = Length(fields_[1]);
        if (!width || !height || *width <= 0 || *height <= 0) {
            out_.Problem(line_ + ": no size");
            return;
        }
        width_ = *width, height_ = *height;
        sized_ = true;
    }

    void Gap()
    {
        if (!FieldCount(2, 2)) return;
        if (!Length(fields_[0]) || !Length(fields_[1])) out_.Problem(line_ + ": no gap distances");
    }

    void Setting() { FieldCount(1, 2); }

    void Direction()
    {
        std::vector<int> v;
        if (!FieldCount(1, 2) || !Numbers(0, fields_.size(), v)) return;
        if (v[0] != 0 && v[0] != 1) out_.Problem(line_ + ": direction must be 0 or 1");
        if (v.size() > 1 && v[1] != 0) out_.Problem(line_ + ": mirror image not read");
        directed_ = true;
    }

    void Reference()
    {
        std::vector<int> v;
        if (FieldCount(2, 2) && Numbers(0, 2, v)) reference_ = {v[0], v[1]};
        referenced_ = true;
    }

    void Shift()
    {
        std::vector<int> v;
        if (!FieldCount(1, 2) || !Numbers(0, fields_.size(), v)) return;
        shifted_ = true;
        if (v.size() == 2)
            reference_ = {reference_.x + v[0], reference_.y + v[1]};
        else
            reference_.y += v[0];
    }

    void Clear()
    {
        if (!sized_) out_.Problem(line_ + ": CLS before SIZE");
        out_.Start(width_, height_);
        cleared_ = true;
    }

    void Print()
    {
        std::vector<int> v;
        if (!FieldCount(1, 2) || !Numbers(0, fields_.size(), v)) return;
        if (v[0] < 1 || (v.size() > 1 && v[1] < 1)) out_.Problem(line_ + ": no label to print");
        printed_ = true;
    }

    // x, y, width, height as a rectangle; false after a problem.
    bool Rectangle(Rect& r)
    {
        std::vector<int> v;
        if (!Drawing() || !FieldCount(4, 4) || !Numbers(0, 4, v)) return false;
        const Point p = At(v[0], v[1]);
        r = {p.x, p.y, p.x + v[2], p.y + v[3]};
        Placed(r, v[0], v[1]);
        return true;
    }

    void Bar()
    {
        Rect r;
        if (Rectangle(r)) out_.Fill(r);
    }

    void Reverse()
    {
        Rect r;
        if (Rectangle(r)) out_.Fill(r, true);
    }

    void Erase()
    {
        Rect r;
        if (Rectangle(r)) Whiten(r);
    }

    void Box()
    {
        std::vector<int> v;
        if (!Drawing() || !FieldCount(5, 6) || !Numbers(0, 5, v)) return;
        if (fields_.size() == 6) out_.Problem(line_ + ": round corners not read");
        const Point a = At(v[0], v[1]), b = At(v[2], v[3]);
        const Rect outer{a.x, a.y, b.x, b.y};
        const int t = v[4];
        if (outer.IsEmpty() || t < 1) {
            out_.Problem(line_ + ": no box");
            return;
        }
        Placed(outer, v[0], v[1]);
        Frame(outer, t);
    }

    void Ellipse()
    {
        std::vector<int> v;
        if (!Drawing() || !FieldCount(5, 5) || !Numbers(0, 5, v)) return;
        const Point a = At(v[0], v[1]);
        const Rect box{a.x, a.y, a.x + v[2], a.y + v[3]};
        Placed(box, v[0], v[1]);
        const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
        const double rx = v[2] / 2.0, ry = v[3] / 2.0, t = v[4];
        const auto inside = [&](double x, double y, double ax, double ay) {
            return ax > 0 && ay > 0 && (x * x) / (ax * ax) + (y * y) / (ay * ay) <= 1.0;
        };
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                if (inside(dx, dy, rx, ry) && !inside(dx, dy, rx - t, ry - t)) out_.Dot(x, y);
            }
    }

    void Bitmap()
    {
        std::vector<int> v;
        if (!Drawing() || !Numbers(0, 5, v)) return;
        const int mode = v[4];
        if (mode < 0 || mode > 2) {
            out_.Problem(line_ + ": mode " + std::to_string(mode) + " not read");
            return;
        }
        const Point p = At(v[0], v[1]);
        StampRows(p, v[2], v[3], mode == 0 ? RowMode::Overwrite : mode == 1 ? RowMode::Or : RowMode::Xor, v[0], v[1]);
    }

    static int Rotation(int degrees)
    {
        return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270 ? degrees : -1;
    }

    void Barcode()
    {
        std::vector<int> v;
        if (!Drawing() || !FieldCount(9, 10) || !Numbers(0, 2, v)) return;
        const int x = v[0], y = v[1];
        std::vector<int> size;
        if (!Numbers(3, 5, size) || !IsQuoted(fields_[2]) || !IsQuoted(fields_.back())) {
            out_.Problem(line_ + ": malformed");
            return;
        }
        const std::string type = Unquoted(fields_[2]);
        const auto known = std::find_if(std::begin(kBarcodeTypes), std::end(kBarcodeTypes),
                                        [&](const BarcodeType& t) { return type == t.name; });
        if (known == std::end(kBarcodeTypes)) {
            out_.Problem(line_ + ": type " + type + " not read");
            return;
        }
        const int height = size[0], readable = size[1], rotation = Rotation(size[2]), narrow = size[3], wide = size[4];
        if (readable < 0 || readable > 3 || rotation < 0 || narrow < 1 || height < 1)
            out_.Problem(line_ + ": a value out of the manual's range");
        if (known->twoWidths && wide <= narrow) out_.Problem(line_ + ": wide elements no wider than narrow ones");
        if (fields_.size() == 10) out_.Problem(line_ + ": alignment not read");
        if (rotation < 0 || narrow < 1 || height < 1) return;

        PrintedSymbol symbol{line_,
                             known->symbology,
                             Unquoted(fields_.back()),
                             {},
                             rotation,
                             narrow,
                             known->twoWidths ? wide : 0,
                             height,
                             {{"readable", std::to_string(readable)}}};
        SymbolRequest request{known->zint, symbol.data, narrow, symbol.wide, height, -1, known->checkDigit ? 1 : 0};
        if (known->checkDigit) symbol.options["check"] = "added";
        if (!BarcodeData(type, symbol, request)) return;
        const Point at = At(x, y);
        if (x < 0 || y < 0) out_.Problem(line_ + ": negative position");
        DrawSymbol(out_, std::move(symbol), request, at);
    }

    // The data as the symbology takes it: code sets of 128M, EAN and UPC check digits, Codabar's
    // start and stop characters.
    bool BarcodeData(const std::string& type, PrintedSymbol& symbol, SymbolRequest& request)
    {
        if (type == "128M") {
            std::string data, sets, problem;
            if (!ManualCode128(symbol.data, data, sets, problem)) {
                out_.Problem(line_ + ": " + problem);
                return false;
            }
            symbol.data = request.data = data;
            symbol.options["codeSets"] = sets;
        } else if (type == "CODA") {
            const auto startStop = [](char c) { return c >= 'A' && c <= 'D'; };
            if (symbol.data.size() < 2 || !startStop(symbol.data.front()) || !startStop(symbol.data.back())) {
                out_.Problem(line_ + ": Codabar content without its start and stop characters");
                return false;
            }
        } else if (const int zint = EanUpcSymbology(symbol.symbology, symbol.data.size()); zint != 0) {
            request.zintSymbology = zint;
        }
        return true;
    }

    void QrCode()
    {
        std::vector<int> v;
        if (!Drawing() || !FieldCount(7, 9) || !Numbers(0, 2, v) || !IsQuoted(fields_.back())) return;
        static const std::map<std::string, int> kLevels{{"L", 1}, {"M", 2}, {"Q", 3}, {"H", 4}};
        const auto level = kLevels.find(fields_[2]);
        const std::optional<int> cell = Integer(fields_[3]), turn = Integer(fields_[5]);
        std::string model = "M1";
        for (size_t i = 6; i + 1 < fields_.size(); ++i)
            if (!fields_[i].empty() && fields_[i][0] == 'M') model = fields_[i];
        if (level == kLevels.end() || !cell || *cell < 1 || *cell > 10 || !turn || Rotation(*turn) < 0) {
            out_.Problem(line_ + ": a value out of the manual's range");
            return;
        }
        if (fields_[4] != "A") out_.Problem(line_ + ": manual encoding not read");
        if (model != "M2") out_.Problem(line_ + ": QR Code model " + model.substr(1) + " (the manual's default is M1)");
        PrintedSymbol symbol{line_, "QR Code", Unquoted(fields_.back()),
                             {},    *turn,     *cell,
                             0,     *cell,     {{"level", fields_[2]}, {"model", model}}};
        SymbolRequest request{BARCODE_QRCODE, symbol.data, *cell, 0, *cell, level->second};
        if (v[0] < 0 || v[1] < 0) out_.Problem(line_ + ": negative position");
        DrawSymbol(out_, std::move(symbol), request, At(v[0], v[1]));
    }

    void Pdf417()
    {
        std::vector<int> v;
        if (!Drawing() || fields_.size() < 6 || !Numbers(0, 5, v) || !IsQuoted(fields_.back())) {
            out_.Problem(line_ + ": malformed");
            return;
        }
        const int counterClockwise = Rotation(v[4]);
        std::map<char, int> options = LetterOptions(5, "U");
        for (const char required : {'E', 'W', 'H', 'C', 'M'})
            if (!options.count(required)) out_.Problem(line_ + ": option " + required + " left to the printer");
        if (options.count('U') || options.count('L') || options.count('R') || options.count('P'))
            out_.Problem(line_ + ": an option this reader does not draw");
        if (options.count('M') && options['M'] != 0) out_.Problem(line_ + ": M1 (centred in the area) not read");
        if (counterClockwise < 0 || !options.count('W') || !options.count('H')) return;

        const int level = options.count('E') ? options['E'] : -1, columns = options.count('C') ? options['C'] : 0;
        PrintedSymbol symbol{line_,
                             "PDF 417",
                             Unquoted(fields_.back()),
                             {},
                             (360 - counterClockwise) % 360,
                             options['W'],
                             0,
                             options['H'],
                             {{"level", std::to_string(level)}, {"columns", std::to_string(columns)}}};
        const int zint = options.count('T') && options['T'] ? BARCODE_PDF417COMP : BARCODE_PDF417;
        const SymbolRequest request{zint, symbol.data, options['W'], 0, options['H'], level, columns};
        if (v[0] < 0 || v[1] < 0) out_.Problem(line_ + ": negative position");
        const size_t before = out_.symbols.size();
        if (!DrawSymbol(out_, std::move(symbol), request, At(v[0], v[1])) || out_.symbols.size() == before) return;
        PrintedSymbol& drawn = out_.symbols.back();
        const bool upright = counterClockwise % 180 == 0;
        const int across = upright ? drawn.ink.Width() : drawn.ink.Height(),
                  down = upright ? drawn.ink.Height() : drawn.ink.Width();
        drawn.options["rows"] = std::to_string(down / options['H']);
        if (across > v[2] || down > v[3]) out_.Problem(line_ + ": the symbol is larger than its area");
    }

    void DataMatrix()
    {
        std::vector<int> v;
        if (!Drawing() || fields_.size() < 5 || !Numbers(0, 4, v) || !IsQuoted(fields_.back())) {
            out_.Problem(line_ + ": malformed");
            return;
        }
        std::map<char, int> options;
        std::vector<int> size;
        for (size_t i = 4; i + 1 < fields_.size(); ++i) {
            const std::string& f = fields_[i];
            if (const std::optional<int> bare = Integer(f)) {
                size.push_back(*bare);
            } else if (const std::optional<int> value =
                           f.size() > 1 ? Integer(std::string_view(f).substr(1)) : std::nullopt) {
                options[f[0]] = *value;
            } else {
                out_.Problem(line_ + ": option " + f + " not read");
            }
        }
        // The manual takes rows and columns of 10 to 144: not the rectangles 8 × 18 and 8 × 32.
        const bool outside = size.size() == 2 && (size[0] != 0 || size[1] != 0) &&
                             std::any_of(size.begin(), size.end(), [](int n) { return n < 10 || n > 144; });
        const int option = size.size() == 2 && !outside ? DataMatrixSizeOption(size[0], size[1]) : 0;
        if (outside)
            out_.Problem(line_ + ": symbol rows and columns outside the manual's 10 to 144");
        else if (option == 0)
            out_.Problem(line_ + ": symbol rows and columns left to the printer");
        if (!options.count('x')) out_.Problem(line_ + ": module size left to the printer");
        const int turn = options.count('r') ? Rotation(options['r']) : 0;
        if (turn < 0) out_.Problem(line_ + ": rotation out of the manual's range");
        if (options.count('c') || (options.count('a') && options['a'] != 0 && option > 0 && option <= 24))
            out_.Problem(line_ + ": an option this reader does not draw");
        if (option == 0 || !options.count('x') || turn < 0) return;

        const int module = options['x'];
        PrintedSymbol symbol{
            line_, "Data Matrix", Unquoted(fields_.back()),
            {},    turn,          module,
            0,     module,        {{"rows", std::to_string(size[0])}, {"columns", std::to_string(size[1])}}};
        SymbolRequest request{BARCODE_DATAMATRIX, symbol.data, module, 0, module, -1, option};
        if (v[0] < 0 || v[1] < 0) out_.Problem(line_ + ": negative position");
        DrawSymbol(out_, std::move(symbol), request, At(v[0], v[1]));
    }

    // The width of content in font's cells; 0 for a font this reader does not know.
    int TextWidth(const std::string& font, const std::string& content, int& height) const
    {
        if (font == "TSS24.BF2") {
            height = 24;
            int width = 0;
            for (size_t i = 0; i < content.size(); ++i) {
                const bool twoBytes = static_cast<unsigned char>(content[i]) >= 0x80 && i + 1 < content.size();
                width += twoBytes ? 24 : 12;
                if (twoBytes) ++i;
            }
            return width;
        }
        if (dpi_ != 203) return 0;
        for (const FontCell& cell : kFonts203)
            if (font == cell.name) {
                height = cell.height;
                return cell.width * static_cast<int>(content.size());
            }
        return 0;
    }

    void Text()
    {
        std::vector<int> v;
        if (!Drawing() || !FieldCount(7, 8) || !Numbers(0, 2, v)) return;
        std::vector<int> t;
        if (!Numbers(3, 3, t) || !IsQuoted(fields_[2]) || !IsQuoted(fields_.back())) return;
        if (fields_.size() == 8) out_.Problem(line_ + ": alignment not read");
        const int turn = Rotation(t[0]);
        int height = 0;
        const int width = TextWidth(Unquoted(fields_[2]), Unquoted(fields_.back()), height);
        if (turn < 0 || t[1] < 1 || t[1] > 10 || t[2] < 1 || t[2] > 10 || width == 0) {
            out_.Problem(line_ + ": font, turn or multiplication not read");
            return;
        }
        const Rect box = TurnedBox(At(v[0], v[1]), width * t[1], height * t[2], turn);
        Placed(box, v[0], v[1]);
        out_.Fill(box);
    }

    int dpi_;
    std::string name_;
    int width_ = 0, height_ = 0;
    Point reference_;
    bool sized_ = false, directed_ = false, referenced_ = false, shifted_ = false, cleared_ = false, printed_ = false;
};

}  // namespace tspl

Printout ReadTspl(std::string_view stream, int dpi)
{
    return tspl::TsplReader(stream, dpi).Read();
}

}  // namespace printout
