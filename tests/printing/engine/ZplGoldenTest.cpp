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
#include "tests/printing/engine/GoldenTestSupport.h"
#include "tests/printing/engine/ZplStreamDecoder.h"
#include "tests/support/TestSupport.h"

namespace zpl_golden_test {

namespace {

using namespace morvak;

// Returns the bytes of the shared small label with its paper turned by `rotation` degrees. The
// language defaults to ZPLII, so the second test can pass an empty or unknown name and get an
// otherwise identical label.
std::vector<uint8_t> SmallLabel(int32_t rotation, const std::string& language = "ZPLII")
{
    goldentest::SmallLabel label(language, "ZPL", "QDK21");
    label.paper.rotation = rotation;
    return label.Bytes();
}

// Returns the first element of the context whose type is `type`, cast to T, so the caller must
// pair T with the matching KType. If no element matches, it throws, which fails the test instead
// of reading past the list.
template <typename T>
const T& ElementOf(const VRLContext& context, KType type)
{
    for (const auto& element : context.Elements())
        if (element->GetType() == type) return static_cast<const T&>(*element);
    throw std::runtime_error("no such element");
}

TEST(ZplGolden, SmallLabelUprightAndTurned)
{
    // Upright label: initParams 0, one copy. Turned label: initParams 1, two copies. Each row is
    // compared with its own fixture stream.
    const struct {
        int32_t rotation, initParams, copies;
        const char* fixture;
    } rows[] = {{0, 0, 1, "zpl/label-0.zpl"}, {90, 1, 2, "zpl/label-90.zpl"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fixture);
        VRLContext context;
        const std::string stream =
            goldentest::EncodeStream(context, SmallLabel(row.rotation), 0, row.initParams, row.copies);

        // Stand the markers in for the graphics that are decoded instead.
        std::vector<zpltest::Graphic> graphics = zpltest::Graphics(stream);
        std::string masked = stream;
        const KLabel& text = ElementOf<KLabel>(context, KType::Label);
        const KBarcode2D& qr = ElementOf<KBarcode2D>(context, KType::Barcode2D);
        int checked = 0;
        // Walks the graphics back to front. Offsets come from the unmasked stream and each marker
        // is shorter than the data it replaces, so replacing later graphics first keeps earlier
        // offsets valid in `masked`.
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            // The data starts right after the fixed "~DGR:TEMP.GRF," prefix, so the marker
            // replaces the size fields as well as the hex, up to the ^FO recall line.
            const size_t data = g->begin + std::string("~DGR:TEMP.GRF,").size();
            const size_t recall = stream.find("^FO", data);
            // A graphic recalled without ^BY1,,10 is a text. The label's text is rasterized and
            // turned the same way, and its packed rows must equal the downloaded bytes, row
            // padding included.
            if (!g->picture) {
                QImage raster = RasterizeText(text.content, text.font, text.W, text.H, text.BlockStyle(), false);
                if (row.rotation != 0) raster = RotateBitmap(raster, row.rotation);
                EXPECT_EQ(g->bytes, zpltest::MonoBytes(ToMonochrome(raster, true)));
                masked.replace(data, recall - data, "{text}");
                ++checked;
            } else if (g->Rows() > 16) {
                const QImage symbol = qr.RenderSymbol();
                // The picture is framed and scaled by ForReading at the rendered symbol's size
                // before ZXing reads it.
                const qdktest::Decoded read =
                    qdktest::DecodeBarcode(zpltest::ForReading(g->Image(), symbol.height(), symbol.width()));
                EXPECT_EQ(read.text, "HELLO");
                masked.replace(data, recall - data, "{qr}");
                ++checked;
            }
        }
        // Exactly one graphic is decoded upright and two when turned. Any other count means
        // graphics appeared or vanished.
        EXPECT_EQ(checked, row.rotation == 0 ? 1 : 2);
        // Everything outside the decoded data, including headers and recall lines, must equal the
        // hand-written fixture.
        EXPECT_EQ(masked, goldentest::Fixture(row.fixture));
    }
}

// Any name no other encoder claims prints ZPL.
TEST(ZplGolden, UnclaimedLanguagesPrintZpl)
{
    std::vector<std::string> streams;
    // The list covers the known name, an empty name and a name no encoder claims.
    for (const std::string language : {"ZPLII", "", "NO SUCH PRINTER"}) {
        SCOPED_TRACE(language);
        VRLContext context;
        streams.push_back(goldentest::EncodeStream(context, SmallLabel(0, language), 0, 0));
    }
    // rfind with position 0 can only match at index 0, so this checks that the ZPLII stream starts
    // with these bytes.
    EXPECT_EQ(streams[0].rfind("\xEF\xBB\xBF\x10"
                               "CT~~CD",
                               0),
              0u);
    // Identical streams show that the empty name and the unknown name both reach the ZPL encoder.
    EXPECT_EQ(streams[1], streams[0]);
    EXPECT_EQ(streams[2], streams[0]);
}

}  // namespace

}  // namespace zpl_golden_test
