// The IPL reader on hand-written streams: the manual's own direct-graphics example read dot for
// dot, and what the reader reports as left to the printer or off the label.

#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <string>
#include <utility>

#include "model/file/ElementRecord.h"
#include "printing/engine/LabelRendering.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/printing/engine/GoldenTestSupport.h"
#include "tests/printing/readers/IplReader.h"
#include "tests/support/TestSupport.h"

namespace {

using printout::Printout;

std::string IplRecord(const std::string& bytes)
{
    return "\x02" + bytes + "\x03";
}

// A job set up as Advanced mode, a W × L label and an empty format 1, with graphic records
// between ESC g0 and the end of the bitmap, then one label printed.
std::string IplJob(const std::vector<std::string>& graphic, int width = 40, int length = 460)
{
    std::string job = IplRecord(
                          "\x1B"
                          "C") +
                      IplRecord(
                          "\x0F"
                          "W" +
                          std::to_string(width)) +
                      IplRecord(
                          "\x0F"
                          "L" +
                          std::to_string(length)) +
                      IplRecord(
                          "\x1B"
                          "P") +
                      IplRecord("E1;F1") + IplRecord("R") +
                      IplRecord(
                          "\x1B"
                          "E1") +
                      IplRecord("\x18") +
                      IplRecord(
                          "\x1B"
                          "g0");
    for (const std::string& g : graphic) job += IplRecord(g);
    return job + IplRecord("\x28") +
           IplRecord(
               "\x1E"
               "1\x17");
}

std::set<std::pair<int, int>> IplBlackDots(const Printout& p)
{
    std::set<std::pair<int, int>> dots;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.IsBlack(x, y)) dots.insert({x, y});
    return dots;
}

// Appendix E's example: a small picture loaded from X0,Y450 upwards, then a 450-dot line at X19.
// (The manual's table reads 0xD5 as 0x45; its bits 0, 2, 4 and 6 are cells 14 to 20.)
TEST(IplReader, ReadsTheManualsDirectGraphicsExampleDotForDot)
{
    const std::string graphic =
        "\x21\x80\x43\xC2"          // origin 0,450
        "\x27\x90\xA8\xD5\x90\x22"  // raw: cells 4 | 10 12 | 14 16 18 20 | 25
        "\x26\x84\x96\x22"          // 4 white, 22 black
        "\x22"                      // an empty column
        "\x26\x8C\x84\x22"          // 12 white, 4 black
        "\x24\x82"                  // twice more
        "\x25\x88\x22"              // 8 black
        "\x21\x93\x43\xC2"          // origin 19,450
        "\x25\x43\xC2";             // 450 black
    const Printout p = printout::ReadIpl(IplJob({graphic}));
    EXPECT_TRUE(p.problems.empty()) << p.problems.front();

    std::set<std::pair<int, int>> expected;
    const auto column = [&](int x, int from, int to) {
        for (int k = from; k <= to; ++k) expected.insert({x, 450 - k});
    };
    for (const int k : {4, 10, 12, 14, 16, 18, 20, 25}) column(0, k, k);
    column(1, 4, 25);
    for (const int x : {3, 4, 5}) column(x, 12, 15);
    column(6, 0, 7);
    column(19, 0, 449);
    EXPECT_EQ(IplBlackDots(p), expected);
}

TEST(IplReader, GraphicsMaySpanRecordsAndNumbersUseTwoBytes)
{
    // Origin 130,10 (0x41 0x82), a column of 3 black cells, repeated 129 times (0x41 0x81).
    const Printout p = printout::ReadIpl(IplJob({"\x21\x41\x82", "\x8A\x25\x83\x22\x24\x41", "\x81"}, 300, 20));
    EXPECT_TRUE(p.problems.empty()) << p.problems.front();
    EXPECT_EQ(printout::InkBox(p.label), (Rect{130, 8, 260, 11}));
}

TEST(IplReader, ReportsWhatTheStreamLeavesToThePrinterOrPutsOffTheLabel)
{
    const std::string fine = IplJob({"\x21\x85\x8A\x25\x83\x22"});
    const struct {
        const char* what;
        std::string stream;
        const char* problem;
    } rows[] = {
        {"no width",
         [&] {
             std::string s = fine;
             s.erase(s.find("\x02\x0F"
                            "W"),
                     6);
             return s;
         }(),
         "label width (SI W) left to the printer"},
        {"above the top", IplJob({"\x21\x85\x82\x25\x88\x22"}), "off the label"},
        {"past the right edge", IplJob({"\x21\xA7\x8A\x25\x83\x22\x24\x81"}), "off the label"},
        {"a high byte before a command", IplJob({"\x21\x85\x8A\x25\x41\x22"}), "ignored"},
        {"an unknown record", fine + IplRecord("XYZ"), "unknown record"},
        {"quantity 0",
         IplJob({}).replace(IplJob({}).find("\x1E"
                                            "1"),
                            2,
                            "\x1E"
                            "0"),
         "out of 1 to 9999"},
        {"no print", fine.substr(0, fine.rfind('\x02')), "no print command"},
        {"nibbled graphics",
         fine.substr(0, fine.find("\x1B"
                                  "g0")) +
             "\x1B"
             "g1" +
             fine.substr(fine.find("\x1B"
                                   "g0") +
                         3),
         "not 8-bit data"},
        {"graphics never ended",
         fine.substr(0, fine.find("\x02\x28")) + IplRecord("\x1E"
                                                           "1\x17"),
         "not ended by 0x28"},
    };
    EXPECT_TRUE(printout::ReadIpl(fine).problems.empty());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const Printout p = printout::ReadIpl(row.stream);
        std::string all;
        for (const std::string& problem : p.problems) all += problem + "\n";
        EXPECT_NE(all.find(row.problem), std::string::npos) << all;
    }
}

// A picture at its own size prints on the preview's very dots, the label upright or turned: each
// graphic's origin is its first column's first cell.
TEST(IplReader, EncodedPicturesPrintOnThePreviewsDots)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (const auto& [x, y] : {std::pair{1, 0}, {2, 0}, {1, 7}, {7, 3}, {15, 0}, {0, 7}})
        picture.setPixel(x, y, qRgb(0, 0, 0));
    morvak::ImageRecord image;
    image.x = 3000, image.y = 1200, image.width = 160, image.height = 80;
    image.picture = qdktest::EncodeImage(picture, "png");
    for (const int rotation : {0, 90}) {
        SCOPED_TRACE(rotation);
        morvak::PaperRecord paper = enginetest::Paper254(4000, 2400);
        paper.language = "IPL";
        paper.backgroundColor = 0xFFFFFF;
        paper.rotation = rotation;
        morvak::VRLContext context;
        const std::string stream =
            goldentest::EncodeStream(context, enginetest::LabelBytes(paper, {morvak::PackRecord(image)}), 0, 0);
        QImage preview;
        ASSERT_EQ(morvak::RenderLabelBitmap(context, true, "{}", preview), 0);
        preview = printout::Turned(preview, rotation);
        std::set<std::pair<int, int>> dark;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                if (qGray(preview.pixel(x, y)) < 128) dark.insert({x, y});
        const Printout p = printout::ReadIpl(stream);
        EXPECT_TRUE(p.problems.empty()) << p.problems.front();
        EXPECT_EQ(IplBlackDots(p), dark);
    }
}

}  // namespace
