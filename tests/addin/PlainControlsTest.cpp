/*
 * Layout and painting checks for plain controls, all built on a RecordingManager. The UISplitH
 * tests give each child a known shape, call Layout on the split and compare every child's x, y,
 * width and height, hidden ones included. The painting tests go through PaintOnBlack. It hangs one
 * control under a black root, makes that root the manager's rootControl for a single PaintTree
 * call, then detaches and deletes it. Each test then reads back pixels, where anything the control
 * leaves unpainted is black.
 */
#include <gtest/gtest.h>
#include <array>
#include <vector>

#include "addin/controls/UIComboBox.h"
#include "addin/controls/UISeparator.h"
#include "addin/controls/UISplitH.h"
#include "addin/controls/UIStatusLabel.h"
#include "tests/addin/AddinTestSupport.h"

namespace plain_controls_test {

namespace {

using addintest::PixelAt;
using morvak::UIControl;
using morvak::UISplitH;
using uitest::RecordingManager;

constexpr uint32_t kGrey = 0x808080, kWhite = 0xFFFFFF, kBlack = 0x000000;

TEST(UISplitH, StacksFixedChildrenAndSharesTheRestAmongFillChildren)
{
    // One child's shape: its preferred height, whether it docks as fill or to the top, its margin,
    // and whether it is shown.
    struct Child {
        int32_t preferred;
        bool fill;
        morvak::Edges margin;
        bool visible = true;
    };
    using Placed = std::array<int32_t, 4>;  // x, y, width, height
    // Default Edges, which the table's numbers treat as zero on every side.
    const morvak::Edges none;
    const struct {
        const char* name;
        int32_t height;
        // Inner area of the split. In the padding case, 10, 20, 10, 30 leaves x 10 to 190 and y 20
        // to 270, so the fixed child at 10 + 3 is 200 − 20 − 3 − 4 = 173 wide and 40 − 2 − 1 = 37
        // high.
        morvak::Edges padding;
        std::vector<Child> children;
        // Expected x, y, width and height of each child in insertion order. In "fill with
        // margins", top and bottom margins of 5 in a 100-high split give y 5, height 100 − 5 − 5 =
        // 80 and the full width 200.
        std::vector<Placed> placed;
    } cases[] = {
        // Share (300 − 35) ÷ 2 = 132; the last pixel row stays empty.
        {"fixed and two fill",
         300,
         none,
         {{35, false, none}, {999, true, none}, {999, true, none}},
         {{0, 0, 200, 35}, {0, 35, 200, 132}, {0, 167, 200, 132}}},
        {"fill with margins", 100, none, {{0, true, {0, 5, 0, 5}}}, {{0, 5, 200, 80}}},
        {"no fill child", 300, none, {{35, false, none}, {50, false, none}}, {{0, 0, 200, 35}, {0, 35, 200, 50}}},
        // Hidden: no space and no new geometry (it starts at 7, 9, 11 × 13).
        {"hidden child",
         300,
         none,
         {{35, false, none}, {40, false, none, false}, {0, true, none}},
         {{0, 0, 200, 35}, {7, 9, 11, 13}, {0, 35, 200, 265}}},
        // Inner 20 to 270; the fixed child's margins count too: share 250 − 43 = 207.
        {"padding and side margins",
         300,
         {10, 20, 10, 30},
         {{40, false, {3, 2, 4, 1}}, {0, true, none}},
         {{13, 22, 173, 37}, {10, 60, 180, 207}}},
        // What does not fit is cut at the inner bottom, down to a negative height.
        {"overflow",
         100,
         none,
         {{80, false, none}, {80, false, none}, {50, false, none}},
         {{0, 0, 200, 80}, {0, 80, 200, 20}, {0, 160, 200, -60}}},
    };
    // Each case builds a fresh manager and split, so nothing carries over between cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingManager manager;
        UISplitH split(&manager);
        split.SetSize(200, c.height);
        split.padding = c.padding;
        for (const Child& shape : c.children) {
            auto* child = new UIControl(&manager);
            child->preferredHeight = shape.preferred;
            child->dock = shape.fill ? UISplitH::kDockFill : morvak::DockTop;
            child->margin = shape.margin;
            child->visible = shape.visible;
            // Every child starts at 7, 9 and 11 × 13; only a child that Layout leaves alone, the
            // hidden one, still shows these numbers afterwards.
            child->x = 7;
            child->y = 9;
            child->SetSize(11, 13);
            split.AddChild(child);
        }
        // Children() is read after Layout in the order the children were added, so placed lines up
        // entry by entry with the case's expected list.
        split.Layout();
        std::vector<Placed> placed;
        for (const UIControl* child : split.Children())
            placed.push_back({child->x, child->y, child->width, child->height});
        EXPECT_EQ(placed, c.placed);
    }
}

// The leaf only ends up 100 × 300 if the outer split first sizes the inner split and then runs the
// inner split's Layout; this test checks that order.
TEST(UISplitH, LaysOutEachChildAfterPlacingIt)
{
    RecordingManager manager;
    UISplitH outer(&manager);
    outer.SetSize(100, 300);
    auto* inner = new UISplitH(&manager);
    inner->dock = UISplitH::kDockFill;
    outer.AddChild(inner);
    auto* leaf = new UIControl(&manager);
    leaf->dock = UISplitH::kDockFill;
    inner->AddChild(leaf);
    outer.Layout();
    EXPECT_EQ(leaf->height, 300);
    EXPECT_EQ(leaf->width, 100);
}

// The picture of control painted at `at` in a black root of the given size.
QImage PaintOnBlack(RecordingManager& manager, UIControl* control, Rect at, Size window)
{
    // backgroundColor 0 makes the root black, so any pixel the control does not paint reads as
    // kBlack.
    auto* root = new UIControl(&manager);
    root->SetSize(window.cx, window.cy);
    root->backgroundColor = 0;
    control->x = at.left;
    control->y = at.top;
    control->SetSize(at.Width(), at.Height());
    root->AddChild(control);
    // The root is the manager's rootControl only for this one PaintTree call and is cleared before
    // the delete, so the manager keeps no pointer to a deleted control.
    manager.rootControl = root;
    QImage image = uitest::PaintTree(manager, window.cx, window.cy);
    manager.rootControl = nullptr;
    delete root;
    return image;
}

TEST(UISeparator, DrawsAGreyAndAWhiteLineDownTheMiddle)
{
    RecordingManager manager;
    // Rect{0, 5, 10, 15} is 10 wide and covers rows 5 to 14: the middle column 5 is grey and
    // column 6 white, while columns 4 and 7 and rows 4 and 15 stay black.
    const QImage image = PaintOnBlack(manager, new morvak::UISeparator(&manager), Rect{0, 5, 10, 15}, {20, 20});
    for (int y : {5, 14}) {
        EXPECT_EQ(PixelAt(image, 5, y), kGrey);
        EXPECT_EQ(PixelAt(image, 6, y), kWhite);
        EXPECT_EQ(PixelAt(image, 4, y), kBlack);
        EXPECT_EQ(PixelAt(image, 7, y), kBlack);
    }
    EXPECT_EQ(PixelAt(image, 5, 4), kBlack);
    EXPECT_EQ(PixelAt(image, 5, 15), kBlack);
}

TEST(UIStatusLabel, PlacesItsTextAndCutsItAtTheRightEdge)
{
    RecordingManager manager;
    // This measurer's widths go by length alone: 21 for "abc" and 161 for the 23-character line, 7
    // pixels each.
    const addintest::FixedWidthMeasurer measurer;
    morvak::UIStatusLabel label(&manager);
    label.measurer = &measurer;
    // Expected rect: the left edge is 5 past the field's, the right edge is the left plus the text
    // width but cut at the field's right edge, and the rect is 16 rows centred on the field. In
    // the third case this gives 10 + 5 = 15, 15 + 21 = 36 and 35 ± 8, so rows 27 to 43.
    const struct {
        const char* text;
        Rect rect;
        Rect expected;
    } cases[] = {
        {"abc", {0, 0, 100, 20}, {5, 2, 26, 18}},
        {"Ready to print all rows", {0, 0, 100, 20}, {5, 2, 100, 18}},  // 161 wide: cut
        {"abc", {10, 30, 110, 40}, {15, 27, 36, 43}},                   // taller than the field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        label.text = QString::fromUtf8(c.text);
        EXPECT_EQ(label.TextRect(c.rect), c.expected);
    }
}

TEST(UIStatusLabel, DrawsASunkenFrameAndNoTextBeyondTheLabel)
{
    RecordingManager manager;
    auto* label = new morvak::UIStatusLabel(&manager);
    label->text = QStringLiteral("已打印 12 / 480 张标签，正在发送到打印机 Printer-01");
    const QImage image = PaintOnBlack(manager, label, Rect{10, 0, 110, 24}, {200, 24});
    // Left column 12 and top row 2 of the frame are grey, right column 107 and bottom row 21 are
    // white, face colour 0xD4D0C8 lies around the frame inside columns 10 to 109, and x 110 is
    // black.
    const struct {
        int x, y;
        uint32_t colour;
    } pixels[] = {
        {10, 0, 0xD4D0C8}, {12, 21, kGrey},  {12, 3, kGrey}, {50, 2, kGrey},     {106, 2, kGrey},    {107, 2, kWhite},
        {107, 20, kWhite}, {50, 21, kWhite}, {12, 2, kGrey}, {11, 10, 0xD4D0C8}, {108, 1, 0xD4D0C8}, {110, 10, kBlack},
    };
    for (const auto& p : pixels) EXPECT_EQ(PixelAt(image, p.x, p.y), p.colour) << p.x << ", " << p.y;
    // A pixel that is neither face, grey nor white counts as text inside the label's columns 10 to
    // 109 and must be black anywhere else, so the long text is drawn but cut at the label's edge.
    int text = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 200; ++x) {
            const uint32_t c = PixelAt(image, x, y);
            if (c == 0xD4D0C8 || c == kGrey || c == kWhite) continue;
            if (x >= 10 && x < 110) {
                ++text;
                continue;
            }
            EXPECT_EQ(c, kBlack) << x << ", " << y;
        }
    }
    // More than 50 text pixels shows the text was drawn at all.
    EXPECT_GT(text, 50);
}

TEST(UIComboBox, DrawsItsFaceArrowAndText)
{
    RecordingManager manager;
    // True when every pixel from column fromX to 99 in all 20 rows is white or grey, the face and
    // frame colours.
    const auto faceOnly = [](const QImage& image, int fromX) {
        for (int y = 0; y < 20; ++y)
            for (int x = fromX; x < 100; ++x)
                if (const uint32_t c = PixelAt(image, x, y); c != kWhite && c != kGrey) return false;
        return true;
    };
    // An empty box is face only: a grey frame and arrow on white.
    const QImage empty = PaintOnBlack(manager, new morvak::UIComboBox(&manager), Rect{0, 0, 100, 20}, {100, 20});
    EXPECT_TRUE(faceOnly(empty, 0));
    // Frame on the edge; arrow below m = 8: (91, 8) to (96, 8) down to (93, 11).
    for (auto [x, y] : {std::pair{0, 0}, {99, 19}, {50, 0}, {0, 10}, {99, 10}, {91, 8}, {93, 9}, {93, 10}})
        EXPECT_EQ(PixelAt(empty, x, y), kGrey) << x << ", " << y;
    // Pixels just inside the frame and around the arrow stay white: (90, 8) and (97, 8) flank its
    // top row, and (93, 12) lies under its tip.
    for (auto [x, y] : {std::pair{1, 1}, {50, 10}, {90, 8}, {97, 8}, {93, 12}, {98, 18}})
        EXPECT_EQ(PixelAt(empty, x, y), kWhite) << x << ", " << y;

    auto* box = new morvak::UIComboBox(&manager);
    box->text = QStringLiteral("Code 128 条码 with a rather long name");
    const QImage named = PaintOnBlack(manager, box, Rect{0, 0, 100, 20}, {100, 20});
    // The long name puts text pixels somewhere in the box, but none from column 88 on.
    EXPECT_FALSE(faceOnly(named, 0));
    EXPECT_TRUE(faceOnly(named, 88));  // the text stops 12 pixels short of the right edge
}

}  // namespace

}  // namespace plain_controls_test
