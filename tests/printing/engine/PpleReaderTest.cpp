// The PPLE reader on small hand-written streams shaped like the manual's examples: graphics read
// bit for bit, lines and boxes where the manual puts them, barcodes turned by their quarter-turn
// code, the manual's string escapes, and what a stream leaves to the printer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/printing/engine/ReaderTestSupport.h"
#include "tests/printing/readers/PpleReader.h"

namespace {

using printout::Printout;
using readertest::BlackDots;
using readertest::Problems;

// An 80 × 40 dot label around body.
std::string PpleLabel(const std::string& body)
{
    return "N\r\nq80\r\nQ40,16\r\nI8,G\r\nR0,0\r\nZT\r\n" + body + "W1\r\n";
}

// Two rows of two bytes at (3, 2) over a 2 × 2 line under their last two columns: 0 bits print,
// the leftmost dot is the high bit, and 1 bits leave the line's dots as they were.
TEST(PpleReader, GraphicRowsBitForBit)
{
    const Printout p =
        printout::ReadPple(PpleLabel("LO17,2,2,2\r\nGW3,2,2,2," + std::string("\x0F\xFE\xFF\x7F", 4) + "\r\n"), 203);
    EXPECT_EQ(p.width, 80);
    EXPECT_EQ(p.height, 40);
    EXPECT_TRUE(p.problems.empty()) << Problems(p);
    const std::vector<Point> expected{{3, 2}, {4, 2}, {5, 2}, {6, 2}, {17, 2}, {18, 2}, {11, 3}, {17, 3}, {18, 3}};
    EXPECT_EQ(BlackDots(p), expected);
}

TEST(PpleReader, LinesAndBoxesWhereTheManualPutsThem)
{
    const struct {
        const char* command;
        Rect ink;
        Point white;  // a dot inside the ink box left white
    } cases[] = {
        {"LO10,20,30,4", {10, 20, 40, 24}, {-1, -1}},
        {"X5,6,2,25,16", {5, 6, 25, 16}, {7, 8}},
        {"LS10,10,2,30,30", {9, 9, 31, 31}, {29, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const Printout p = printout::ReadPple(PpleLabel(std::string(c.command) + "\r\n"), 203);
        EXPECT_TRUE(p.problems.empty()) << Problems(p);
        EXPECT_EQ(printout::InkBox(p.label), c.ink);
        EXPECT_FALSE(p.IsBlack(c.white.x, c.white.y));
    }
}

// Code 128 "AB" is 57 modules, here 1 dot each and 20 high, turned clockwise about (x, y) by the
// quarter turns of the third parameter; the data keeps what the backslashes make literal.
TEST(PpleReader, TurnedBarcodeInkAndData)
{
    const struct {
        const char* at;
        int turns;
        Rect ink;
    } cases[] = {
        {"10,10", 0, {10, 10, 67, 30}},
        {"100,10", 1, {80, 10, 100, 67}},
        {"100,70", 2, {43, 50, 100, 70}},
        {"10,70", 3, {10, 13, 30, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turns);
        const Printout p = printout::ReadPple("N\r\nq160\r\nQ80,16\r\nB" + std::string(c.at) + "," +
                                                  std::to_string(c.turns) + ",1,1,1,20,B,\"AB\"\r\nW1\r\n",
                                              203);
        EXPECT_TRUE(p.problems.empty()) << Problems(p);
        ASSERT_EQ(p.symbols.size(), 1u);
        EXPECT_EQ(p.symbols[0].data, "AB");
        EXPECT_EQ(p.symbols[0].rotation, c.turns * 90);
        EXPECT_EQ(p.symbols[0].ink, c.ink);
    }
    const Printout escaped = printout::ReadPple(PpleLabel("B2,2,0,1B,1,1,10,N,\"a\\\"b\\\\c\\r\"\r\n"), 203);
    ASSERT_EQ(escaped.symbols.size(), 1u);
    EXPECT_EQ(escaped.symbols[0].data, "a\"b\\cr");
}

// Each row's stream has exactly one problem, and it names this.
TEST(PpleReader, WhatTheStreamLeavesToThePrinterOrGetsWrong)
{
    const struct {
        std::string stream;
        const char* problem;
    } cases[] = {
        {PpleLabel("LO-5,10,20,2\r\n"), "negative position"},
        {PpleLabel("LO70,10,20,2\r\n"), "reaches off the label"},
        {PpleLabel("B10,10,90,1,1,1,20,N,\"AB\"\r\n"), "rotation 90 is not 0 to 3"},
        {PpleLabel("B10,10,0,2,1,1,20,N,\"1234\"\r\n"), "no wider than narrow"},
        {PpleLabel("b10,2,QR,0,0,o90,r1,m4,g1,s0,\"HI\"\r\n"), "rotation o90"},
        {PpleLabel("b10,2,DX,0,0,o0,m1,\"D\"\r\n"), "rows and columns left to the printer"},
        {PpleLabel("P1\r\n"), "not a command"},
        {"N\r\nq80\r\nQ40,16\r\n", "no W"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stream);
        const Printout p = printout::ReadPple(c.stream, 203);
        ASSERT_EQ(p.problems.size(), 1u) << Problems(p);
        EXPECT_NE(p.problems[0].find(c.problem), std::string::npos) << p.problems[0];
    }
    const Printout pdf =
        printout::ReadPple("N\r\nq160\r\nQ40,16\r\nb2,2,P,00,00,s0,c0,x1,y2,r0,l0,t0,o0,\"P\"\r\nW1\r\n", 203);
    EXPECT_EQ(Problems(pdf),
              "b2,2,P,00,00,s0,c0,x1,y2,r0,l0,t0,o0,\"P\": error level left to the printer\n"
              "b2,2,P,00,00,s0,c0,x1,y2,r0,l0,t0,o0,\"P\": columns left to the printer\n");
}

}  // namespace
