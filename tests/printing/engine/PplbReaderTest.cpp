// The PPLB reader against hand-written streams in the manuals' own forms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/printing/engine/ReaderTestSupport.h"
#include "tests/printing/readers/PplbReader.h"

namespace pplb_reader_test {

namespace {

using printout::Printout;
using readertest::Pcx;
using readertest::Rows;

std::string PplbLabel(const std::string& body)
{
    return "q120\r\nQ80,0\r\nN\r\n" + body + "P1\r\n";
}

// GM stores a PCX whose 0 bits print; the padding bits of each line never do, whatever they are.
TEST(PplbReader, StoredGraphicIsPrintedBitExact)
{
    const std::string pcx = Pcx(10, 4, {{0x0F, 0x3F, 0x00, 0x00}, {0xFF, 0x00, 0x00, 0x00}});
    const std::string stream = PplbLabel("GM\"LOGO\"" + std::to_string(pcx.size()) + "\n" + pcx + "GG5,6,\"LOGO\"\r\n");
    const Printout p = printout::ReadPplb(stream);
    EXPECT_TRUE(p.problems.empty()) << p.problems.front();
    EXPECT_EQ(p.width, 120);
    EXPECT_EQ(p.height, 80);
    EXPECT_EQ(Rows(p, {5, 6, 17, 8}), (std::vector<std::string>{"####....##..", "........##.."}));
}

TEST(PplbReader, LinesAndBoxesWhereTheManualPutsThem)
{
    const struct {
        const char* command;
        Rect area;
        std::vector<std::string> dots;
    } rows[] = {
        {"LO2,3,4,2", {1, 2, 7, 6}, {"......", ".####.", ".####.", "......"}},
        {"X2,2,1,6,5", {1, 1, 7, 6}, {"......", ".####.", ".#..#.", ".####.", "......"}},
        {"X2,2,2,8,8", {2, 2, 8, 8}, {"######", "######", "##..##", "##..##", "######", "######"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        const Printout p = printout::ReadPplb(PplbLabel(std::string(row.command) + "\r\n"));
        EXPECT_TRUE(p.problems.empty());
        EXPECT_EQ(Rows(p, row.area), row.dots);
    }
}

// Code 128 in code set B: "AB" is start, A, B, check and stop, 57 modules: 114 dots at 2 a module.
// The symbol turns clockwise about its first bar's corner.
TEST(PplbReader, TurnedBarcodeInkBoxAndData)
{
    const struct {
        int rotation;
        Rect ink;
    } rows[] = {
        {0, {200, 150, 314, 180}},
        {1, {170, 150, 200, 264}},
        {2, {86, 120, 200, 150}},
        {3, {200, 36, 230, 150}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rotation);
        const std::string command = "B200,150," + std::to_string(row.rotation) + ",1B,2,0,30,N,\"AB\"";
        const Printout p = printout::ReadPplb("q400\r\nQ300,24\r\nN\r\n" + command + "\r\nP1\r\n");
        EXPECT_TRUE(p.problems.empty()) << p.problems.front();
        ASSERT_EQ(p.symbols.size(), 1u);
        const printout::PrintedSymbol& s = p.symbols[0];
        EXPECT_EQ(s.ink, row.ink);
        EXPECT_EQ(s.data, "AB");
        EXPECT_EQ(s.symbology, "Code 128");
        EXPECT_EQ(s.options.at("code set"), "B");
        EXPECT_EQ(s.rotation, row.rotation * 90);
        EXPECT_EQ(s.module, 2);
        EXPECT_EQ(s.height, 30);
        EXPECT_EQ(printout::InkBox(p.label), row.ink);
    }
}

// Code 39 takes its wide bars from p6; the QR Code its model, scale and level from its options.
TEST(PplbReader, SymbolParametersAsWritten)
{
    const Printout p = printout::ReadPplb(
        "q300\r\nQ80,0\r\nN\r\nB10,10,0,3,2,5,20,N,\"A1\"\r\nb160,10,Q,m2,s2,eH,iA,\"HI\"\r\nP1\r\n");
    EXPECT_TRUE(p.problems.empty()) << p.problems.front();
    ASSERT_EQ(p.symbols.size(), 2u);
    // *A1*: 4 characters of 3 wide and 6 narrow elements, 3 narrow gaps between them.
    EXPECT_EQ(p.symbols[0].ink, (Rect{10, 10, 10 + 4 * 27 + 3 * 2, 30}));
    EXPECT_EQ(p.symbols[0].wide, 5);
    // Version 1 (21 modules) at level H, 2 dots a module.
    EXPECT_EQ(p.symbols[1].ink, (Rect{160, 10, 160 + 42, 10 + 42}));
    EXPECT_EQ(p.symbols[1].options.at("level"), "H");
    EXPECT_EQ(p.symbols[1].options.at("model"), "2");
}

TEST(PplbReader, WhatTheManualDoesNotAllowIsAProblem)
{
    const struct {
        std::string stream;
        const char* problem;
    } rows[] = {
        {PplbLabel("LO-4,3,10,2\r\n"), "negative position"},
        {PplbLabel("LO110,3,20,2\r\n"), "reaches past the label's edge"},
        {PplbLabel("GG200,10,\"NONE\"\r\n"), "not stored"},
        {PplbLabel("b10,10,Q,m1,s3,eM,iA,\"HI\"\r\n"), "model 1"},
        {PplbLabel("B10,10,0,1B,2,0,20,N,,\"AB\"\r\n"), "ninth, empty parameter"},
        {PplbLabel("B10,10,0,3,2,2,20,N,\"AB\"\r\n"), "wide bar not wider"},
        {PplbLabel("GK*\r\n"), "GK without its quoted name"},
        {PplbLabel("\x1b"
                   "KX1\r\n"),
         "not a PPLB command"},
        {PplbLabel("ZX\r\n"), "command not read: ZX"},
        {"N\r\nLO1,1,2,2\r\nP1\r\n", "no q"},
        {"q100\r\nQ50,0\r\nN\r\nLO1,1,2,2\r\n", "no P"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.problem);
        const Printout p = printout::ReadPplb(row.stream);
        ASSERT_FALSE(p.problems.empty());
        EXPECT_NE(p.problems.front().find(row.problem), std::string::npos) << p.problems.front();
    }
    // The set-up lines our streams send outside the manuals draw nothing and are passed over.
    const Printout setUp = printout::ReadPplb(
        PplbLabel("ZN\r\n\033KIZZQ0\r\n\033KI9+0.0\r\n\033Arg\033\033label 400 31\r\n\033\033exit\r\n"));
    EXPECT_TRUE(setUp.problems.empty()) << setUp.problems.front();
}

}  // namespace

}  // namespace pplb_reader_test
