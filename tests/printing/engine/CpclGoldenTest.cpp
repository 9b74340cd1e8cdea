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
#include "tests/printing/engine/GoldenTestSupport.h"
#include "tests/support/TestSupport.h"

namespace cpcl_golden_test {

namespace {

using namespace morvak;

std::vector<uint8_t> SmallLabel(const std::string& language)
{
    goldentest::SmallLabel label(language, "CPCL", "QDK26");
    label.text.singleLine = 1, label.text.autoSize = 1;
    return label.Bytes();
}

TEST(CpclGolden, SmallLabelInPlainCpclAndInAResidentFontDialect)
{
    for (const auto& [language, fixture] :
         {std::pair{"CPCL", "cpcl/label-cpcl.cpcl"}, std::pair{"CPCL-ZPRT", "cpcl/label-zprt.cpcl"}}) {
        SCOPED_TRACE(language);
        VRLContext context;
        std::string stream = goldentest::EncodeStream(context, SmallLabel(language), 0, 0);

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
        EXPECT_EQ(stream, goldentest::Fixture(fixture));
    }
}

}  // namespace

}  // namespace cpcl_golden_test
