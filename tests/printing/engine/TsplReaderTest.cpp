// The TSPL reader on small hand-written streams shaped like the manual's examples: graphics read
// bit for bit in each mode, boxes and bars where the manual puts them, symbols from their own
// parameters, and what a stream leaves to the printer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/printing/engine/ReaderTestSupport.h"
#include "tests/printing/readers/TsplReader.h"

namespace {

using printout::Printout;
using readertest::BlackDots;
using readertest::Problems;

// An 80 × 40 dot label at 203 dpi around body.
std::string TsplLabel(const std::string& body)
{
    return "SIZE 10 mm,5 mm\r\nGAP 2 mm,0 mm\r\nDIRECTION 1\r\nREFERENCE 0,0\r\nSHIFT 0\r\nCLS\r\n" + body + "PRINT 1,1\r\n";
}

TEST(TsplReader, HeaderGivesTheLabelInDots)
{
    const Printout p = printout::ReadTspl(TsplLabel(""), 203);
    EXPECT_EQ(p.width, 80);
    EXPECT_EQ(p.height, 40);
    EXPECT_TRUE(p.problems.empty()) << Problems(p);
    EXPECT_EQ(printout::ReadTspl("SIZE 50 mm,30 mm\r\nDIRECTION 0\r\nCLS\r\nPRINT 1\r\n", 300).width, 600);
}

// Two rows of two bytes at (3, 2) over a 2 × 2 bar under its last two columns: 0 bits print, the leftmost dot is
// the high bit, and the white bits clear what lay under them only in OVERWRITE.
TEST(TsplReader, BitmapRowsBitForBitInEachMode)
{
    const std::string rows("\x0F\xFE\xFF\x7F", 4);
    const struct {
        int mode;
        std::vector<Point> expected;
    } cases[] = {
        {0, {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {18, 2}, {11, 3}}},
        {1, {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {17, 2}, {18, 2}, {11, 3}, {17, 3}, {18, 3}}},
        {2, {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {17, 2}, {11, 3}, {17, 3}, {18, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const Printout p = printout::ReadTspl(
            TsplLabel("BAR 17,2,2,2\r\nBITMAP 3,2,2,2," + std::to_string(c.mode) + "," + rows + "\r\n"), 203);
        EXPECT_TRUE(p.problems.empty()) << Problems(p);
        EXPECT_EQ(BlackDots(p), c.expected);
    }
}

TEST(TsplReader, BarsBoxesAndEllipsesWhereTheManualPutsThem)
{
    const struct {
        const char* command;
        Rect ink;
        Point white;  // a dot inside the ink box left white
    } cases[] = {
        {"BAR 10,20,30,4", {10, 20, 40, 24}, {-1, -1}},
        {"BOX 5,6,25,16,2", {5, 6, 25, 16}, {7, 8}},
        {"ELLIPSE 40,10,20,10,2", {40, 10, 60, 20}, {50, 15}},
        {"REVERSE 0,0,4,4", {0, 0, 4, 4}, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const Printout p = printout::ReadTspl(TsplLabel(std::string(c.command) + "\r\n"), 203);
        EXPECT_TRUE(p.problems.empty()) << Problems(p);
        EXPECT_EQ(printout::InkBox(p.label), c.ink);
        EXPECT_FALSE(p.IsBlack(c.white.x, c.white.y));
    }
}

// Code 128 "AB" is 57 modules (start, two characters, check, stop), here 1 dot each and 20 high,
// turned clockwise about the point the command gives.
TEST(TsplReader, TurnedBarcodeInkAndData)
{
    const struct {
        const char* at;
        int rotation;
        Rect ink;
    } cases[] = {
        {"10,10", 0, {10, 10, 67, 30}},
        {"100,10", 90, {80, 10, 100, 67}},
        {"100,70", 180, {43, 50, 100, 70}},
        {"10,70", 270, {10, 13, 30, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        const Printout p =
            printout::ReadTspl("SIZE 20 mm,10 mm\r\nDIRECTION 1\r\nREFERENCE 0,0\r\nSHIFT 0\r\nCLS\r\nBARCODE " + std::string(c.at) +
                                   ",\"128\",20,2," + std::to_string(c.rotation) + ",1,1,\"AB\"\r\nPRINT 1\r\n",
                               203);
        EXPECT_TRUE(p.problems.empty()) << Problems(p);
        ASSERT_EQ(p.symbols.size(), 1u);
        EXPECT_EQ(p.symbols[0].data, "AB");
        EXPECT_EQ(p.symbols[0].ink, c.ink);
        EXPECT_EQ(printout::InkBox(p.label), c.ink);
        EXPECT_EQ(p.symbols[0].options.at("readable"), "2");
    }
}

// Each row's stream has exactly one problem, and it names this.
TEST(TsplReader, WhatTheStreamLeavesToThePrinterOrGetsWrong)
{
    const struct {
        std::string stream;
        const char* problem;
    } cases[] = {
        {TsplLabel("BAR -5,10,20,2\r\n"), "negative position"},
        {TsplLabel("BAR 70,10,20,2\r\n"), "reaches off the label"},
        {TsplLabel("QRCODE 10,10,M,1,A,0,\"HI\"\r\n"), "model 1"},
        {TsplLabel("DMATRIX 10,10,40,40,x4,0,0,\"D\"\r\n"), "rows and columns left to the printer"},
        {TsplLabel("DMATRIX 10,10,128,32,x4,r0,a1,8,32,\"D\"\r\n"), "outside the manual's 10 to 144"},
        {TsplLabel("BARCODE 10,10,\"39\",20,0,0,1,1,\"AB\"\r\n"), "no wider than narrow"},
        {TsplLabel("BARCODE 10,10,\"CODA\",20,0,0,2,5,\"1234\"\r\n"), "start and stop"},
        {TsplLabel("FEED 20\r\n"), "not a command"},
        {"SIZE 10 mm,5 mm\r\nREFERENCE 0,0\r\nSHIFT 0\r\nCLS\r\nPRINT 1\r\n", "no DIRECTION"},
        {"SIZE 10 mm,5 mm\r\nDIRECTION 1\r\nSHIFT 0\r\nCLS\r\nPRINT 1\r\n", "no REFERENCE"},
        {"SIZE 10 mm,5 mm\r\nDIRECTION 1\r\nREFERENCE 0,0\r\nCLS\r\nPRINT 1\r\n", "no SHIFT"},
        {"SIZE 10 mm,5 mm\r\nDIRECTION 1\r\nREFERENCE 0,0\r\nSHIFT 0\r\nCLS\r\n", "no PRINT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stream);
        const Printout p = printout::ReadTspl(c.stream, 203);
        ASSERT_EQ(p.problems.size(), 1u) << Problems(p);
        EXPECT_NE(p.problems[0].find(c.problem), std::string::npos) << p.problems[0];
    }
}

TEST(TsplReader, Pdf417NamesEveryOptionItLeavesOpen)
{
    const Printout p = printout::ReadTspl(TsplLabel("PDF417 10,10,60,20,0,W2,H4,\"P\"\r\n"), 203);
    std::string missing;
    for (const std::string& problem : p.problems)
        if (const size_t at = problem.find("option "); at != std::string::npos) missing += problem[at + 7];
    EXPECT_EQ(missing, "ECM");
}

}  // namespace
