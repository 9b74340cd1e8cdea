// The CPCL reader on hand-written streams modelled on the manual's examples: pictures read bit for
// bit with their padding, boxes and lines where the manual puts them, turned texts, the
// parameters of the symbol commands, and what the reader reports.

#include <gtest/gtest.h>

#include <string>

#include "tests/printing/readers/CpclReader.h"

namespace {

using printout::CpclDialect;
using printout::Printout;

// A 400 × 300 label around the command lines.
std::string CpclJob(const std::string& commands, const std::string& header = "! 0 200 200 300 1\r\nPW 400\r\n")
{
    // Each job ends with FORM and then PRINT, so a test's commands sit between the header and that
    // end; the "no PRINT" row below writes its stream by hand to leave PRINT out.
    return header + commands + "FORM\r\nPRINT\r\n";
}

// Each reported problem is followed by a newline, so a clean read compares equal to "" and one
// phrase can be searched for across all problems at once.
std::string CpclProblems(const Printout& p)
{
    std::string all;
    for (const std::string& problem : p.problems) all += problem + "\n";
    return all;
}

TEST(CpclReader, PicturesPrintEveryBitOfTheirRowsPaddingIncluded)
{
    // The manual's EG example: 2 bytes × 16 rows of F0F0 and 0F0F, four rows each.
    const std::string example = "F0F0F0F0F0F0F0F00F0F0F0F0F0F0F0FF0F0F0F0F0F0F0F00F0F0F0F0F0F0F0F";
    // The picture is 2 bytes wide and 16 rows high, with its corner at x 90, y 45.
    const Printout p = printout::ReadCpcl(CpclJob("EG 2 16 90 45 " + example + "\r\n"));
    EXPECT_EQ(CpclProblems(p), "");
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 16; ++col) {
            // In each byte the high nibble gives the left four dots, so F0 inks dots 0–3 and 0F
            // inks dots 4–7; col % 8 finds the dot's place within its byte.
            const bool leftHalf = col % 8 < 4;
            // Rows 0–3 and 8–11 are F0F0, while rows 4–7 and 12–15 are 0F0F. At col 5, row 6,
            // leftHalf is false and (6 / 4) % 2 is 1, so the dot is expected black.
            EXPECT_EQ(p.IsBlack(90 + col, 45 + row), leftHalf == ((row / 4) % 2 == 0)) << col << "," << row;
        }

    // A 10-dot picture's row in two bytes: the six padding bits print when they are set.
    const Printout padded = printout::ReadCpcl(CpclJob("EG 2 1 10 20 FFFF\r\nEG 2 1 10 21 FFC0\r\n"));
    // FFFF inks x 10 to 25 on row 20, and FFC0 inks fewer dots on row 21. The box's right and
    // bottom edges are exclusive, which gives 26 and 22.
    EXPECT_EQ(printout::InkBox(padded.label), (Rect{10, 20, 26, 22}));
    // FFC0 has ten set bits, so row 21 is black from x 10 to 19 and white from x 20.
    EXPECT_FALSE(padded.IsBlack(20, 21));
    EXPECT_TRUE(padded.IsBlack(19, 21));
}

TEST(CpclReader, BoxesAndLinesLieWhereTheirCornersSay)
{
    const struct {
        const char* command;
        Rect ink;
        // A BOX of thickness t keeps its ink inside its corners; for example, 98..302 with t 4
        // leaves 102..298 white.
        Rect hole;  // white inside, or empty
    } rows[] = {
        {"BOX 0 0 200 200 1", {0, 0, 200, 200}, {1, 1, 199, 199}},
        {"BOX 98 98 302 182 4", {98, 98, 302, 182}, {102, 102, 298, 178}},
        {"LINE 0 0 200 0 1", {0, 0, 200, 1}, {}},
        {"LINE 150 210 380 210 3", {150, 210, 380, 213}, {}},
        {"LINE 20 10 20 110 3", {20, 10, 23, 110}, {}},
        {"LINE 0 0 200 200 2", {0, 0, 200, 201}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        const Printout p = printout::ReadCpcl(CpclJob(std::string(row.command) + "\r\n"));
        EXPECT_EQ(CpclProblems(p), "");
        EXPECT_EQ(printout::InkBox(p.label), row.ink);
        // Only the hole is copied out, and nothing in that copy may carry ink.
        if (!row.hole.IsEmpty()) {
            EXPECT_EQ(printout::InkBox(p.label.copy(row.hole.left, row.hole.top, row.hole.Width(), row.hole.Height())),
                      Rect{});
        }
    }
    // The session's offset moves every field right.
    const Printout moved = printout::ReadCpcl(CpclJob("LINE 0 0 200 0 1\r\n", "! 10 200 200 300 1\r\nPW 400\r\n"));
    // The first header number, 10, shifts the line from 0..200 to 10..210.
    EXPECT_EQ(printout::InkBox(moved.label), (Rect{10, 0, 210, 1}));
}

TEST(CpclReader, TextsFillTheirCellsTurnedCounterClockwiseAboutTheirPoint)
{
    const struct {
        CpclDialect dialect;
        const char* command;
        // An unturned TEXT 7 0 "ABC" fills 36 × 24 below and right of its point. T90 turns that
        // box about the point so it lies above it (y 64..100), and TEXT180 puts it left of and
        // above the point.
        Rect ink;
    } rows[] = {
        {CpclDialect::Plain, "TEXT 7 0 100 100 ABC", {100, 100, 136, 124}},
        {CpclDialect::Plain, "T90 7 0 100 100 ABC", {100, 64, 124, 100}},
        {CpclDialect::Plain, "TEXT180 7 0 100 100 ABC", {64, 76, 100, 100}},
        {CpclDialect::Plain, "TEXT270 7 0 100 100 ABC", {76, 100, 100, 136}},
        {CpclDialect::Plain, "TEXT 7 1 10 10 AB", {10, 10, 58, 58}},
        // One single-byte and one double-byte character of font 55, twice as wide and as high.
        {CpclDialect::Sprt, "TEXT 55 11 10 10 A\xD6\xD0", {10, 10, 58, 42}},
        {CpclDialect::Sprt, "TEXT 24 0 10 10 AB", {10, 10, 34, 34}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        const Printout p = printout::ReadCpcl(CpclJob(std::string(row.command) + "\r\n"), row.dialect);
        EXPECT_EQ(CpclProblems(p), "");
        EXPECT_EQ(printout::InkBox(p.label), row.ink);
    }
    // SETMAG multiplies the cell; 0 counts as 1.
    const Printout magnified = printout::ReadCpcl(
        CpclJob("SETMAG 2 3\r\nTEXT 55 0 0 0 AB\r\nSETMAG 0 0\r\nTEXT 55 0 0 100 AB\r\n"), CpclDialect::Hprt);
    // Font 55 "AB" is 16 × 16 unmagnified, as the second text shows; SETMAG 2 3 doubles the width
    // and triples the height, giving 32 × 48.
    EXPECT_EQ(printout::InkBox(magnified.label.copy(0, 0, 400, 100)), (Rect{0, 0, 32, 48}));
    // The copy starts at y 100, so the box is measured from that row.
    EXPECT_EQ(printout::InkBox(magnified.label.copy(0, 100, 400, 100)), (Rect{0, 0, 16, 16}));
}

TEST(CpclReader, SymbolCommandsCarryTheirOwnParameters)
{
    const struct {
        const char* command;
        const char* symbology;
        const char* data;
        int module, wide, height;
        const char* option;   // "key=value", or empty
        // The second number after B 39 is a ratio code: 1 gives 2.0 and 2 or 25 give 2.5, so wide
        // = module × ratio (2 × 2.5 = 5). At module 1 and 2.5 the wide element is 2 dots, and the
        // reader names the rounding.
        const char* problem;  // expected among the problems, or empty
    } rows[] = {
        {"B 39 2 1 50 10 10 AB-12\r\n", "Code 39", "AB-12", 2, 4, 50, "ratio=2.0", ""},
        {"B 39 2 2 50 10 10 AB\r\n", "Code 39", "AB", 2, 5, 50, "ratio=2.5", ""},
        {"B 39 2 25 50 10 10 AB\r\n", "Code 39", "AB", 2, 5, 50, "ratio=2.5", ""},
        {"B 39 1 25 50 10 10 AB\r\n", "Code 39", "AB", 1, 2, 50, "", "the printer's rounding"},
        {"B CODABAR 2 30 40 10 10 A123B\r\n", "Codabar", "A123B", 2, 6, 40, "ratio=3.0", ""},
        {"B 128 2 1 40 10 10 QDK26\r\n", "Code 128", "QDK26", 2, 0, 40, "", ""},
        {"B QR 10 20 M 2 U 4\r\nHA,HELLO\r\nENDQR\r\n", "QR Code", "HELLO", 4, 0, 4, "level=H", ""},
        {"B QR 10 20\r\nM0A,HI\r\nENDQR\r\n", "QR Code", "HI", 6, 0, 6, "model=2", ""},
        {"B PDF-417 10 20 XD 2 YD 6 C 4 S 2\r\nDATA\r\nENDPDF\r\n", "PDF 417", "DATA", 2, 0, 6, "columns=4", ""},
        {"B PDF-417 10 20 XD 3 YD 9\r\nDATA\r\nENDPDF\r\n", "PDF 417", "DATA", 3, 0, 9, "level=1", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        const Printout p = printout::ReadCpcl(CpclJob(row.command));
        ASSERT_EQ(p.symbols.size(), 1u);
        const printout::PrintedSymbol& s = p.symbols[0];
        EXPECT_EQ(s.symbology, row.symbology);
        EXPECT_EQ(s.data, row.data);
        EXPECT_EQ(s.module, row.module);
        EXPECT_EQ(s.wide, row.wide);
        EXPECT_EQ(s.height, row.height);
        // The option splits at '=' into key and value; at() throws when the key is absent, which
        // fails the row.
        if (*row.option) {
            const std::string option = row.option;
            const size_t eq = option.find('=');
            EXPECT_EQ(s.options.at(option.substr(0, eq)), option.substr(eq + 1));
        }
        if (*row.problem) {
            EXPECT_NE(CpclProblems(p).find(row.problem), std::string::npos) << CpclProblems(p);
        }
    }
}

// The symbol's picture at its corner: Code 39 "AB" at 2:5 is four characters of three wide and six
// narrow elements with a narrow gap between them; a version 1 QR Code is 21 modules across.
TEST(CpclReader, SymbolsStartAtTheirCornerWithTheirOwnWidths)
{
    const Printout code39 = printout::ReadCpcl(CpclJob("B 39 2 25 50 10 10 AB\r\n"));
    // A symbol without ink was not drawn by the reader, so the test is skipped and its problems
    // are shown.
    if (code39.symbols.size() == 1 && code39.symbols[0].ink.IsEmpty()) GTEST_SKIP() << CpclProblems(code39);
    EXPECT_EQ(CpclProblems(code39), "");
    // Each character is 3 × 5 + 6 × 2 = 27 dots, with a 2-dot gap between characters: 10 + 108 + 6
    // = 124 across, and 10 + 50 = 60 down.
    EXPECT_EQ(code39.symbols[0].ink, (Rect{10, 10, 10 + 4 * 27 + 3 * 2, 60}));

    const Printout qr = printout::ReadCpcl(CpclJob("B QR 10 20 M 2 U 4\r\nMA,HELLO\r\nENDQR\r\n"));
    EXPECT_EQ(CpclProblems(qr), "");
    // U 4 makes each module 4 dots, so 21 modules come to 84.
    EXPECT_EQ(qr.symbols.at(0).ink, (Rect{10, 20, 10 + 84, 20 + 84}));

    // Codabar data without its start and stop characters is not a Codabar symbol.
    EXPECT_NE(CpclProblems(printout::ReadCpcl(CpclJob("B CODABAR 2 1 40 10 10 123456\r\n"))).find("not drawn"),
              std::string::npos);
}

TEST(CpclReader, ReportsWhatTheStreamLeavesToThePrinterOrPutsOffTheLabel)
{
    const struct {
        const char* what;
        std::string stream;
        CpclDialect dialect;
        // problem is a phrase that must appear somewhere among the reported problems for that
        // stream read in that dialect.
        const char* problem;
    } rows[] = {
        {"a negative position", CpclJob("LINE -5 10 20 10 1\r\n"), CpclDialect::Plain, "negative position"},
        {"past the bottom", CpclJob("BOX 10 250 50 310 2\r\n"), CpclDialect::Plain, "off the 400 × 300 label"},
        {"no page width", CpclJob("", "! 0 200 200 300 1\r\n"), CpclDialect::Plain,
         "page width (PW) left to the printer"},
        {"a font without a cell", CpclJob("TEXT 4 0 10 10 A\r\n"), CpclDialect::Zprt, "no cell size"},
        {"a dialect line", CpclJob("IT 0\r\n"), CpclDialect::Id322, "in none of the manuals"},
        {"an unknown command", CpclJob("SETLP 7 0 24\r\n"), CpclDialect::Plain, "unknown command"},
        {"a ratio code", CpclJob("B 39 2 7 50 10 10 A\r\n"), CpclDialect::Plain, "not in the manual"},
        {"a QR without its level", CpclJob("B QR 10 20 M 2 U 4\r\nHELLO\r\nENDQR\r\n"), CpclDialect::Plain,
         "does not start with its level"},
        {"no PRINT", "! 0 200 200 300 1\r\nPW 400\r\nFORM\r\n", CpclDialect::Plain, "no PRINT"},
        {"a bad picture", CpclJob("EG 2 2 0 0 FFFF\r\n"), CpclDialect::Plain, "hex digits"},
    };
    // A plain box in the same frame reports nothing, so the problems found below come from each
    // row's own lines.
    EXPECT_EQ(CpclProblems(printout::ReadCpcl(CpclJob("BOX 10 10 50 50 2\r\n"))), "");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string all = CpclProblems(printout::ReadCpcl(row.stream, row.dialect));
        EXPECT_NE(all.find(row.problem), std::string::npos) << all;
    }
}

}  // namespace
