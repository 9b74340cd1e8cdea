// The readers of the printer languages against streams written by hand from their manuals: what
// they print, and what they report as left to the printer or not allowed.

#include <gtest/gtest.h>
#include <zint.h>

#include <string>
#include <vector>

#include "tests/printing/readers/Code128Modules.h"
#include "tests/printing/readers/EscReader.h"
#include "tests/printing/readers/ZplReader.h"

namespace printer_readers_test {

namespace {

using printout::Printout;

// A ZPL label of 40 × 20 dots with every setting the printer would otherwise choose, around body.
std::string ZplLabel(const std::string& body, const std::string& settings = "^LH0,0^LS0^LT0^PON^PMN^LRN")
{
    return "^XA^PW40^LL20" + settings + body + "^XZ";
}

// The label's dots as rows of '#' and '.'.
std::vector<std::string> Dots(const Printout& p)
{
    std::vector<std::string> rows;
    for (int y = 0; y < p.height; ++y) {
        std::string row;
        for (int x = 0; x < p.width; ++x) row += p.IsBlack(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Rows(const Printout& p, int top, int count, int left, int width)
{
    std::vector<std::string> rows;
    for (const std::string& row : Dots(p)) rows.push_back(row.substr(static_cast<size_t>(left), width));
    return {rows.begin() + top, rows.begin() + top + count};
}

TEST(ZplReader, GraphicsBoxesAndReversedFieldsDotForDot)
{
    const struct {
        const char* what;
        std::string body;
        int left, top;  // of the rows compared
        std::vector<std::string> rows;
    } cases[] = {
        // 12 dots wide in rows of 2 bytes: the 4 bits past the width print as well.
        {"a graphic with its row padding",
         "~DGR:G.GRF,00004,002,FFFFFFF0^FO2,1^XGR:G.GRF,1,1^FS",
         2,
         1,
         {"################", "############...."}},
        {"repeat counts, a row filled with 0 and with 1, a repeated row",
         "~DGR:G.GRF,00008,002,H0HF,!:^FO0,0^XGR:G.GRF,1,1^FS",
         0,
         0,
         {"........########", "................", "################", "################"}},
        {"magnified",
         "~DGR:G.GRF,00001,001,C0^FO0,0^XGR:G.GRF,2,3^FS",
         0,
         0,
         {"####....", "####....", "####....", "........"}},
        {"a box's border inside it",
         "^FO1,1^GB6,5,2^FS",
         0,
         0,
         {"........", ".######.", ".######.", ".##..##.", ".######.", ".######.", "........"}},
        {"a line: the side below the thickness raised to it",
         "^FO0,1^GB5,0,2^FS",
         0,
         0,
         {"......", "#####.", "#####.", "......"}},
        {"a reversed field inverts what it covers",
         "^FO0,0^GB4,2,2^FS^FO2,0^FR^GB4,2,2^FS",
         0,
         0,
         {"##..##..", "##..##..", "........"}},
        {"a white box", "^FO0,0^GB6,2,2^FS^FO1,0^GB2,2,2,W^FS", 0, 0, {"#..###.", "#..###."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Printout p = printout::ReadZpl(ZplLabel(c.body), 203);
        EXPECT_EQ(p.problems, std::vector<std::string>{});
        EXPECT_EQ(Rows(p, c.top, static_cast<int>(c.rows.size()), c.left, static_cast<int>(c.rows[0].size())), c.rows);
    }
}

TEST(ZplReader, LabelPlacementAndTurn)
{
    const std::string box = "^FO2,3^GB2,2,2^FS";
    const struct {
        const char* settings;
        Rect ink;
    } cases[] = {
        {"^LH0,0^LS0^LT0^PON^PMN^LRN", {2, 3, 4, 5}},
        {"^LH5,1^LS0^LT0^PON^PMN^LRN", {7, 4, 9, 6}},
        {"^LH0,0^LS-3^LT2^PON^PMN^LRN", {5, 5, 7, 7}},  // ^LS shifts left, ^LT down
        {"^LH0,0^LS0^LT0^POI^PMN^LRN", {36, 15, 38, 17}},
    };
    for (const auto& c : cases) {
        const Printout p = printout::ReadZpl(ZplLabel(box, c.settings), 203);
        EXPECT_EQ(p.problems, std::vector<std::string>{}) << c.settings;
        EXPECT_EQ(printout::InkBox(p.label), c.ink) << c.settings;
    }
}

TEST(ZplReader, SymbolsFromTheirOwnParameters)
{
    // Code 39 at module 2 and ratio 2.5: wide elements of 5 dots; "*AB*" is 4 characters of 6
    // narrow and 3 wide elements with 3 narrow gaps: 4 × (12 + 15) + 3 × 2 = 114 dots.
    Printout p =
        printout::ReadZpl(ZplLabel("^FO0,2^BY2,2.5^B3N,N,10,N,N^FDAB^FS", "^LH0,0^LS0^LT0^PON^PMN^LRN^PW200"), 203);
    ASSERT_EQ(p.symbols.size(), 1u);
    EXPECT_EQ(p.problems, std::vector<std::string>{});
    EXPECT_EQ(p.symbols[0].data, "AB");
    EXPECT_EQ(p.symbols[0].wide, 5);
    EXPECT_EQ(p.symbols[0].ink, (Rect{0, 2, 114, 12}));

    // EAN-13 turned 90 with its interpretation line: font A (9 dots) below a modulus of 3 at 8
    // dots/mm lies left of the bars, so the bars start 9 dots right of the field origin.
    p = printout::ReadZpl(ZplLabel("^FO10,0^BY2^BER,40,Y,N^FD590123412345^FS", "^LH0,0^LS0^LT0^PON^PMN^LRN^LL300"),
                          203);
    ASSERT_EQ(p.symbols.size(), 1u);
    EXPECT_EQ(p.symbols[0].data, "590123412345");
    EXPECT_EQ(p.symbols[0].ink, (Rect{19, 0, 59, 190}));

    // ^BQ: the symbol the ^BY height below the origin; the level from the field data.
    p = printout::ReadZpl(ZplLabel("^FO0,0^BY3,2.0,5^BQN,2,2,H^FDHA,QDK^FS", "^LH0,0^LS0^LT0^PON^PMN^LRN^PW80^LL80"),
                          203);
    ASSERT_EQ(p.symbols.size(), 1u);
    EXPECT_EQ(p.symbols[0].options.at("level"), "H");
    EXPECT_EQ(p.symbols[0].ink, (Rect{0, 5, 42, 47}));

    // ^B7: rows of h modules, 3 × 2 = 6 dots high each.
    p = printout::ReadZpl(ZplLabel("^FO0,0^BY2^B7N,3,0,1,6^FDAB^FS", "^LH0,0^LS0^LT0^PON^PMN^LRN^PW200^LL200"), 203);
    ASSERT_EQ(p.symbols.size(), 1u);
    EXPECT_EQ(p.problems, std::vector<std::string>{});
    EXPECT_EQ(p.symbols[0].options.at("rows"), "6");
    EXPECT_EQ(p.symbols[0].ink.Height(), 36);
}

TEST(ZplReader, ValuesLeftToThePrinterOrNotAllowed)
{
    const struct {
        const char* what;
        std::string stream;
    } cases[] = {
        {"a negative field origin", ZplLabel("^FO-2,0^GB2,2,2^FS")},
        {"a command the guide does not list", ZplLabel("^FO0,0^QQ^FS")},
        {"no label home", ZplLabel("^FO0,0^GB2,2,2^FS", "^LS0^LT0^PON^PMN^LRN")},
        {"the printer's own label shift", ZplLabel("^FO0,0^GB2,2,2^FS", "^LH0,0^LT0^PON^PMN^LRN")},
        {"a module width never given", ZplLabel("^FO0,0^B3N,N,10,N,N^FDAB^FS")},
        {"a bar height left to ^BY", ZplLabel("^FO0,0^BY2^BCN,,N,N,N^FDAB^FS")},
        {"a wide bar of 7.5 dots", ZplLabel("^FO0,0^BY3,2.5^B3N,N,10,N,N^FDAB^FS")},
        {"an orientation left to ^FW", ZplLabel("^FO0,0^BY2^BC,10,N,N,N^FDAB^FS")},
        {"a QR magnification left to the dpi", ZplLabel("^FO0,0^BY2,2.0,10^BQN,2,,M^FDMA,AB^FS")},
        {"a rectangular Data Matrix", ZplLabel("^FO0,0^BXN,2,200,32,8^FDAB^FS")},
        {"PDF417 columns left to the printer", ZplLabel("^FO0,0^BY2^B7N,4,2^FDAB^FS")},
        {"an ellipse border of 1 dot", ZplLabel("^FO0,0^GE10,10,1^FS")},
        {"a graphic never downloaded", ZplLabel("^FO0,0^XGR:NONE.GRF,1,1^FS")},
        {"graphic data short of its size", "~DGR:G.GRF,00004,002,FF" + ZplLabel("^FO0,0^XGR:G.GRF,1,1^FS")},
        {"no label printed", "^XA^LH0,0^XZ"},
    };
    for (const auto& c : cases) EXPECT_FALSE(printout::ReadZpl(c.stream, 203).problems.empty()) << c.what;
}

TEST(ZplReader, Code128AsTable6Says)
{
    // Start codes and invocation codes against zint's symbols of the same characters.
    const struct {
        std::string field;
        int zint;
        std::string data;
    } cases[] = {
        {">:AB12", BARCODE_CODE128B, "AB12"},
        {">;123456", BARCODE_CODE128, "123456"},  // zint takes set C for an even run of digits
        {"AB12", BARCODE_CODE128B, "AB12"},       // no start code: subset B
    };
    for (const auto& c : cases) {
        const Printout p = printout::ReadZpl(
            ZplLabel("^FO0,0^BY1^BCN,5,N,N,N^FD" + c.field + "^FS", "^LH0,0^LS0^LT0^PON^PMN^LRN^PW200"), 203);
        ASSERT_EQ(p.symbols.size(), 1u) << c.field;
        EXPECT_EQ(p.symbols[0].data, c.data);
        printout::SymbolRequest request;
        request.zintSymbology = c.zint;
        request.data = c.data;
        const std::vector<std::string> zint = printout::SymbolModules(request);
        ASSERT_EQ(zint.size(), 1u);
        EXPECT_EQ(p.symbols[0].ink.Width(), static_cast<int>(zint[0].rfind('1') + 1)) << c.field;
    }
    // Every value of set B drawn as zint draws its character.
    for (int value = 0; value < 95; ++value) {
        printout::SymbolRequest request;
        request.zintSymbology = BARCODE_CODE128B;
        request.data = std::string(1, static_cast<char>(value + 32));
        const std::string zint = printout::SymbolModules(request).at(0);
        EXPECT_EQ(printout::Code128Modules({104, value}), zint.substr(0, zint.rfind('1') + 1)) << value;
    }
}

std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (const int b : bytes) s += static_cast<char>(b);
    return s;
}

TEST(EscReader, RastersFeedTheirOwnRows)
{
    const std::string band = Bytes({0x1D, 0x76, 0x30, 0x00, 0x01, 0x00, 0x02, 0x00, 0xF0, 0x0F});
    const struct {
        const char* what;
        std::string stream;
        int height;
        bool problem;
    } cases[] = {
        {"two bands one below the other", Bytes({0x1B, 0x40}) + band + band + Bytes({0x1B, 0x64, 0x01}), 4, false},
        {"a feed whose unit the stream set", band + Bytes({0x1D, 0x50, 0, 203, 0x1B, 0x4A, 3}) + band, 7, false},
        {"a feed by the printer's unit between bands", band + Bytes({0x1B, 0x4A, 3}) + band, 4, true},
        {"a trailing feed by the printer's line spacing", band + Bytes({0x1B, 0x64, 0x02, 0x1B, 0x72, 0x00}), 2, false},
        {"double height", Bytes({0x1D, 0x76, 0x30, 0x02, 0x01, 0x00, 0x01, 0x00, 0x80}), 2, false},
        {"a raster past the stream", Bytes({0x1D, 0x76, 0x30, 0x00, 0x01, 0x00, 0x03, 0x00, 0x80}), 0, true},
        {"an unknown byte", band + "x", 2, true},
    };
    for (const auto& c : cases) {
        const Printout p = printout::ReadEsc(c.stream, 203);
        EXPECT_EQ(p.height, c.height) << c.what;
        EXPECT_EQ(p.problems.empty(), !c.problem) << c.what;
    }
    const Printout two = printout::ReadEsc(band + Bytes({0x1D, 0x50, 0, 203, 0x1B, 0x4A, 3}) + band, 203);
    EXPECT_EQ(Dots(two), (std::vector<std::string>{"####....", "....####", "........", "........", "........",
                                                   "####....", "....####"}));
}

}  // namespace

}  // namespace printer_readers_test
