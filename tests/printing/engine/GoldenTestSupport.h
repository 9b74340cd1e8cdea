#pragma once
// For the whole-job tests of the printer languages: one small label, a job's stream through the
// print context, and the hand-written streams in tests/fixtures/ to compare it with.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/file/ElementRecord.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/support/TestSupport.h"

namespace goldentest {

// 400 × 240 dots at 254 dpi: a text, a Code 128, a QR, a box, a line and a 16 × 8 picture whose
// top-left 8 × 4 dots are black. A test changes the records it needs before Bytes().
struct SmallLabel {
    SmallLabel(const std::string& language, const std::string& content, const std::string& code128Data)
        : paper(enginetest::Paper254(4000, 2400)), text(enginetest::TextAt(200, 200, content))
    {
        paper.language = language;
        code128.x = 200, code128.y = 800, code128.width = 1200, code128.height = 700, code128.moduleWidth = 2,
        code128.barHeight = 500, code128.showText = 1;
        code128.typeName = "Code 128";
        code128.rawContent = code128Data;
        qr.x = 2500, qr.y = 200, qr.moduleWidth = 3, qr.moduleHeight = 3, qr.errorLevel = 1;
        qr.typeName = "QR Code";
        qr.rawContent = "HELLO";
        box.x = 200, box.y = 1500, box.width = 1000, box.height = 400, box.lineWidth = 20;
        line.x = 1500, line.y = 2100, line.x2 = 3800, line.y2 = 2100, line.lineWidth = 30;
        QImage picture(16, 8, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) picture.setPixel(x, y, qRgb(0, 0, 0));
        image.x = 3000, image.y = 1500, image.width = 160, image.height = 80;
        image.picture = qdktest::EncodeImage(picture, "png");
    }

    // 50 × 30 mm at 203 dpi: still 400 × 240 dots, the picture still 16 × 8.
    void At203Dpi()
    {
        paper.width = 5000, paper.height = 3000, paper.dpi = 203;
        image.width = 200, image.height = 100;
    }

    std::vector<uint8_t> Bytes() const
    {
        return enginetest::LabelBytes(paper, {morvak::PackRecord(text), morvak::PackRecord(code128),
                                              morvak::PackRecord(qr), morvak::PackRecord(box),
                                              morvak::PackRecord(line), morvak::PackRecord(image)});
    }

    morvak::PaperRecord paper;
    morvak::TextRecord text;
    morvak::BarcodeRecord code128;
    morvak::Barcode2DRecord qr;
    morvak::BoxRecord box;
    morvak::LineRecord line;
    morvak::ImageRecord image;
};

// The label loaded into context (dpi 0: the label's own) and its job's stream.
inline std::string EncodeStream(morvak::VRLContext& context, const std::vector<uint8_t>& bytes, int32_t dpi = 0,
                                int32_t initParams = 1, int32_t copies = 1, std::string_view records = {})
{
    EXPECT_EQ(context.LoadLabelBytes(bytes.data(), bytes.size(), dpi, initParams), 0);
    std::vector<uint8_t> out;
    EXPECT_EQ(context.EncodeJob(false, copies, records, out), 0) << context.Message().toStdString();
    return std::string(out.begin(), out.end());
}

// A hand-written stream in tests/fixtures/.
inline std::string Fixture(const std::string& name)
{
    const std::vector<uint8_t> bytes = qdktest::ReadFileBytes(qdktest::FixturePath(name));
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace goldentest
