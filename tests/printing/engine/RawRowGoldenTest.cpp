// Whole PPLE and TSPL jobs through the print context against hand-written streams
// (tests/fixtures/pple/, tests/fixtures/tspl/): the small label at 203 dpi in PPLE, in plain TSPL and
// in the TSPL dialect that writes texts in its resident font, each read back by the reader of its
// manual without a value left to the printer. Where the text or the QR Code goes as a graphic, its
// rows are decoded against the element's raster and the stream holds "{text}" or "{QR Code}" in
// their place.

#include <gtest/gtest.h>

#include <string>

#include "model/print/KBarcode2D.h"
#include "model/print/KLabel.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/GoldenTestSupport.h"
#include "tests/printing/engine/RawRowDecoder.h"
#include "tests/printing/readers/PpleReader.h"
#include "tests/printing/readers/TsplReader.h"

namespace raw_row_golden_test {

namespace {

using namespace morvak;

TEST(RawRowGolden, SmallLabelInPpleTsplAndAResidentFontDialect)
{
    const struct {
        const char* language;
        const char* content;
        const char* fixture;
        const char* graphic;  // the graphic command; nullptr: the text is a TEXT command
        bool qrPicture;       // the QR Code goes as a graphic
    } rows[] = {
        {"PPLE", "PPLE", "pple/label-203.pple", "GW", true},
        {"TSPL", "TSPL", "tspl/label-203.tspl", "BITMAP ", false},
        // The resident font's cells miss this text's preview: a picture here too.
        {"TSPL-SP-T11/L21", "TSPL", "tspl/label-sprt.tspl", "BITMAP ", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        goldentest::SmallLabel label(row.language, row.content, "QDK25");
        label.At203Dpi();
        label.text.singleLine = 1, label.text.autoSize = 1;
        label.box.x = 1500;
        label.code128.textAlign = 1;
        VRLContext context;
        std::string stream = goldentest::EncodeStream(context, label.Bytes());
        const bool pple = std::string(row.language) == "PPLE";
        const printout::Printout read = pple ? printout::ReadPple(stream, 203) : printout::ReadTspl(stream, 203);
        EXPECT_TRUE(read.problems.empty()) << read.problems.front();
        EXPECT_EQ(read.symbols.size(), row.qrPicture ? 1u : 2u);

        const std::vector<rawrowtest::RowGraphic> graphics =
            pple ? rawrowtest::Gws(stream) : rawrowtest::Bitmaps(stream);
        ASSERT_EQ(graphics.size(), 1u + (row.graphic ? 1u : 0u) + (row.qrPicture ? 1u : 0u));
        // The later graphic first, so that the earlier one's offsets hold.
        if (row.qrPicture) {
            const auto& qr = static_cast<const KBarcode2D&>(*context.Elements()[2]);
            const rawrowtest::RowGraphic& g = graphics[1];
            EXPECT_EQ(rawrowtest::DifferingDots(g, ToMonochrome(qr.RenderSymbol(), true)), 0);
            stream.replace(g.begin, g.end - g.begin,
                           row.graphic + std::to_string(g.x) + "," + std::to_string(g.y) + ",{QR Code}\r\n");
        }
        if (row.graphic) {
            const auto& text = static_cast<const KLabel&>(*context.Elements()[0]);
            const rawrowtest::RowGraphic& g = graphics[0];
            EXPECT_EQ(rawrowtest::DifferingDots(g, ToMonochrome(TrimBitmapRight(TextPicture(text), false), true)), 0);
            stream.replace(g.begin, g.end - g.begin,
                           row.graphic + std::to_string(g.x) + "," + std::to_string(g.y) + ",{text}\r\n");
        }
        EXPECT_EQ(stream, goldentest::Fixture(row.fixture));
    }
}

}  // namespace

}  // namespace raw_row_golden_test
