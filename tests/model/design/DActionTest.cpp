/*
 * Tests of the undo snapshot. Each case fills a labeltest Surface, has a DAction capture its paper
 * and elements, changes the surface, then restores. Whole labels are compared through the bytes
 * WriteLabelBytes gives, so any written field that differs shows up. RestoreSnapshot fills the
 * target map with new clones bound to the target paper, and returns true only when width, height
 * or dpi differ. A capture handed an earlier action reuses that action's clone of each element
 * that compares equal, so a shared clone must outlive the action that made it.
 */
#include "model/design/DAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "LabelTestSupport.h"
#include "model/design/DSelect.h"
#include "model/design/LabelWriter.h"

namespace d_action_test {

using namespace morvak;
using labeltest::FillEveryKind;
using labeltest::Surface;
using labeltest::Text;

namespace {

// Bytes of the label as written; a failed write fails the test, but the bytes are still returned
// so the comparisons run.
std::vector<uint8_t> Written(const DPaper& paper, const ElementMap& elements)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(WriteLabelBytes(paper, elements, bytes));
    return bytes;
}

// Addresses of the element objects in the map, so two restores can be shown to hand out different
// objects.
std::set<const DElement*> Addresses(const ElementMap& elements)
{
    std::set<const DElement*> all;
    for (const auto& entry : elements) all.insert(entry.second.get());
    return all;
}

}  // namespace

TEST(DAction, EmptyLabelRestoresToAnEmptyMap)
{
    Surface s;
    s.paper.width = 5000;
    // The first argument is the sequence number the action keeps, as the delete test checks.
    DAction action(0, DAction::kNewLabel);
    action.CaptureSnapshot(s.paper, s.elements);
    EXPECT_TRUE(action.elements.empty());

    s.Add<DBox>();
    // The paper was not resized after the capture, so no new layout is reported, yet the box added
    // later is cleared and the element counter goes back to its captured 0.
    EXPECT_FALSE(action.RestoreSnapshot(s.paper, s.elements));
    EXPECT_TRUE(s.elements.empty());
    EXPECT_EQ(s.paper.elementCounter, 0);
}

TEST(DAction, OnlyWidthHeightAndResolutionAskForANewLayout)
{
    struct Case {
        const char* what;
        void (*change)(DPaper&);
        bool changed;
    } cases[] = {
        {"wider", [](DPaper& p) { p.width = 6000; }, true},
        {"taller", [](DPaper& p) { p.height = 3100; }, true},
        {"resolution", [](DPaper& p) { p.dpi = 300; }, true},
        {"margins", [](DPaper& p) { p.leftMargin = p.bottomMargin = 100; }, false},
        {"rows", [](DPaper& p) { p.rows = 4; }, false},
        {"colours", [](DPaper& p) { p.backgroundColor = 0x00FF00; }, false},
    };
    // Each case changes one paper field after the capture; every restore copies the whole paper
    // back, but only width, height and dpi report a change.
    for (const Case& c : cases) {
        Surface s;
        s.paper.width = 5000;
        s.paper.height = 3000;
        DAction before(0, DAction::kPropertiesChanged);
        before.CaptureSnapshot(s.paper, s.elements);
        c.change(s.paper);
        EXPECT_EQ(before.RestoreSnapshot(s.paper, s.elements), c.changed) << c.what;
        EXPECT_TRUE(s.paper == before.paper) << c.what;
    }
}

TEST(DAction, UndoingADeleteKeepsTheIdAndTheCounter)
{
    Surface s;
    // The seven boxes take ids 1 to 7 with x = 100 · id, so box 7 sits at x 700.
    for (int i = 0; i < 7; ++i) s.Add<DBox>().x = 100 * (i + 1);
    s.Add<DEllipse>();  // id 8
    DAction before(3, DAction::kAdded);
    before.CaptureSnapshot(s.paper, s.elements);
    EXPECT_EQ(before.sequence, 3);

    s.elements.erase(7);
    s.Add<DLine>();  // id 9
    EXPECT_FALSE(before.RestoreSnapshot(s.paper, s.elements));
    ASSERT_EQ(s.elements.size(), 8u);
    ASSERT_EQ(s.elements.count(7), 1u);
    EXPECT_EQ(s.elements.at(7)->GetId(), 7);
    EXPECT_EQ(dynamic_cast<const DBox&>(*s.elements.at(7)).x, 700);
    EXPECT_EQ(s.paper.elementCounter, 8);
    EXPECT_EQ(s.Add<DLine>().GetId(), 9) << "the next id follows the restored counter";
}

TEST(DAction, EachRestoreGivesFreshClonesAndTheSnapshotStaysAsTaken)
{
    Surface s;
    FillEveryKind(s);
    const std::vector<uint8_t> label = Written(s.paper, s.elements);
    DAction action(1, DAction::kOpened);
    action.CaptureSnapshot(s.paper, s.elements);
    ASSERT_EQ(action.elements.size(), s.elements.size());
    // Clones in the snapshot point at the action's own copy of the paper, not at the surface's.
    for (const auto& clone : action.elements) EXPECT_EQ(clone->paper, &action.paper);

    // The surface changes; each restore brings the label back in new objects on the surface's paper.
    s.paper.width = 1;
    // Element 8 is the text made by FillEveryKind; this change and the width change come after the
    // capture and must not reach the snapshot.
    dynamic_cast<DLabel&>(*s.elements.at(8)).rawContent = Text("changed");
    DPaper surfacePaper;
    ElementMap restored;
    EXPECT_TRUE(action.RestoreSnapshot(surfacePaper, restored));
    const std::set<const DElement*> first = Addresses(restored);
    // The second restore returns false because surfacePaper already has the snapshot's size from
    // the first.
    EXPECT_FALSE(action.RestoreSnapshot(surfacePaper, restored));
    const std::set<const DElement*> second = Addresses(restored);
    for (const DElement* element : second) {
        EXPECT_EQ(first.count(element), 0u) << "the second restore made new clones";
        EXPECT_EQ(element->paper, &surfacePaper);
    }
    EXPECT_EQ(Written(surfacePaper, restored), label);
    EXPECT_EQ(Written(action.paper, [&] {
                  ElementMap snapshot;
                  // The snapshot's clones are cloned again into a map keyed by id, so the snapshot
                  // can be written without giving up its own objects.
                  for (const auto& clone : action.elements) snapshot.emplace(clone->GetId(), clone->Clone());
                  return snapshot;
              }()),
              label)
        << "the snapshot is unchanged";

    // Pictures and outlines are shared, not copied; a restored barcode has its own new symbol.
    const auto& image = dynamic_cast<const DImage&>(*restored.at(7));
    EXPECT_EQ(image.picture, dynamic_cast<const DImage&>(*s.elements.at(7)).picture);
    EXPECT_EQ(dynamic_cast<const DPath&>(*restored.at(12)).Outline(),
              dynamic_cast<const DPath&>(*s.elements.at(12)).Outline());
    const auto& barcode = dynamic_cast<const DBarcode&>(*restored.at(10));
    ASSERT_NE(barcode.symbol, nullptr);
    // Index 9 of the snapshot vector is id 10, the barcode, since ids run from 1 in order.
    EXPECT_NE(barcode.symbol, dynamic_cast<const DBarcode&>(*action.elements[9]).symbol);
    EXPECT_EQ(s.pictures.Count(), 2u);
}

TEST(DAction, ASnapshotSharesTheCopiesOfWhatDidNotChange)
{
    Surface s;
    FillEveryKind(s);
    DAction first(0, DAction::kOpened);
    first.CaptureSnapshot(s.paper, s.elements);
    const std::vector<uint8_t> firstLabel = Written(s.paper, s.elements);

    // Every kind compares: unchanged it shares the copy, moved or otherwise changed it does not.
    DAction same(1, DAction::kMoved);
    // Passing first lets each unchanged element reuse first's clone; with nothing changed, every
    // pointer matches.
    same.CaptureSnapshot(s.paper, s.elements, &first);
    ASSERT_EQ(same.elements.size(), first.elements.size());
    for (size_t i = 0; i < same.elements.size(); ++i)
        EXPECT_EQ(same.elements[i], first.elements[i]) << "element " << same.elements[i]->GetId() << " shared";

    // Every element moves one unit right; the text moves back but gets new content, and element 7
    // is deleted, so no remaining element equals its copy in first.
    for (const auto& [id, element] : s.elements) element->MoveBy(1, 0);
    auto& text = dynamic_cast<DLabel&>(*s.elements.at(8));
    text.MoveBy(-1, 0);
    text.content = Text("shown otherwise");  // not in the label file, still a change
    s.elements.erase(7);
    auto moved = std::make_unique<DAction>(2, DAction::kMoved);
    moved->CaptureSnapshot(s.paper, s.elements, &first);
    const std::vector<uint8_t> movedLabel = Written(s.paper, s.elements);
    ASSERT_EQ(moved->elements.size(), first.elements.size() - 1);
    for (const auto& copy : moved->elements) {
        EXPECT_EQ(std::find(first.elements.begin(), first.elements.end(), copy), first.elements.end())
            << "element " << copy->GetId() << " copied anew";
        EXPECT_EQ(copy->paper, &moved->paper);
    }
    {
        DPaper paper;
        ElementMap restored;
        moved->RestoreSnapshot(paper, restored);
        EXPECT_EQ(Written(paper, restored), movedLabel);
        EXPECT_EQ(dynamic_cast<const DLabel&>(*restored.at(8)).content, Text("shown otherwise"));
        // Restoring both actions into the same paper and map shows that the newer capture left the
        // older snapshot as it was.
        first.RestoreSnapshot(paper, restored);
        EXPECT_EQ(Written(paper, restored), firstLabel);
    }

    // A shared copy keeps the paper it points to after the snapshot that made it is gone.
    s.elements.at(8)->MoveBy(500, 0);
    DAction last(3, DAction::kMoved);
    // Only element 8 moved, so element 1 at index 0 is shared with moved.
    last.CaptureSnapshot(s.paper, s.elements, moved.get());
    ASSERT_EQ(last.elements[0], moved->elements[0]);
    moved.reset();
    // The shared clone's paper pointer is still read after moved is destroyed, and that paper has
    // the surface's width.
    EXPECT_EQ(last.elements[0]->paper->width, s.paper.width);
    DPaper paper;
    ElementMap restored;
    last.RestoreSnapshot(paper, restored);
    EXPECT_EQ(Written(paper, restored), Written(s.paper, s.elements));
}

TEST(DAction, TheRubberBandIsNotCaptured)
{
    Surface s;
    s.Add<DBox>();
    s.Add(std::make_unique<DSelect>(s.paper, Point{0, 0}, Point{100, 100}));
    s.Add<DEllipse>();
    DAction action(0, DAction::kMoved);
    action.CaptureSnapshot(s.paper, s.elements);
    // Only ids 1 and 3 are kept, yet the counter is 3, so the band's id is not handed out again
    // after a restore.
    ASSERT_EQ(action.elements.size(), 2u);
    EXPECT_EQ(action.elements[0]->GetId(), 1);
    EXPECT_EQ(action.elements[1]->GetId(), 3);
    EXPECT_EQ(action.paper.elementCounter, 3);
}

}  // namespace d_action_test
