// Graphics kept from one label of a job to the next: an element drawn the same again takes its
// bytes from the previous label, and the stream is byte for byte what a job of its own gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LogFont.h"
#include "printing/engine/KeptGraphics.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/EngineTestSupport.h"

namespace kept_graphics_test {

namespace {

using namespace morvak;
using enginetest::LabelBytes;
using enginetest::Paper254;
using enginetest::TextAt;

TEST(KeptGraphics, MakesAnElementsGraphicAgainOnlyWhenItsInputsChange)
{
    KeptGraphics kept;
    int made = 0;
    const auto make = [&made](const char* bytes) {
        return [&made, bytes] {
            ++made;
            return KeptGraphics::Graphic{bytes, Point{made, 0}};
        };
    };
    const int first = 0, second = 0;
    EXPECT_EQ(kept.Get(&first, "A", make("1")).bytes, "1");
    EXPECT_EQ(kept.Get(&first, "A", make("2")).bytes, "1") << "same inputs: kept";
    EXPECT_EQ(kept.Get(&second, "A", make("3")).bytes, "3") << "another element has its own";
    EXPECT_EQ(kept.Get(&first, "B", make("4")).bytes, "4") << "new inputs: made again";
    EXPECT_EQ(kept.Get(&first, "B", make("5")).offset, (Point{3, 0}));
    EXPECT_EQ(made, 3);
    EXPECT_EQ(kept.Count(), 2u);
    kept.Clear();
    EXPECT_EQ(kept.Get(&first, "B", make("6")).bytes, "6");
}

// ZPL texts go as graphics: fixed, bound to a field that changes, bound to one that keeps its value
// for a while, turned on their own, on a label turned or not. Every job of one context is the job
// a fresh context gives for that record.
TEST(KeptGraphics, JobsAfterJobsAreTheJobsOfFreshContexts)
{
    const std::vector<std::string> records = {
        R"({"name":"Widget 1","batch":"B7"})", R"({"name":"Widget 2","batch":"B7"})",
        R"({"name":"Widget 2","batch":"B8"})", R"({"name":"品名 3","batch":"B8"})",
        R"({"name":"","batch":"B8"})",         R"({"name":"Widget 1","batch":"B7"})",
    };
    for (const int32_t rotation : {0, 90}) {
        SCOPED_TRACE(rotation);
        PaperRecord paper = Paper254(6000, 4000);
        paper.language = "ZPLII";
        paper.rotation = rotation;
        TextRecord fixed = TextAt(200, 200, "Fixed 固定");
        TextRecord name = TextAt(200, 900, "", "name");
        TextRecord batch = TextAt(200, 1600, "", "batch");
        batch.angle = 90;
        batch.invert = 1;
        for (TextRecord* text : {&fixed, &name, &batch}) SetFaceName(text->font, QStringLiteral("Arial"));
        const std::vector<uint8_t> label =
            LabelBytes(paper, {PackRecord(fixed), PackRecord(name), PackRecord(batch)});

        VRLContext job;
        ASSERT_EQ(job.LoadLabelBytes(label.data(), label.size(), 0, 1), 0);
        for (const std::string& record : records) {
            SCOPED_TRACE(record);
            std::vector<uint8_t> kept, fresh;
            ASSERT_EQ(job.EncodeJob(false, 2, record, kept), 0);
            VRLContext alone;
            ASSERT_EQ(alone.LoadLabelBytes(label.data(), label.size(), 0, 1), 0);
            ASSERT_EQ(alone.EncodeJob(false, 2, record, fresh), 0);
            EXPECT_EQ(std::string(kept.begin(), kept.end()), std::string(fresh.begin(), fresh.end()));
        }
    }
}

}  // namespace

}  // namespace kept_graphics_test
