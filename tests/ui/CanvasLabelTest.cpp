// Labels of an owner without documents on the design surface: new, load and close; same width
// and height; the format painter switch.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/design/DLabelMultiline.h"
#include "model/design/LabelWriter.h"
#include "tests/ui/FakeCanvas.h"

namespace uitest {
namespace {

using morvak::DAction;
using Calls = std::vector<std::string>;

// Builds an 80 × 50 mm label at 300 dpi with two boxes on a separate fixture and returns it as the
// bytes LoadLabel reads. The dpi differs from the 203 the test's own fixture uses, so a load that
// really reads the bytes can be told apart.
std::vector<uint8_t> TwoBoxLabel()
{
    CanvasFixture source;
    source.Start(8000, 5000, 300);
    source.Box(100, 100, 600, 400);
    source.Box(700, 100, 900, 400);
    std::vector<uint8_t> bytes;
    // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
    // void. A failed write is still reported against the calling test.
    EXPECT_TRUE(morvak::WriteLabelBytes(source.canvas->paper, source.canvas->elements, bytes));
    return bytes;
}

// Each step checks the surface's fields, its undo list and the exact order of listener calls.
// Every Take() both returns the calls and clears them, so each expected list covers only the step
// just before it.
TEST(CanvasLabel, NewAndLoadedLabelsStartFreshAndRefusedBytesLeaveNothingOpen)
{
    CanvasFixture f;
    f.NewLabel(5000, 3000);
    // Name, tool 6 and zoom index 15 are set away from their defaults so the checks after NewLabel
    // show that it resets each one.
    f.canvas->SetLabelName(QStringLiteral("/lib/old.vrl"));
    f.canvas->SetTool(6);
    f.canvas->SetZoomIndex(15);
    f.listener.Take();

    morvak::DPaper chosen;
    chosen.width = 6500;
    chosen.height = 4500;
    chosen.dpi = 203;
    f.canvas->NewLabel(chosen);
    EXPECT_TRUE(f.canvas->visible);
    EXPECT_TRUE(f.canvas->labelName.isEmpty());
    EXPECT_EQ(f.canvas->paper.width, 6500);
    EXPECT_EQ(f.canvas->tool, 0);
    // NewLabel puts the zoom back to index 10, which the badge test shows as 100.00% whatever zoom
    // was fitted.
    EXPECT_EQ(f.canvas->zoomIndex, 10);
    EXPECT_TRUE(f.canvas->elements.empty());
    // The undo list starts with one base entry. A label with nothing after that entry is not
    // modified.
    ASSERT_EQ(f.canvas->UndoList().Count(), 1u);
    EXPECT_EQ(f.canvas->UndoList().At(0).kind, DAction::kNewLabel);
    EXPECT_FALSE(f.canvas->IsModified());
    EXPECT_EQ(f.listener.Take(), (Calls{"tool:0", "selection:0", "zoom", "data:0", "status:shown", "selection:0"}));

    const std::vector<uint8_t> bytes = TwoBoxLabel();
    // The dpi of 300 and the two elements come from the bytes, not from the 203 dpi paper made by
    // NewLabel just before.
    ASSERT_TRUE(f.canvas->LoadLabel(QStringLiteral("/lib/a.vrl"), bytes.data(), bytes.size()));
    EXPECT_EQ(f.canvas->labelName, QStringLiteral("/lib/a.vrl"));
    EXPECT_EQ(f.canvas->paper.dpi, 300);
    EXPECT_EQ(f.canvas->elements.size(), 2u);
    EXPECT_EQ(f.canvas->UndoList().At(0).kind, DAction::kOpened);
    EXPECT_FALSE(f.canvas->IsModified());
    // There is no "tool:0" this time because the tool is already 0. Only calls whose state changed
    // are sent, as after the second close below.
    EXPECT_EQ(f.listener.Take(), (Calls{"selection:0", "zoom", "data:1", "status:shown", "selection:0"}));

    std::vector<uint8_t> damaged = bytes;
    // Cutting the bytes in half gives data that LoadLabel refuses.
    damaged.resize(damaged.size() / 2);
    EXPECT_FALSE(f.canvas->LoadLabel(QStringLiteral("/lib/b.vrl"), damaged.data(), damaged.size()));
    // A refused load also closes the label that was open: the surface is hidden, the name is
    // cleared and the elements are dropped.
    EXPECT_FALSE(f.canvas->visible);
    EXPECT_TRUE(f.canvas->labelName.isEmpty());
    EXPECT_TRUE(f.canvas->elements.empty());
    EXPECT_EQ(f.listener.Take(), (Calls{"status:hidden"}));
    // Nothing was shown this time: nobody is told again.
    EXPECT_FALSE(f.canvas->LoadLabel(QString(), damaged.data(), damaged.size()));
    EXPECT_TRUE(f.listener.Take().empty());
}

TEST(CanvasLabel, CloseEndsToolAndPainterTellingTheirListenersOnlyWhenTheyWereOn)
{
    CanvasFixture f;
    f.NewLabel(5000, 3000);
    // The text is added and the painter is switched on before the close. SetFormatBrush(true) must
    // succeed here, or there would be no painter for CloseLabel to end.
    f.canvas->AddElement(std::make_unique<morvak::DLabelMultiline>(f.canvas->paper));
    ASSERT_TRUE(f.canvas->SetFormatBrush(true));
    f.canvas->SetTool(3);
    f.canvas->SetLabelName(QStringLiteral("/lib/a.vrl"));
    f.listener.Take();

    f.canvas->CloseLabel();
    EXPECT_FALSE(f.canvas->visible);
    EXPECT_TRUE(f.canvas->labelName.isEmpty());
    EXPECT_TRUE(f.canvas->elements.empty());
    EXPECT_EQ(f.canvas->tool, 0);
    EXPECT_FALSE(f.canvas->painterMode);
    // The first close turns off both the tool and the painter, so "tool:0" and "painter" appear
    // between the data and zoom calls.
    EXPECT_EQ(f.listener.Take(), (Calls{"data:-", "tool:0", "selection:0", "painter", "zoom", "status:hidden"}));

    // Closing again: tool and painter are already off, so their calls are missing, while data,
    // selection, zoom and status are sent again.
    f.canvas->CloseLabel();
    EXPECT_EQ(f.listener.Take(), (Calls{"data:-", "selection:0", "zoom", "status:hidden"}));
}

TEST(CanvasLabel, SameWidthAndHeightFollowTheFirstSelected)
{
    // Boxes: a is 1000 × 500, b is 300 × 2000 and d is 2000 × 100. With all three selected, a's
    // width makes every width 1000 and a's height makes every height 500. With only a selected
    // nothing changes: widths stay 1000, 300, 2000 and no call is sent.
    const struct {
        bool width;
        int selected;  // of a, b, c in that order, a first
        std::vector<int32_t> extents;
        Calls calls;
    } cases[] = {
        {true, 3, {1000, 1000, 1000}, {"data:3", "properties"}},
        {false, 3, {500, 500, 500}, {"data:3", "properties"}},
        {true, 1, {1000, 300, 2000}, {}},
    };
    for (const auto& c : cases) {
        CanvasFixture f;
        f.NewLabel(10000, 6000);
        DElement* a = f.Box(0, 0, 1000, 500);
        DElement* b = f.Box(2000, 1000, 2300, 3000);
        // Named d because c already names the current case.
        DElement* d = f.Box(4000, 0, 6000, 100);
        std::vector<DElement*> all{a, b, d};
        // a is selected before the others in both cases, so it is the first selected element whose
        // extent the rest follow.
        f.Select({a});
        if (c.selected == 3) f.Select({a, b, d});
        f.listener.Take();
        c.width ? f.canvas->SameWidth() : f.canvas->SameHeight();
        std::vector<int32_t> extents;
        for (DElement* e : all) {
            const Rect r = e->GetBounds();
            extents.push_back(c.width ? r.right - r.left : r.bottom - r.top);
        }
        EXPECT_EQ(extents, c.extents) << c.width << c.selected;
        EXPECT_EQ(f.listener.Take(), c.calls);
        // Only the right and bottom edges move: b keeps its left 2000 and top 1000 while its width
        // or height changes.
        EXPECT_EQ(b->GetBounds().left, 2000);  // the left (top) edge stays
        EXPECT_EQ(b->GetBounds().top, 1000);
    }

    // Equal extents already: no snapshot.
    CanvasFixture f;
    f.NewLabel(10000, 6000);
    // Both boxes are already 1000 wide. SameWidth then sends nothing and adds no undo entry, so
    // the count stays at the single base entry.
    f.Select({f.Box(0, 0, 1000, 500), f.Box(2000, 0, 3000, 500)});
    f.listener.Take();
    f.canvas->SameWidth();
    EXPECT_TRUE(f.listener.Take().empty());
    EXPECT_EQ(f.canvas->UndoList().Count(), 1u);
}

TEST(CanvasLabel, FormatBrushTakesTheFirstSelectedTextAndRefusesNoChange)
{
    CanvasFixture f;
    f.NewLabel(10000, 6000);
    DElement* box = f.Box(0, 0, 1000, 500);
    auto text = std::make_unique<morvak::DLabelMultiline>(f.canvas->paper);
    // Every copied attribute is given a non-default value, so the painter fields below can only
    // match if they were taken from this text.
    text->angle = 90;
    text->foreColor = 0x0000FF;
    text->backColor = 0x00FF00;
    text->font.lfWeight = 700;
    DElement* added = f.canvas->AddElement(std::move(text));
    f.listener.Take();

    f.canvas->SelectElement(nullptr);
    // Each refused switch returns false and sends nothing, as the empty Take() below confirms.
    EXPECT_FALSE(f.canvas->SetFormatBrush(true));  // nothing selected
    f.Select({box});
    EXPECT_FALSE(f.canvas->SetFormatBrush(true));  // no text selected
    EXPECT_FALSE(f.canvas->SetFormatBrush(false));  // already off
    EXPECT_TRUE(f.listener.Take().empty());

    // The box comes first in the selection; the brush skips it and takes its format from the text
    // that follows.
    f.Select({box, added});
    ASSERT_TRUE(f.canvas->SetFormatBrush(true));
    EXPECT_TRUE(f.canvas->painterMode);
    EXPECT_EQ(f.canvas->painterAngle, 90);
    EXPECT_EQ(f.canvas->painterTextColor, 0x0000FF);
    EXPECT_EQ(f.canvas->painterBackColor, 0x00FF00);
    EXPECT_EQ(f.canvas->painterFont.lfWeight, 700);
    // Switching on a painter that is already on is refused in the same way as switching it off
    // twice.
    EXPECT_FALSE(f.canvas->SetFormatBrush(true));
    EXPECT_TRUE(f.canvas->SetFormatBrush(false));
    EXPECT_FALSE(f.canvas->painterMode);
    // Neither switch of the painter adds a call of its own here. The two "selection:2" calls are
    // the only ones recorded since the last Take().
    EXPECT_EQ(f.listener.Take(), (Calls{"selection:2", "selection:2"}));
}

}  // namespace
}  // namespace uitest
