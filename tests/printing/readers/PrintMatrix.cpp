/*
 * Runs a matrix of print cases and checks what a printer would print against the designer's
 * preview. Kinds builds one element of each kind as a packed record, and Cases gives each kind
 * four turns, each paired with a resolution, a place on or partly off the label, and a label turn.
 * For each case, ProbeElement previews the element alone to learn its unturned ink and symbol
 * size. RunPrintMatrix then places the element on a 60 × 40 mm label, previews it, encodes the
 * job, and passes the stream to the given reader. The printout's size, ink, problems and symbols
 * are compared with the preview, and each failing case is kept in the report with the stream's
 * lines.
 */
#include "tests/printing/readers/PrintMatrix.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "model/file/ElementRecord.h"
#include "model/file/LabelFrame.h"
#include "model/print/KCode.h"
#include "model/print/PrintUnits.h"
#include "platform/LogFont.h"
#include "printing/engine/LabelRendering.h"
#include "printing/engine/VRLContext.h"

namespace printout {

namespace {

using morvak::PackedRecord;

// Hundredths of a millimetre, as records keep lengths.
constexpr int32_t Mm(double mm)
{
    // The cast drops the fraction rather than rounding, so 1.355 mm becomes 135 or so hundredths,
    // never 136.
    return static_cast<int32_t>(mm * 100);
}

// What the printer must draw itself when the language has the symbol's command.
struct Native {
    std::string symbology;  // as PrintedSymbol names it
    std::string data;
    int module = 0;         // dots
    // Wide bar over narrow bar; 0 for one-width symbologies, and CompareSymbol then checks no wide
    // width.
    double ratio = 0;       // two-width symbologies
    // One of L, M, Q, H, or 0 when the element sets no level, which skips the level check.
    char level = 0;         // QR Code
    bool textLine = false;  // an interpretation line beside the bars
    bool digits = false;    // EAN and UPC
    // Used with module by PreviewModules to count rows of Data Matrix and PDF417 from the
    // preview's ink.
    int rowHeight = 0;      // 2-D codes: dots per row
};

// One element kind: its record with its corner at (x, y), turned by angle; codes take their box
// (w × h) from their symbol, as the designer saves them.
struct Kind {
    std::string name;
    // x, y, w and h are hundredths of a millimetre and angle is degrees; only the code kinds use w
    // and h, and the others ignore them.
    std::function<PackedRecord(int32_t x, int32_t y, int32_t angle, int32_t w, int32_t h)> make;
    Native native;
};

// The height goes through Mm, so fonts are sized in hundredths of a millimetre like every other
// length in a record.
morvak::StoredFont Font(double mm)
{
    morvak::StoredFont font;
    SetFaceName(font, QStringLiteral("WenQuanYi Zen Hei"));
    font.lfHeight = Mm(mm);
    font.lfWeight = 400;
    return font;
}

// w, h and fontMm are millimetres; vAlign defaults to 0, and only the centred, overflowing kind
// sets it to 1.
Kind Text(std::string name, bool singleLine, bool invert, bool boxBackground, const char* content, double w, double h,
          int32_t vAlign = 0, double fontMm = 4)
{
    return {std::move(name),
            [=](int32_t x, int32_t y, int32_t angle, int32_t, int32_t) {
                morvak::TextRecord r;
                r.x = x, r.y = y, r.width = Mm(w), r.height = Mm(h), r.angle = angle, r.vAlign = vAlign;
                r.singleLine = singleLine ? 1 : 0, r.invert = invert ? 1 : 0, r.boxBackground = boxBackground ? 1 : 0;
                r.font = Font(fontMm);
                r.rawContent = content;
                return morvak::PackRecord(r);
            },
            {}};
}

// adjust runs after the defaults, so it can override them, such as a corner radius or a fill
// colour.
template <class Record>
Kind Shape(std::string name, double w, double h, std::function<void(Record&)> adjust = {})
{
    return {std::move(name),
            [=](int32_t x, int32_t y, int32_t angle, int32_t, int32_t) {
                Record r;
                r.x = x, r.y = y, r.width = Mm(w), r.height = Mm(h), r.angle = angle, r.lineWidth = Mm(0.4);
                if (adjust) adjust(r);
                return morvak::PackRecord(r);
            },
            {}};
}

Kind Line(std::string name, double dx, double dy, int32_t style, double widthMm = 0.4)
{
    // A line has no angle of its own: turning it turns its end.
    return {
        std::move(name),
        [=](int32_t x, int32_t y, int32_t angle, int32_t, int32_t) {
            // Clockwise quarter-turn matrices in y-down coordinates. At 90 the end (dx, dy) goes
            // to (-dy, dx), so the slanted line's end moves from (18, 12) mm to (-12, 18) mm from
            // its start.
            const double turns[4][2][2] = {{{1, 0}, {0, 1}}, {{0, -1}, {1, 0}}, {{-1, 0}, {0, -1}}, {{0, 1}, {-1, 0}}};
            // Cases only passes multiples of 90, so the index runs 0 to 3, and 360 would wrap to
            // 0.
            const auto& t = turns[(angle / 90) % 4];
            morvak::LineRecord r;
            r.x = x, r.y = y;
            r.x2 = x + Mm(t[0][0] * dx + t[0][1] * dy), r.y2 = y + Mm(t[1][0] * dx + t[1][1] * dy);
            r.lineWidth = Mm(widthMm), r.lineStyle = style;
            return morvak::PackRecord(r);
        },
        {}};
}

// A 60 × 40 white picture with a black band along the top, one down the left side, and a block
// off-centre. These make the picture's orientation visible in its ink.
std::vector<uint8_t> PngOfPicture()
{
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 60, 6, Qt::black);
    painter.fillRect(0, 0, 6, 40, Qt::black);
    painter.fillRect(20, 16, 30, 18, Qt::black);
    // The painter must end before the image is saved, or the PNG could miss the fills.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

Kind Barcode(std::string name, const char* type, const char* content, double ratio, bool showText, std::string expected)
{
    const std::string t = type;
    // rfind with position 0 tests only for a prefix, so "EAN 13", "EAN 8" and "UPC A" all count.
    const bool digits = t.rfind("EAN", 0) == 0 || t.rfind("UPC", 0) == 0;
    // The module of 2 matches the record's moduleWidth. expected is the data the printed symbol
    // must carry, which can differ from content, as Codabar's A123456B does.
    Native native{type, std::move(expected), 2, ratio, 0, showText, digits};
    return {std::move(name),
            [=](int32_t x, int32_t y, int32_t angle, int32_t w, int32_t h) {
                morvak::BarcodeRecord r;
                r.x = x, r.y = y, r.width = w, r.height = h, r.angle = angle, r.moduleWidth = 2, r.barHeight = Mm(8);
                r.checkDigit = native.digits ? 1 : 0;  // EAN and UPC content without its check digit
                // The record always gets a ratio (2.0 when none is given), while Native keeps 0 so
                // that no wide width is checked.
                r.wideRatio = static_cast<float>(ratio > 0 ? ratio : 2.0);
                r.showText = showText ? 1 : 0;
                r.font = Font(3);
                r.typeName = type;
                r.rawContent = content;
                return morvak::PackRecord(r);
            },
            native};
}

Kind Code2D(std::string name, const char* type, const char* content, int32_t level, int module, int rowHeight)
{
    // level picks from "LMQH", so 1 gives 'M' and 3 gives 'H'; -1 gives '\0', which means no
    // level.
    Native native{type, content, module, 0, level >= 0 ? "LMQH"[level] : '\0', false, false, rowHeight};
    return {std::move(name),
            [=](int32_t x, int32_t y, int32_t angle, int32_t w, int32_t h) {
                morvak::Barcode2DRecord r;
                r.x = x, r.y = y, r.width = w, r.height = h, r.angle = angle, r.moduleWidth = module,
                r.moduleHeight = rowHeight;
                // The record cannot hold -1, so a missing level is stored as 0.
                r.errorLevel = std::max(level, 0);
                r.typeName = type;
                r.rawContent = content;
                return morvak::PackRecord(r);
            },
            native};
}

// The order matters: Cases picks each kind's pairings from its index, so inserting a kind moves
// the pairings of every kind after it.
std::vector<Kind> Kinds()
{
    std::vector<Kind> kinds = {
        Text("text", true, false, false, "QDK 标签 12", 22, 6),
        Text("multi-line text", false, false, false, "第一行文字\n第二行 ABC", 20, 12),
        Text("reversed text", true, true, false, "反白 QDK", 22, 7),
        Text("reversed text, whole box", true, true, true, "反白 QDK", 22, 7),
        {"word art",
         [](int32_t x, int32_t y, int32_t angle, int32_t, int32_t) {
             morvak::WordArtRecord r;
             r.x = x, r.y = y, r.width = Mm(22), r.height = Mm(10), r.angle = angle, r.effect = 2;
             r.font = Font(5);
             r.text = "艺术字 QDK";
             return morvak::PackRecord(r);
         },
         {}},
        {"picture",
         [](int32_t x, int32_t y, int32_t angle, int32_t, int32_t) {
             morvak::ImageRecord r;
             r.x = x, r.y = y, r.width = Mm(15), r.height = Mm(10), r.angle = angle;
             r.picture = PngOfPicture();
             return morvak::PackRecord(r);
         },
         {}},
        {"table",
         [](int32_t x, int32_t y, int32_t angle, int32_t, int32_t) {
             morvak::TableRecord r;
             r.x = x, r.y = y, r.angle = angle, r.lineWidth = Mm(0.3);
             r.rowHeights = {Mm(4), Mm(4)};
             r.columnWidths = {Mm(8), Mm(7)};
             r.cells.resize(4);
             return morvak::PackRecord(r);
         },
         {}},
        {"grid",
         [](int32_t x, int32_t y, int32_t angle, int32_t, int32_t) {
             (void)angle;  // a grid has no angle
             morvak::GridRecord r;
             r.x = x, r.y = y, r.width = Mm(20), r.rowHeight = Mm(5), r.rowCount = 2, r.lineWidth = Mm(0.3);
             r.font = Font(3);
             r.columns = R"([{"Name":"名称","Value":"甲","DataSource":"","Align":0,"Weight":1},)"
                         R"({"Name":"数量","Value":"12","DataSource":"","Align":2,"Weight":1}])";
             return morvak::PackRecord(r);
         },
         {}},
        Line("horizontal line", 20, 0, 0),
        Line("vertical line", 0, 15, 0),
        Line("slanted line", 18, 12, 0),
        Line("styled line", 20, 0, 2),
        Shape<morvak::BoxRecord>("box", 20, 12),
        Shape<morvak::BoxRecord>("rounded box", 20, 12, [](morvak::BoxRecord& r) { r.cornerRadius = Mm(3); }),
        Shape<morvak::BoxRecord>("filled box", 20, 12, [](morvak::BoxRecord& r) { r.fillColor = 0; }),
        Shape<morvak::EllipseRecord>("ellipse", 20, 12),
        Shape<morvak::DiamondRecord>("diamond", 18, 12),
        Shape<morvak::TriangleRecord>("triangle", 18, 12),
        {"icon",
         [](int32_t x, int32_t y, int32_t angle, int32_t, int32_t) {
             morvak::PathRecord r;
             r.x = x, r.y = y, r.width = Mm(12), r.height = Mm(12), r.angle = angle;
             r.points = {{0, 0, 0}, {1, 20, 0}, {1, 20, 8}, {1, 8, 8}, {1, 8, 20}, {0x81, 0, 20}};
             return morvak::PackRecord(r);
         },
         {}},
        Barcode("Code 128", "Code 128", "AB12", 0, false, "AB12"),
        Barcode("Code 39 at 2.0", "Code 39", "AB-12", 2.0, false, "AB-12"),
        Barcode("Code 39 at 2.5", "Code 39", "AB-12", 2.5, false, "AB-12"),
        Barcode("Code 39 at 3.0", "Code 39", "AB-12", 3.0, false, "AB-12"),
        Barcode("Interleaved 2 of 5", "Interleaved 2 of 5", "123456", 2.5, false, "123456"),
        Barcode("Codabar", "Codabar", "123456", 2.5, false, "A123456B"),
        Barcode("EAN-13", "EAN 13", "590123412345", 0, true, "590123412345"),
        Barcode("EAN-8", "EAN 8", "9638507", 0, true, "9638507"),
        Barcode("UPC-A", "UPC A", "03600029145", 0, true, "03600029145"),
        Code2D("QR Code level M", "QR Code", "QDK-2D-TEST", 1, 4, 4),
        Code2D("QR Code level H", "QR Code", "QDK-2D-TEST", 3, 4, 4),
        Code2D("rectangular Data Matrix", "Data Matrix", "DM-QDK-123", -1, 4, 4),
        Code2D("PDF417", "PDF 417", "PDF417-QDK-123", -1, 2, 6),
        Line("thick line", 20, 0, 0, 1.355),  // 16 dots at 300 dpi, 11 at 203
        // Centred lines running past the box's top and bottom: the preview draws them in full.
        Text("multi-line text past its box", false, false, false, "第一行文字\n第二行 ABC\n第三行", 20, 6, 1),
        // A kind's place in this list picks its pairings (Cases). Upright, the next three meet: 203 dpi
        // partly off the left; 300 dpi on the turned label; 203 dpi on the upright label.
        Text("reversed text past its box", true, true, false, "反白AB", 8.47, 6, 0, 3.5),  // 100 dots at 300 dpi
        Shape<morvak::BoxRecord>("wide box", 29.9, 16),
        Code2D("PDF417 at module 3", "PDF 417", "PDF417-QDK-123", -1, 3, 9),
    };
    return kinds;
}

struct Case {
    std::string name;
    const Kind* kind = nullptr;
    int32_t angle = 0;
    int32_t dpi = 203;
    // The a third of the ink goes past the named edge. RunPrintMatrix may swap this side for thin
    // elements.
    int side = -1;  // -1 on the label; 0 left, 1 top, 2 right, 3 bottom: a third of it past that edge
    // Degrees that the whole label is turned; 0 or 90 in the pairings.
    int32_t labelTurn = 0;
};

std::vector<Case> Cases(const std::vector<Kind>& kinds)
{
    // The four pairings of the other axes; each kind's turns take all four.
    const struct {
        int32_t dpi;
        bool off;
        int32_t labelTurn;
    } pairings[] = {{203, false, 0}, {300, true, 90}, {203, true, 0}, {300, false, 90}};
    static const char* const kSides[] = {"left", "top", "right", "bottom"};
    std::vector<Case> cases;
    for (size_t k = 0; k < kinds.size(); ++k)
        for (int t = 0; t < 4; ++t) {
            // Adding the turn index makes each kind's four turns take all four pairings. For
            // example, kind 3 turned 180 takes (3 + 2) % 4 = 1: 300 dpi, off the label, label
            // turned 90.
            const size_t pairing = (k + static_cast<size_t>(t)) % 4;
            const auto& p = pairings[pairing];
            // Off the label: past the left or top edge (where a native command would start at a
            // negative place) on the upright label, past the right or bottom edge on the turned one;
            // left and right for every other kind, top and bottom for the rest.
            const int side = static_cast<int>(k % 2) + (pairing == 1 ? 2 : 0);
            // Cases hold pointers into kinds, so the vector must outlive them.
            Case c{"", &kinds[k], t * 90, p.dpi, p.off ? side : -1, p.labelTurn};
            c.name = kinds[k].name + " turned " + std::to_string(c.angle) + " at " + std::to_string(c.dpi) + " dpi, " +
                     (c.side < 0 ? std::string("on the label") : std::string("partly off the ") + kSides[c.side]) +
                     ", label turned " + std::to_string(c.labelTurn);
            cases.push_back(c);
        }
    return cases;
}

constexpr double kLabelWidthMm = 60, kLabelHeightMm = 40;

// widthMm and heightMm go through Mm. turn becomes the paper's rotation, and the background is
// white.
morvak::PaperRecord Paper(const std::string& language, int32_t dpi, int32_t turn, double widthMm, double heightMm)
{
    morvak::PaperRecord paper;
    paper.width = Mm(widthMm), paper.height = Mm(heightMm), paper.dpi = dpi, paper.rotation = turn;
    paper.backgroundColor = 0xFFFFFF;
    paper.language = language;
    return paper;
}

std::vector<uint8_t> LabelBytes(const morvak::PaperRecord& paper, const PackedRecord& record)
{
    return morvak::AssembleLabel(paper, std::string(), std::string(), {record});
}

// The label's preview, or a reason in error.
QImage Preview(morvak::VRLContext& context, const std::vector<uint8_t>& bytes, std::string& error)
{
    // If loading or rendering fails, the image stays null and error says why. Callers test isNull,
    // not error.
    QImage preview;
    if (context.LoadLabelBytes(bytes.data(), bytes.size(), 0, 1) != 0)
        error = "the label does not load: " + context.Message().toStdString();
    else if (morvak::RenderLabelBitmap(context, false, "{}", preview) != 0)
        error = "no preview: " + context.Message().toStdString();
    return preview;
}

int32_t HundredthsOf(int dots, int32_t dpi)
{
    // Rounded to the nearest hundredth of a millimetre: 100 dots at 300 dpi is 846.67, which
    // becomes 847.
    return static_cast<int32_t>(std::lround(dots * 2540.0 / dpi));
}

std::string BoxText(const Rect& r)
{
    return r.IsEmpty() ? "(no ink)"
                       : "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) +
                             "," + std::to_string(r.bottom) + ")";
}

bool Near(const Rect& a, const Rect& b)
{
    // Two empty boxes match, but an empty box never matches one with ink.
    if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() && b.IsEmpty();
    // Each edge may differ by up to 3 dots.
    return std::abs(a.left - b.left) <= 3 && std::abs(a.top - b.top) <= 3 && std::abs(a.right - b.right) <= 3 &&
           std::abs(a.bottom - b.bottom) <= 3;
}

// The stream's lines, long ones (graphic data) cut in the middle.
std::string StreamLines(const std::string& stream)
{
    std::string lines;
    std::istringstream in(stream);
    for (std::string line; std::getline(in, line);) {
        // getline keeps the CR of a CR LF ending, so it is dropped here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line over 160 characters keeps its first 100 and last 50, so graphic data does not
        // flood the report.
        if (line.size() > 160) line = line.substr(0, 100) + " … " + line.substr(line.size() - 50);
        std::string shown;
        for (const char c : line)
            shown += c >= 32 && c < 127 ? std::string(1, c) : "\\x" + QByteArray(1, c).toHex().toStdString();
        lines += "    " + shown + "\n";
    }
    return lines;
}

// The preview's ink within r.
Rect InkWithin(const QImage& picture, const Rect& r)
{
    // The box is clipped to the picture first, so a box running off the preview, as in the
    // off-label cases, still copies only real pixels.
    const Rect clipped{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, picture.width()),
                       std::min(r.bottom, picture.height())};
    if (clipped.IsEmpty()) return {};
    const Rect ink = InkBox(picture.copy(clipped.left, clipped.top, clipped.Width(), clipped.Height()));
    // InkBox measures the copy from its own corner, so the result is shifted back by the clipped
    // corner into picture coordinates.
    return ink.IsEmpty() ? ink
                         : Rect{ink.left + clipped.left, ink.top + clipped.top, ink.right + clipped.left,
                                ink.bottom + clipped.top};
}

// A symbol with an interpretation line, by its bars: across them, the preview's ink in the half of
// the bars' length away from the line (the digits beside EAN and UPC bars reach up into the other
// half); along them, the preview's edge on the side away from the line.
std::string CompareBars(const QImage& preview, const PrintedSymbol& symbol)
{
    // The symbol's ink as the reader reports it, cut to the preview, so that off-label symbols
    // compare only what shows.
    const Rect b = symbol.ink.Intersected(Rect{0, 0, preview.width(), preview.height()});
    // The line lies below the bars unturned: after the turn, on the side the bottom went to.
    const int turn = symbol.rotation;
    const bool upright = turn == 0 || turn == 180;
    const int midX = (b.left + b.right) / 2, midY = (b.top + b.bottom) / 2;
    // A clockwise turn takes the bottom to the left at 90 and to the top at 270, so the away half
    // is the right half at 90 and the left half at 270. The half is widened by 8 dots across, so
    // ink beyond the reported bars is caught.
    const Rect away = turn == 0     ? Rect{b.left - 8, b.top, b.right + 8, midY}
                      : turn == 90  ? Rect{midX, b.top - 8, b.right, b.bottom + 8}
                      : turn == 180 ? Rect{b.left - 8, midY, b.right + 8, b.bottom}
                                    : Rect{b.left, b.top - 8, midX, b.bottom + 8};
    const Rect across = InkWithin(preview, away);
    // The strip is narrowed by one dot across and widened by 8 along, so the bars' far edge is
    // found without picking up ink beside them.
    const Rect along = upright ? InkWithin(preview, {b.left + 1, b.top - 8, b.right - 1, b.bottom + 8})
                               : InkWithin(preview, {b.left - 8, b.top + 1, b.right + 8, b.bottom - 1});
    std::string why;
    const auto near = [](int x, int y) { return std::abs(x - y) <= 3; };
    if (upright ? !near(across.left, b.left) || !near(across.right, b.right)
                : !near(across.top, b.top) || !near(across.bottom, b.bottom))
        why += "bars across " + BoxText(b) + ", preview " + BoxText(across) + "; ";
    // The bars' edge away from the line: the top unturned, and the right, bottom or left after 90,
    // 180 or 270.
    const int start = turn == 0 ? b.top : turn == 90 ? b.right : turn == 180 ? b.bottom : b.left;
    const int previewStart = turn == 0 ? along.top : turn == 90 ? along.right : turn == 180 ? along.bottom : along.left;
    if (!near(start, previewStart))
        why += "bars start at " + std::to_string(start) + ", preview at " + std::to_string(previewStart) + "; ";
    return why;
}

// The modules across and down of the preview's 2-D symbol, from its unturned ink.
std::pair<int, int> PreviewModules(const Rect& ink, int turn, int module, int rowHeight)
{
    const bool sideways = turn == 90 || turn == 270;
    const int w = sideways ? ink.Height() : ink.Width(), h = sideways ? ink.Width() : ink.Height();
    // Integer division: an ink 100 dots across at module 4 gives 25, and a zero module or row
    // height gives 0.
    return {module > 0 ? w / module : 0, rowHeight > 0 ? h / rowHeight : 0};
}

std::string CompareSymbol(const Case& c, const QImage& preview, const Rect& previewInk, const PrintedSymbol& symbol,
                          int rowHeight)
{
    const Native& native = c.kind->native;
    std::string why;
    if (symbol.symbology != native.symbology) why += "symbology " + symbol.symbology + "; ";
    if (symbol.data != native.data) why += "data \"" + symbol.data + "\", the element's \"" + native.data + "\"; ";
    if (symbol.module != native.module) why += "module " + std::to_string(symbol.module) + "; ";
    if (native.ratio > 0) {
        // Rounded wide width in dots: module 2 at 2.5 gives 5, and at 3.0 gives 6.
        const int wide = static_cast<int>(std::lround(native.module * native.ratio));
        if (symbol.wide != wide)
            why += "wide " + std::to_string(symbol.wide) + ", preview " + std::to_string(wide) + "; ";
    }
    const auto option = [&](const char* key) {
        const auto found = symbol.options.find(key);
        return found == symbol.options.end() ? std::string() : found->second;
    };
    if (native.level != 0 && option("level") != std::string(1, native.level))
        why += "level " + option("level") + ", the element's " + native.level + "; ";
    // The preview is compared already turned by the label, so both turns add: 270 on a label
    // turned 90 gives 0.
    const int turn = (c.angle + c.labelTurn) % 360;
    if (native.symbology == "Data Matrix" || native.symbology == "PDF 417") {
        auto [across, down] = PreviewModules(previewInk, turn, native.module, rowHeight);
        // PDF417 rows are 17 modules per start pattern, left indicator, data column and right
        // indicator, and 18 for the stop, so 69 fixed modules are taken away. For example, 137
        // modules across gives (137 - 69) / 17 = 4 columns.
        if (native.symbology == "PDF 417") across = (across - 69) / 17;  // start, row indicators, stop
        // The options are compared as text, so a missing option (an empty string) always fails
        // this check.
        if (option("columns") != std::to_string(across) || option("rows") != std::to_string(down))
            why += "columns " + option("columns") + " and rows " + option("rows") + ", preview " +
                   std::to_string(across) + " and " + std::to_string(down) + "; ";
    }
    if (native.textLine) why += CompareBars(preview, symbol);
    return why;
}

// Where the element's ink lies from its corner, unturned, and a code's symbol size, from one
// preview on a paper that holds it.
struct Probe {
    // In dots, relative to the element's corner. Its edges can be negative where ink lies left of
    // or above the corner.
    Rect ink;
    // The rendered symbol's size in dots; it stays zero for elements that are not codes.
    Size symbol{};
    std::string error;
};

Probe ProbeElement(const std::string& language, const Case& c)
{
    // The 8 mm margin on a 60 × 60 mm unturned paper leaves room for ink that runs above or left
    // of the corner.
    constexpr double kCornerMm = 8;
    Probe probe;
    morvak::VRLContext context;
    const QImage free = Preview(
        context, LabelBytes(Paper(language, c.dpi, 0, 60, 60), c.kind->make(Mm(kCornerMm), Mm(kCornerMm), 0, 0, 0)),
        probe.error);
    // With no preview, probe.ink stays empty, and RunPrintMatrix reports the case as drawing
    // nothing, along with probe.error.
    if (free.isNull()) return probe;
    // The probe label holds one record, so the front element is the one made here.
    if (const auto* code = dynamic_cast<const morvak::KCode*>(context.Elements().front().get())) {
        const QImage picture = code->RenderSymbol();
        probe.symbol = {picture.width(), picture.height()};
    }
    const Rect ink = InkBox(free);
    // Ink is shifted so the corner is the origin; at 203 dpi, 8 mm is about 64 dots.
    const int corner = morvak::ToDots(Mm(kCornerMm), c.dpi);
    if (!ink.IsEmpty()) probe.ink = {ink.left - corner, ink.top - corner, ink.right - corner, ink.bottom - corner};
    return probe;
}

// A box relative to a corner, turned clockwise about it by a quarter turn.
Rect TurnedAbout(const Rect& r, int angle)
{
    switch (angle) {
        case 90:
            return {-r.bottom, r.left, -r.top, r.right};
        case 180:
            return {-r.right, -r.bottom, -r.left, -r.top};
        case 270:
            return {r.top, -r.right, r.bottom, -r.left};
        default:
            return r;
    }
}

}  // namespace

std::string MatrixReport::Text(const std::string& language) const
{
    std::string text = language + ": " + std::to_string(run) + " cases, " + std::to_string(passed) + " passed\n";
    for (const std::string& failure : failures) text += failure;
    return text;
}

MatrixReport RunPrintMatrix(const std::string& language, const StreamReader& read, const std::string& filter)
{
    const std::vector<Kind> kinds = Kinds();
    MatrixReport report;
    for (const Case& c : Cases(kinds)) {
        // The filter is a substring of the case name; an empty filter runs every case.
        if (!filter.empty() && c.name.find(filter) == std::string::npos) continue;
        ++report.run;
        std::string failure;
        const auto fail = [&](const std::string& why) { failure += "  " + why + "\n"; };

        const Probe probe = ProbeElement(language, c);
        if (probe.ink.IsEmpty()) {
            report.failures.push_back(c.name + "\n  the element draws nothing " + probe.error + "\n");
            continue;
        }
        // A code's box is its symbol's, as the designer keeps it; other elements keep their own.
        const int32_t w = HundredthsOf(probe.symbol.cx, c.dpi), h = HundredthsOf(probe.symbol.cy, c.dpi);
        // The grid ignores its angle, so its unturned ink stands for every turn.
        const Rect freeInk = c.kind->name == "grid" ? probe.ink : TurnedAbout(probe.ink, c.angle);  // no angle
        const morvak::PaperRecord paper = Paper(language, c.dpi, c.labelTurn, kLabelWidthMm, kLabelHeightMm);
        // 60 mm is 480 dots at 203 dpi and 709 at 300; 40 mm is 320 and 472.
        const int labelW = static_cast<int>(std::lround(kLabelWidthMm * c.dpi / 25.4));
        const int labelH = static_cast<int>(std::lround(kLabelHeightMm * c.dpi / 25.4));
        // These places are for the ink's upper-left corner, centred on the unturned label.
        int left = (labelW - freeInk.Width()) / 2, top = (labelH - freeInk.Height()) / 2;
        // A thin element (a line) goes off the label along its length.
        int side = c.side;
        // side ^ 1 swaps left with top and right with bottom. So a vertical line under 20 dots
        // wide goes off the top or bottom instead of the left or right, where hardly any of it
        // would cross the edge.
        if (side >= 0 && (side % 2 == 0 ? freeInk.Width() : freeInk.Height()) < 20) side ^= 1;
        if (side == 0) left = -freeInk.Width() / 3;
        if (side == 1) top = -freeInk.Height() / 3;
        // Starting two thirds of the ink's width before the right edge leaves one third past it.
        if (side == 2) left = labelW - 2 * freeInk.Width() / 3;
        if (side == 3) top = labelH - 2 * freeInk.Height() / 3;
        // The element's corner is set back by the ink's offset from it, so the ink itself starts
        // at (left, top).
        const PackedRecord record = c.kind->make(HundredthsOf(left - freeInk.left, c.dpi),
                                                 HundredthsOf(top - freeInk.top, c.dpi), c.angle, w, h);
        const std::vector<uint8_t> bytes = LabelBytes(paper, record);

        morvak::VRLContext context;
        std::string error;
        const QImage unturned = Preview(context, bytes, error);
        std::vector<uint8_t> out;
        // The job is encoded only after a preview loads the label into the context; either failure
        // ends the case with its messages.
        if (unturned.isNull() || context.EncodeJob(false, 1, "{}", out) != 0) {
            report.failures.push_back(c.name + "\n  " + error + context.Message().toStdString() + "\n");
            continue;
        }
        const std::string stream(out.begin(), out.end());
        const Printout printout = read(stream, c.dpi);
        // The preview is turned by the label's turn before it is compared with the printout.
        const QImage preview = Turned(unturned, c.labelTurn);
        const Rect previewInk = InkBox(preview), printedInk = InkBox(printout.label);

        if (previewInk.IsEmpty()) fail("the preview shows nothing of the element: the case proves nothing");
        for (const std::string& problem : printout.problems) fail("problem: " + problem);
        // A raster of whole bytes may run up to 7 dots past the label, without ink there.
        const bool wholeBytes =
            printout.width > preview.width() && printout.width < preview.width() + 8 &&
            InkWithin(printout.label, {preview.width(), 0, printout.width, printout.height}).IsEmpty();
        if ((printout.width != preview.width() && !wholeBytes) || printout.height != preview.height())
            fail("label " + std::to_string(printout.width) + " x " + std::to_string(printout.height) + ", preview " +
                 std::to_string(preview.width()) + " x " + std::to_string(preview.height()));
        // With an interpretation line, whose place is unknown to the reader, the ink boxes are
        // compared only when no symbol is reported; otherwise CompareBars checks the bars.
        if (!c.kind->native.textLine && !Near(previewInk, printedInk))
            fail("ink " + BoxText(printedInk) + ", preview " + BoxText(previewInk));
        if (!c.kind->native.symbology.empty()) {
            if (printout.symbols.size() > 1) fail("more than one symbol");
            for (const PrintedSymbol& symbol : printout.symbols) {
                const std::string why = CompareSymbol(c, preview, previewInk, symbol, c.kind->native.rowHeight);
                if (!why.empty()) fail(symbol.command + ": " + why);
            }
            if (c.kind->native.textLine && printout.symbols.empty() && !Near(previewInk, printedInk))
                fail("ink " + BoxText(printedInk) + ", preview " + BoxText(previewInk));
        }
        // A case passes only when no check added a failure line.
        if (failure.empty()) {
            ++report.passed;
            continue;
        }
        // The stream is kept only for failing cases, so that the failure can be read against the
        // commands.
        report.failures.push_back(c.name + "\n" + failure + "  stream:\n" + StreamLines(stream));
    }
    return report;
}

}  // namespace printout
