// The PPLA reader against hand-written streams in the manuals' own forms. At 254 dpi a tenth of a
// millimetre is one dot.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/printing/engine/ReaderTestSupport.h"
#include "tests/printing/readers/PplaReader.h"

namespace ppla_reader_test {

namespace {

using printout::Printout;
using readertest::Pcx;
using readertest::Rows;

// A 400 × 300 label in tenths of a millimetre: downloads, then the records, fields transparent.
std::string PplaLabel(const std::string& records, const std::string& downloads = {})
{
    return "\x02m\r\n\x02M0300\r\n\x02KW0400\r\n\x01"
           "D\r\n" +
           downloads + "\x02L\r\nD11\r\nA2\r\n" + records + "E\r\n";
}

// A stored PCX placed by its lower-left corner: "p" as received, "P" flipped upside down; 0 bits
// print, the padding bits never.
TEST(PplaReader, StoredPictureIsPrintedBitExact)
{
    const std::string pcx = Pcx(10, 2, {{0x0F, 0x3F}, {0xFF, 0x00}});
    const struct {
        char format;
        std::vector<std::string> dots;
    } rows[] = {
        {'p', {"####....##..", "........##.."}},
        {'P', {"........##..", "####....##.."}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.format);
        const std::string download = std::string("\x02IA") + row.format + "LOGO\r" + pcx;
        const Printout p = printout::ReadPpla(PplaLabel("1Y1100000100005LOGO\r\n", download), 254);
        EXPECT_TRUE(p.problems.empty()) << p.problems.front();
        EXPECT_EQ(p.width, 400);
        EXPECT_EQ(p.height, 300);
        // Row 10 is the picture's lower edge: it takes label lines 288 and 289.
        EXPECT_EQ(Rows(p, {5, 288, 17, 290}), row.dots);
    }
}

TEST(PplaReader, LinesAndBoxesFromTheLowerLeftCorner)
{
    const struct {
        const char* record;
        Rect area;
        std::vector<std::string> dots;
    } rows[] = {
        {"1X1100000100002l00040002", {1, 287, 7, 291}, {"......", ".####.", ".####.", "......"}},
        {"1X1100000100002b0004000300010001", {1, 286, 7, 291}, {"......", ".####.", ".#..#.", ".####.", "......"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.record);
        const Printout p = printout::ReadPpla(PplaLabel(std::string(row.record) + "\r\n"), 254);
        EXPECT_TRUE(p.problems.empty()) << p.problems.front();
        EXPECT_EQ(Rows(p, row.area), row.dots);
    }
}

// Code 128 in code set B: "AB" is 57 modules, 114 dots at 2 a module, 30 dots tall; it turns
// clockwise about its lower-left corner at column 200, row 150 (label line 150).
TEST(PplaReader, TurnedBarcodeInkBoxAndData)
{
    const struct {
        char rotation;
        Rect ink;
    } rows[] = {
        {'1', {200, 120, 314, 150}},
        {'2', {200, 150, 230, 264}},
        {'3', {86, 150, 200, 180}},
        {'4', {170, 36, 200, 150}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rotation);
        const Printout p = printout::ReadPpla(PplaLabel(std::string(1, row.rotation) + "e2203001500200BAB\r\n"), 254);
        EXPECT_TRUE(p.problems.empty()) << p.problems.front();
        ASSERT_EQ(p.symbols.size(), 1u);
        const printout::PrintedSymbol& s = p.symbols[0];
        EXPECT_EQ(s.ink, row.ink);
        EXPECT_EQ(s.data, "AB");
        EXPECT_EQ(s.rotation, (row.rotation - '1') * 90);
        EXPECT_EQ(s.module, 2);
        EXPECT_EQ(printout::InkBox(p.label), row.ink);
    }
}

// The QR Code's module size is in the unit of the label: 0.3 mm are 2 dots at 203 dpi. W1d is
// level M; W1D takes its model, level and input mode before the data.
TEST(PplaReader, QrModuleInTheLabelsUnitAndItsLevel)
{
    const struct {
        const char* record;
        const char* level;
        const char* data;
        int width;  // version 1: 21 modules of 2 dots
    } rows[] = {
        {"1W1d3300000500050HI\r\r\n", "M", "HI", 42},
        {"1W1D33000005000502,HA,HI\r\r\n", "H", "HI", 42},
        {"1W1D33000005000502,LA,HI,2\r\r\n", "L", "HI,2", 42},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.record);
        const Printout p = printout::ReadPpla(PplaLabel(row.record), 203);
        EXPECT_TRUE(p.problems.empty()) << p.problems.front();
        ASSERT_EQ(p.symbols.size(), 1u);
        EXPECT_EQ(p.symbols[0].module, 2);
        EXPECT_EQ(p.symbols[0].ink.Width(), row.width);
        EXPECT_EQ(p.symbols[0].options.at("level"), row.level);
        EXPECT_EQ(p.symbols[0].data, row.data);
    }
}

TEST(PplaReader, WhatTheManualDoesNotAllowIsAProblem)
{
    const std::string pcx = Pcx(8, 2, {{0x00, 0x00}});
    const struct {
        std::string stream;
        const char* problem;
    } rows[] = {
        {PplaLabel("1a0205000100010AB\r\n"), "wide bar width 0"},
        {PplaLabel("1e0205000100010BAB\r\n"), "c is not its d"},
        {"\x02m\r\n\x02M0300\r\n\x02KW0400\r\n\x01"
         "D\r\n\x02L\r\nD11\r\n1X1100000100002l00040002\r\nE\r\n",
         "format attribute is left to the printer"},
        {PplaLabel("1W1d3300000500050HI\r\n1X1100000100002l00040002\r\n"), "not ended by two CRs"},
        {PplaLabel("1X11000-0100002l00040002\r\n"), "negative position"},
        {PplaLabel("1X1100002990390l00400002\r\n"), "reaches past the label's edge"},
        {PplaLabel("1Y1100000100005NONE\r\n"), "not stored"},
        {"\x02M0300\r\n\x02KW0400\r\n\x02L\r\n1X1100000100002l00040002\r\nE\r\n", "unit is left to the printer"},
        {"\x02m\r\n\x02IApLOGO\r" + pcx + "\x02L\r\nE\r\n", "before SOH D"},
        {PplaLabel("121100000100010TEXT\r\n"), "record type not read"},
        {"\x02m\r\n\x02KW0400\r\n\x02L\r\n1X1100000100002l00040002\r\nE\r\n", "no STX M"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.problem);
        const Printout p = printout::ReadPpla(row.stream, 254);
        ASSERT_FALSE(p.problems.empty());
        EXPECT_NE(p.problems.front().find(row.problem), std::string::npos) << p.problems.front();
    }
}

}  // namespace

}  // namespace ppla_reader_test
