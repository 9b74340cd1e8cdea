#include "tests/printing/readers/PplbReader.h"

#include <zint.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/printing/readers/InkPlacing.h"
#include "tests/printing/readers/PcxFile.h"
#include "tests/printing/readers/SymbolPlacing.h"

namespace printout {

// Named apart: the readers build in one batch.
namespace pplb_reading {

struct Symbology {
    std::string_view code;
    const char* name;
    int zint;
    bool twoWidths;
    int option2 = 0;           // zint's check-digit option
    const char* codeSet = "";  // Code 128's start code set, when the selection names one
};

// The bar code selections of B that our streams can carry.
constexpr Symbology kSymbologies[] = {
    {"1", "Code 128", BARCODE_CODE128, false},
    {"1A", "Code 128", BARCODE_CODE128, false, 0, "A"},
    {"1B", "Code 128", BARCODE_CODE128B, false, 0, "B"},
    {"1C", "Code 128", BARCODE_CODE128, false, 0, "C"},
    {"2", "Interleaved 2 of 5", BARCODE_C25INTER, true},
    {"2C", "Interleaved 2 of 5", BARCODE_C25INTER, true, 1},
    {"3", "Code 39", BARCODE_CODE39, true},
    {"3C", "Code 39", BARCODE_CODE39, true, 1},
    {"3E", "Code 39 Extended", BARCODE_EXCODE39, true},
    {"3F", "Code 39 Extended", BARCODE_EXCODE39, true, 1},
    {"9", "Code 93", BARCODE_CODE93, false},
    {"E30", "EAN 13", BARCODE_EANX, false},
    {"E80", "EAN 8", BARCODE_EANX, false},
    {"UA0", "UPC A", BARCODE_UPCA, false},
    {"UE0", "UPC E", BARCODE_UPCE, false},
    {"K", "Codabar", BARCODE_CODABAR, true},
    {"P", "Postnet", BARCODE_POSTNET, false},
};

// Set-up lines our streams send that neither manual has; they draw nothing, and the reader passes
// over them: ZN and the ESC block of the printer's own set-up.
constexpr std::string_view kIgnoredSetUp[] = {"ZN", "\033KIZZQ", "\033KI9+", "\033Arg\033\033label ", "\033\033exit"};

bool IgnoredSetUp(std::string_view line)
{
    return std::any_of(std::begin(kIgnoredSetUp), std::end(kIgnoredSetUp),
                       [&](std::string_view start) { return line.substr(0, start.size()) == start; });
}

const Symbology* FindSymbology(std::string_view code)
{
    for (const Symbology& s : kSymbologies)
        if (s.code == code) return &s;
    return nullptr;
}

// The parameters of a command after its letters: comma-separated; a quoted field, escaped quotes
// and backslashes inside it, stays whole with its quotes.
std::vector<std::string> Fields(std::string_view text)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '\\' && i + 1 < text.size()) {
            fields.back() += c;
            fields.back() += text[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            fields.emplace_back();
            continue;
        }
        fields.back() += c;
    }
    return fields;
}

// The text between the quotes of a field, a backslash taking the next character as it is; nothing
// when the field is not quoted.
std::optional<std::string> Unquoted(const std::string& field)
{
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') return std::nullopt;
    std::string out;
    for (size_t i = 1; i + 1 < field.size(); ++i) {
        if (field[i] == '\\' && i + 2 < field.size()) ++i;
        out += field[i];
    }
    return out;
}

std::optional<int> Number(const std::string& field)
{
    if (field.empty() || field.size() > 9) return std::nullopt;
    size_t start = field[0] == '-' ? 1 : 0;
    if (start == field.size()) return std::nullopt;
    for (size_t i = start; i < field.size(); ++i)
        if (field[i] < '0' || field[i] > '9') return std::nullopt;
    return std::stoi(field);
}

class Reader {
public:
    Printout Read(std::string_view stream)
    {
        for (size_t at = 0; at < stream.size();) {
            const size_t lf = stream.find('\n', at);
            std::string_view line = stream.substr(at, lf == std::string_view::npos ? std::string_view::npos : lf - at);
            at = lf == std::string_view::npos ? stream.size() : lf + 1;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.rfind("GM", 0) == 0) {
                at = Store(line, stream, at);
                continue;
            }
            Command(line);
        }
        if (!printed_) out_.Problem("no P: the label is never printed");
        Finish();
        return std::move(out_);
    }

private:
    void Command(std::string_view line)
    {
        const std::string text(line);
        if (text.empty() || IgnoredSetUp(text)) return;
        if (text[0] == '\x1b') return out_.Problem("not a PPLB command: ESC" + text.substr(1));
        const auto starts = [&](const char* letters) { return text.rfind(letters, 0) == 0; };
        if (starts("GG")) return Place(Fields(text.substr(2)), text);
        if (starts("GK")) return Forget(text.substr(2), text);
        if (starts("LO") || starts("LE") || starts("LW")) return Line(text[1], Fields(text.substr(2)), text);
        if (starts("JF") || starts("JB")) return;
        if (starts("ZT") || starts("ZB")) {
            if (text.size() != 2) return out_.Problem("malformed: " + text);
            fromBottom_ = text[1] == 'B';
            return;
        }
        switch (text[0]) {
            case 'N':
                return Clear(text);
            case 'q':
                return Width(text);
            case 'Q':
                return Height(text);
            case 'I':
                return Characters(text);
            case 'O':
                return;
            case 'D':
                return Density(text);
            case 'R':
                return Reference(Fields(text.substr(1)), text);
            case 'X':
                return Box(Fields(text.substr(1)), text);
            case 'B':
                return Barcode(Fields(text.substr(1)), text);
            case 'b':
                return TwoD(text);
            case 'P':
                return Print(text);
            default:
                return out_.Problem("command not read: " + text);
        }
    }

    // GM"name"size LF, then size bytes of PCX.
    size_t Store(std::string_view line, std::string_view stream, size_t data)
    {
        const std::string text(line);
        const size_t close = text.find('"', 3);
        const std::optional<int> size = close == std::string::npos ? std::nullopt : Number(text.substr(close + 1));
        if (text.size() < 3 || text[2] != '"' || !size || *size < 0) {
            out_.Problem("malformed: " + text);
            return data;
        }
        const std::string name = text.substr(3, close - 3);
        if (static_cast<size_t>(*size) > stream.size() - data) {
            out_.Problem("GM data cut short: " + text);
            return stream.size();
        }
        const PcxFile pcx = ReadPcx(stream.substr(data, static_cast<size_t>(*size)));
        if (pcx.picture.isNull())
            out_.Problem("GM \"" + name + "\": " + pcx.error);
        else if (pcx.length != static_cast<size_t>(*size))
            out_.Problem("GM \"" + name + "\": " + std::to_string(*size) + " bytes announced, the PCX takes " +
                         std::to_string(pcx.length));
        graphics_[name] = pcx.picture;
        return data + static_cast<size_t>(*size);
    }

    void Forget(const std::string& name, const std::string& text)
    {
        const std::optional<std::string> quoted = Unquoted(name);
        if (!quoted) return out_.Problem("GK without its quoted name: " + text);
        if (*quoted == "*")
            graphics_.clear();
        else
            graphics_.erase(*quoted);
    }

    void Place(const std::vector<std::string>& f, const std::string& text)
    {
        const std::optional<std::string> name = f.size() == 3 ? Unquoted(f[2]) : std::nullopt;
        const std::optional<Point> at = Position(f, text);
        if (!name || !at) return out_.Problem("malformed: " + text);
        const auto stored = graphics_.find(*name);
        if (stored == graphics_.end() || stored->second.isNull())
            return out_.Problem("GG of a graphic not stored: " + text);
        Ink(text, *at, stored->second);
    }

    void Line(char kind, const std::vector<std::string>& f, const std::string& text)
    {
        const std::optional<Point> at = Position(f, text);
        const std::optional<int> w = f.size() == 4 ? Number(f[2]) : std::nullopt;
        const std::optional<int> h = f.size() == 4 ? Number(f[3]) : std::nullopt;
        if (!at || !w || !h || *w < 1 || *h < 1) return out_.Problem("malformed: " + text);
        Start();
        const Rect r{at->x, at->y, at->x + *w, at->y + *h};
        Inside(text, r);
        if (kind == 'W') {
            for (int y = std::max(r.top, 0); y < std::min(r.bottom, out_.height); ++y)
                for (int x = std::max(r.left, 0); x < std::min(r.right, out_.width); ++x)
                    out_.label.scanLine(y)[x] = 255;
            return;
        }
        out_.Fill(r, kind == 'E');
    }

    void Box(const std::vector<std::string>& f, const std::string& text)
    {
        std::vector<int> v;
        for (const std::string& field : f)
            if (const std::optional<int> n = Number(field)) v.push_back(*n);
        if (f.size() != 5 || v.size() != 5 || v[2] < 1) return out_.Problem("malformed: " + text);
        if (v[0] < 0 || v[1] < 0) out_.Problem("negative position: " + text);
        Start();
        const Rect r{std::min(v[0], v[3]) + refX_, std::min(v[1], v[4]) + refY_, std::max(v[0], v[3]) + refX_,
                     std::max(v[1], v[4]) + refY_};
        const int t = v[2];
        Inside(text, r);
        out_.Fill({r.left, r.top, r.right, std::min(r.top + t, r.bottom)});
        out_.Fill({r.left, std::max(r.bottom - t, r.top), r.right, r.bottom});
        out_.Fill({r.left, r.top, std::min(r.left + t, r.right), r.bottom});
        out_.Fill({std::max(r.right - t, r.left), r.top, r.right, r.bottom});
    }

    // Bp1,p2,p3,p4,p5,p6,p7,p8,"DATA"
    void Barcode(std::vector<std::string> f, const std::string& text)
    {
        if (f.size() == 10 && f[8].empty()) {
            out_.Problem("B with a ninth, empty parameter before its data: " + text);
            f.erase(f.begin() + 8);
        }
        const std::optional<std::string> data = f.size() == 9 ? Unquoted(f[8]) : std::nullopt;
        const std::optional<Point> at = Position(f, text);
        const std::optional<int> turn = f.size() == 9 ? Number(f[2]) : std::nullopt;
        const std::optional<int> narrow = f.size() == 9 ? Number(f[4]) : std::nullopt;
        const std::optional<int> wide = f.size() == 9 ? Number(f[5]) : std::nullopt;
        const std::optional<int> height = f.size() == 9 ? Number(f[6]) : std::nullopt;
        if (!data || !at || !turn || !narrow || !wide || !height) return out_.Problem("malformed: " + text);
        const Symbology* symbology = FindSymbology(f[3]);
        if (!symbology) return out_.Problem("bar code selection not read: " + text);
        if (*turn < 0 || *turn > 3) return out_.Problem("rotation out of 0–3: " + text);
        if (*narrow < 1 || *height < 1) return out_.Problem("narrow bar or height below 1: " + text);
        if (symbology->twoWidths && *wide <= *narrow) out_.Problem("wide bar not wider than the narrow one: " + text);
        if (f[7] != "B" && f[7] != "N") out_.Problem("human-readable flag neither B nor N: " + text);

        SymbolRequest request;
        request.zintSymbology = symbology->zint;
        request.data = *data;
        request.module = *narrow;
        request.wide = symbology->twoWidths ? *wide : 0;
        request.height = *height;
        request.option2 = symbology->option2;
        PrintedSymbol symbol;
        symbol.command = text;
        symbol.symbology = symbology->name;
        symbol.data = *data;
        symbol.rotation = *turn * 90;
        symbol.module = request.module;
        symbol.wide = request.wide;
        symbol.height = request.height;
        symbol.options["human readable"] = f[7];
        if (*symbology->codeSet != '\0') symbol.options["code set"] = symbology->codeSet;
        Symbol(std::move(symbol), request, *at);
    }

    // bp1,p2,Q,[m,s,e,i]"DATA": the options each start with their letter; commas between them are
    // optional.
    void TwoD(const std::string& text)
    {
        const size_t quote = text.find('"');
        const std::vector<std::string> f = Fields(text.substr(1, quote == std::string::npos ? quote : quote - 1));
        const std::optional<std::string> data =
            quote == std::string::npos ? std::nullopt : Unquoted(text.substr(quote));
        const std::optional<Point> at = f.size() >= 3 ? Position({f[0], f[1]}, text) : std::nullopt;
        if (!data || !at) return out_.Problem("malformed: " + text);
        if (f[2] != "Q") return out_.Problem("2-D symbol not read: " + text);
        std::string options;
        for (size_t i = 3; i < f.size(); ++i) options += f[i];
        std::map<char, std::string> values{{'m', "2"}, {'s', "3"}, {'e', "M"}, {'i', "A"}};
        for (size_t i = 0; i < options.size();) {
            const char key = options[i++];
            if (!values.count(key)) return out_.Problem("QR option not read: " + text);
            size_t end = i;
            if (key == 'm' || key == 's')
                while (end < options.size() && options[end] >= '0' && options[end] <= '9') ++end;
            else
                end = std::min(i + 1, options.size());
            values[key] = options.substr(i, end - i);
            i = end;
        }
        const std::optional<int> scale = Number(values['s']);
        const std::string level = values['e'];
        const size_t levelIndex = std::string("LMQH").find(level);
        if (!scale || *scale < 1 || *scale > 99) return out_.Problem("QR scale out of 1–99: " + text);
        if (level.size() != 1 || levelIndex == std::string::npos) return out_.Problem("QR level not read: " + text);
        if (values['m'] != "1" && values['m'] != "2") return out_.Problem("QR model not read: " + text);
        if (values['m'] == "1") out_.Problem("QR Code model 1 (drawn here as model 2, the preview's): " + text);
        if (values['i'] != "A") out_.Problem("QR data input mode not automatic: " + text);

        SymbolRequest request;
        request.zintSymbology = BARCODE_QRCODE;
        request.data = *data;
        request.module = *scale;
        request.height = *scale;
        request.option1 = static_cast<int>(levelIndex) + 1;
        PrintedSymbol symbol;
        symbol.command = text;
        symbol.symbology = "QR Code";
        symbol.data = *data;
        symbol.module = *scale;
        symbol.height = *scale;
        symbol.options = {{"model", values['m']}, {"level", level}, {"input", values['i']}};
        Symbol(std::move(symbol), request, *at);
    }

    void Symbol(PrintedSymbol symbol, const SymbolRequest& request, Point at)
    {
        std::string error;
        const QImage picture = SymbolPicture(request, &error);
        if (picture.isNull()) return out_.Problem("symbol not drawn (" + error + "): " + symbol.command);
        Start();
        // Turned clockwise about its first bar's corner.
        const QImage turned = Turned(picture, symbol.rotation);
        const Point corner = TurnedCorner(at, picture.size(), symbol.rotation, Pivot::TopLeft);
        symbol.ink = Ink(symbol.command, corner, turned);
        out_.symbols.push_back(std::move(symbol));
    }

    Rect Ink(const std::string& text, Point at, const QImage& picture)
    {
        Start();
        return StampChecked(out_, text, at, picture);
    }

    // x and y of the first two fields, moved by the reference point; negative ones are a problem.
    std::optional<Point> Position(const std::vector<std::string>& f, const std::string& text)
    {
        const std::optional<int> x = f.size() >= 2 ? Number(f[0]) : std::nullopt;
        const std::optional<int> y = f.size() >= 2 ? Number(f[1]) : std::nullopt;
        if (!x || !y) return std::nullopt;
        if (*x < 0 || *y < 0) out_.Problem("negative position: " + text);
        return Point{*x + refX_, *y + refY_};
    }

    void Inside(const std::string& text, const Rect& ink) { CheckOnLabel(out_, text, ink); }

    void Clear(const std::string& text)
    {
        if (text != "N") return out_.Problem("malformed: " + text);
        if (!out_.label.isNull()) out_.label.fill(255);
        out_.symbols.clear();
    }

    void Width(const std::string& text)
    {
        const std::optional<int> w = Number(text.substr(1));
        if (!w || *w < 1) return out_.Problem("malformed: " + text);
        width_ = *w;
    }

    // Qp1,p2[,±p3]: form length and gap (or black mark) in dots.
    void Height(const std::string& text)
    {
        const std::vector<std::string> f = Fields(text.substr(1));
        const std::optional<int> h = Number(f[0]);
        if (!h || *h < 1 || f.size() < 2) return out_.Problem("malformed: " + text);
        height_ = *h;
    }

    void Characters(const std::string& text)
    {
        const std::vector<std::string> f = Fields(text.substr(1));
        if (f.empty() || (f[0] != "7" && f[0] != "8")) out_.Problem("malformed: " + text);
    }

    void Density(const std::string& text)
    {
        const std::optional<int> d = Number(text.substr(1));
        if (!d || *d < 0 || *d > 15) out_.Problem("density out of 0–15: " + text);
    }

    void Reference(const std::vector<std::string>& f, const std::string& text)
    {
        const std::optional<int> x = f.size() == 2 ? Number(f[0]) : std::nullopt;
        const std::optional<int> y = f.size() == 2 ? Number(f[1]) : std::nullopt;
        if (!x || !y || *x < 0 || *y < 0) return out_.Problem("malformed: " + text);
        refX_ = *x, refY_ = *y;
    }

    void Print(const std::string& text)
    {
        const std::optional<int> copies = Number(Fields(text.substr(1))[0]);
        if (!copies || *copies < 1) out_.Problem("malformed: " + text);
        printed_ = true;
    }

    // The label is made at its first ink, at the size the stream set.
    void Start()
    {
        if (started_) return;
        started_ = true;
        if (width_ == 0) out_.Problem("no q: the label's width is left to the printer");
        if (height_ == 0) out_.Problem("no Q: the label's length is left to the printer");
        out_.Start(width_, height_);
    }

    void Finish()
    {
        Start();
        if (!fromBottom_) return;
        out_.label = Turned(out_.label, 180);
        for (PrintedSymbol& s : out_.symbols) {
            s.ink = {out_.width - s.ink.right, out_.height - s.ink.bottom, out_.width - s.ink.left,
                     out_.height - s.ink.top};
            s.rotation = (s.rotation + 180) % 360;
        }
    }

    Printout out_;
    std::map<std::string, QImage> graphics_;
    int width_ = 0, height_ = 0, refX_ = 0, refY_ = 0;
    bool started_ = false, printed_ = false, fromBottom_ = false;
};

}  // namespace pplb_reading

Printout ReadPplb(std::string_view stream)
{
    return pplb_reading::Reader().Read(stream);
}

}  // namespace printout
