// Whole ZPL jobs through the print context against hand-written streams (tests/fixtures/zpl/): one
// small label upright and turned by 90. A "{text}" or "{qr}" in a stream stands for a graphic's
// data, which is decoded instead: the text against its packed raster, the QR by ZXing.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "model/print/KBarcode2D.h"
#include "model/print/KLabel.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/TextRasterizers.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/printing/engine/ZplStreamDecoder.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace morvak;

// 400 × 240 dots: a text, a Code 128, a QR, a box, a line and a 16 × 8 picture whose top-left
// 8 × 4 dots are black.
std::vector<uint8_t> SmallLabel(int32_t rotation, const std::string& language = "ZPLII")
{
    PaperRecord paper = enginetest::Paper254(4000, 2400);
    paper.language = language;
    paper.rotation = rotation;

    BarcodeRecord code128;
    code128.x = 200, code128.y = 800, code128.width = 1200, code128.height = 700, code128.moduleWidth = 2,
    code128.barHeight = 500, code128.showText = 1;
    code128.typeName = "Code 128";
    code128.rawContent = "QDK21";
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

    return enginetest::LabelBytes(paper, {PackRecord(enginetest::TextAt(200, 200, "ZPL")), PackRecord(code128),
                                          PackRecord(qr), PackRecord(box), PackRecord(line), PackRecord(image)});
}

template <typename T>
const T& ElementOf(const VRLContext& context, KType type)
{
    for (const auto& element : context.Elements())
        if (element->GetType() == type) return static_cast<const T&>(*element);
    throw std::runtime_error("no such element");
}

TEST(ZplGolden, SmallLabelUprightAndTurned)
{
    const struct {
        int32_t rotation, initParams, copies;
        const char* fixture;
    } rows[] = {{0, 0, 1, "zpl/label-0.zpl"}, {90, 1, 2, "zpl/label-90.zpl"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fixture);
        const std::vector<uint8_t> bytes = SmallLabel(row.rotation);
        VRLContext context;
        ASSERT_EQ(context.LoadLabelBytes(bytes.data(), bytes.size(), 0, row.initParams), 0);
        std::vector<uint8_t> out;
        ASSERT_EQ(context.EncodeJob(false, row.copies, "", out), 0) << context.Message().toStdString();
        const std::string stream(out.begin(), out.end());

        // Stand the markers in for the graphics that are decoded instead.
        std::vector<zpltest::Graphic> graphics = zpltest::Graphics(stream);
        std::string masked = stream;
        const KLabel& text = ElementOf<KLabel>(context, KType::Label);
        const KBarcode2D& qr = ElementOf<KBarcode2D>(context, KType::Barcode2D);
        int checked = 0;
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            const size_t data = g->begin + std::string("~DGR:TEMP.GRF,").size();
            const size_t recall = stream.find("^FO", data);
            if (!g->picture) {
                QImage raster = RasterizeText(text.content, text.font, text.W, text.H, text.BlockStyle(), false);
                if (row.rotation != 0) raster = RotateBitmap(raster, row.rotation);
                EXPECT_EQ(g->bytes, zpltest::MonoBytes(ToMonochrome(raster, true)));
                masked.replace(data, recall - data, "{text}");
                ++checked;
            } else if (g->Rows() > 16) {
                const QImage symbol = qr.RenderSymbol();
                const qdktest::Decoded read =
                    qdktest::DecodeBarcode(zpltest::ForReading(g->Image(), symbol.height(), symbol.width()));
                EXPECT_EQ(read.text, "HELLO");
                masked.replace(data, recall - data, "{qr}");
                ++checked;
            }
        }
        EXPECT_EQ(checked, row.rotation == 0 ? 1 : 2);
        const std::vector<uint8_t> golden = qdktest::ReadFileBytes(qdktest::FixturePath(row.fixture));
        EXPECT_EQ(masked, std::string(golden.begin(), golden.end()));
    }
}

// Any name no other encoder claims prints ZPL.
TEST(ZplGolden, UnclaimedLanguagesPrintZpl)
{
    std::vector<std::string> streams;
    for (const std::string language : {"ZPLII", "", "NO SUCH PRINTER"}) {
        const std::vector<uint8_t> bytes = SmallLabel(0, language);
        VRLContext context;
        ASSERT_EQ(context.LoadLabelBytes(bytes.data(), bytes.size(), 0, 0), 0);
        std::vector<uint8_t> out;
        ASSERT_EQ(context.EncodeJob(false, 1, "", out), 0) << language;
        streams.emplace_back(out.begin(), out.end());
    }
    EXPECT_EQ(streams[0].rfind("\xEF\xBB\xBF\x10"
                               "CT~~CD",
                               0),
              0u);
    EXPECT_EQ(streams[1], streams[0]);
    EXPECT_EQ(streams[2], streams[0]);
}

}  // namespace
