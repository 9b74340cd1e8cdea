// Whole CPCL jobs through the print context against hand-written streams (tests/fixtures/cpcl/): one
// small label for "CPCL", whose text is a picture, and for "CPCL-ZPRT", whose text is a TEXT line.
// In the "CPCL" stream "{size}" and "{text}" stand for the text picture's size and hex, decoded
// instead.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "model/print/KLabel.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/CpclStreamDecoder.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace morvak;

// 400 × 240 dots: a text, a Code 128, a QR, a box, a line and a 16 × 8 picture whose top-left
// 8 × 4 dots are black.
std::vector<uint8_t> SmallLabel(const std::string& language)
{
    PaperRecord paper = enginetest::Paper254(4000, 2400);
    paper.language = language;

    TextRecord text = enginetest::TextAt(200, 200, "CPCL");
    text.singleLine = 1, text.autoSize = 1;
    BarcodeRecord code128;
    code128.x = 200, code128.y = 800, code128.width = 1200, code128.height = 700, code128.moduleWidth = 2,
    code128.barHeight = 500, code128.showText = 1;
    code128.typeName = "Code 128";
    code128.rawContent = "QDK26";
    Barcode2DRecord qr;
    qr.x = 2500, qr.y = 200, qr.moduleWidth = 3, qr.moduleHeight = 3, qr.errorLevel = 1;
    qr.typeName = "QR Code";
    qr.rawContent = "HELLO";
    BoxRecord box;
    box.x = 200, box.y = 1500, box.width = 1000, box.height = 400, box.lineWidth = 20;
    LineRecord line;
    line.x = 1500, line.y = 2100, line.x2 = 3800, line.y2 = 2100, line.lineWidth = 30;
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) picture.setPixel(x, y, qRgb(0, 0, 0));
    ImageRecord image;
    image.x = 3000, image.y = 1500, image.width = 160, image.height = 80;
    image.picture = qdktest::EncodeImage(picture, "png");

    return enginetest::LabelBytes(paper, {PackRecord(text), PackRecord(code128), PackRecord(qr), PackRecord(box),
                                          PackRecord(line), PackRecord(image)});
}

TEST(CpclGolden, SmallLabelInPlainCpclAndInAResidentFontDialect)
{
    for (const auto& [language, fixture] :
         {std::pair{"CPCL", "cpcl/label-cpcl.cpcl"}, std::pair{"CPCL-ZPRT", "cpcl/label-zprt.cpcl"}}) {
        SCOPED_TRACE(language);
        const std::vector<uint8_t> bytes = SmallLabel(language);
        VRLContext context;
        ASSERT_EQ(context.LoadLabelBytes(bytes.data(), bytes.size(), 0, 0), 0);
        std::vector<uint8_t> out;
        ASSERT_EQ(context.EncodeJob(false, 1, "", out), 0) << context.Message().toStdString();
        std::string stream(out.begin(), out.end());

        const std::vector<cpcltest::EgPicture> pictures = cpcltest::EgPictures(stream);
        ASSERT_EQ(pictures.size(), language == std::string("CPCL") ? 2u : 1u);
        if (pictures.size() == 2) {
            // The text's picture: its raster trimmed at the right, packed black.
            const auto& text = static_cast<const KLabel&>(*context.Elements()[0]);
            const QImage mono = ToMonochrome(TrimBitmapRight(TextPicture(text), false), true);
            const cpcltest::EgPicture& eg = pictures[0];
            EXPECT_EQ(cpcltest::DifferingDots(eg, mono), 0);
            const size_t begin = stream.find("EG ");
            const size_t end = stream.find("\r\n", begin);
            stream.replace(begin, end - begin,
                           "EG {size} " + std::to_string(eg.x) + " " + std::to_string(eg.y) + " {text}");
        }
        const std::vector<uint8_t> golden = qdktest::ReadFileBytes(qdktest::FixturePath(fixture));
        EXPECT_EQ(stream, std::string(golden.begin(), golden.end()));
    }
}

}  // namespace
