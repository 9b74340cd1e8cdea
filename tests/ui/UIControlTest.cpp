/*
 * Checks UIControl on its own: docking layout, event routes through the manager, focus, hover,
 * hit-test order, painting, lifetime and coordinates. Layout tests build plain UIControl children
 * under a parent and compare parent-local rectangles; route tests use a ProbeTree whose probes log
 * each event they receive, and a ListenerLog that records listener calls by control id. Painting
 * is checked on QImage pixels from uitest::PaintTree or from DrawTooltip painted straight onto an
 * image.
 */
#include <gtest/gtest.h>

#include "tests/ui/UITestSupport.h"

namespace {

using morvak::Edges;
using morvak::UIControl;
using uitest::EntriesOf;
using uitest::Probe;
using uitest::RecordingManager;

// Turns x, y, width and height into a parent-local Rect of left, top, right, bottom.
Rect LocalRect(const UIControl& c)
{
    return Rect{c.x, c.y, c.x + c.width, c.y + c.height};
}

// One child to dock: the dock value and the size it starts with, and its margin and visibility.
struct DockChild {
    int32_t dock;
    int32_t width;
    int32_t height;
    Edges margin{};
    bool visible = true;
};

// A parent padding and its children, with the rectangle each child is expected to end up in.
struct DockCase {
    const char* name;
    Edges padding;
    std::vector<DockChild> children;
    std::vector<Rect> expected;  // parent-local
};

TEST(UIControlLayout, DocksChildrenInOrderInsideThePadding)
{
    // Read with the case names, dock 1 is left, 2 top, 3 right, 4 bottom, 5 fill. Padding and
    // margins are left, top, right, bottom: with padding (5, 6, 7, 8) the top child spans 5..193
    // by 6..16, the bottom child 72..92 (100 − 8 − 20), the right child 163..193 between them, and
    // fill takes what is left. A margin of (2, 3, 4, 5) puts the next left child at 22 + 4 = 26.
    const DockCase cases[] = {
        {"left, left, fill",
         {},
         {{1, 50, 10}, {1, 30, 10}, {5, 10, 10}},
         {{0, 0, 50, 100}, {50, 0, 80, 100}, {80, 0, 200, 100}}},
        {"margins (2, 3, 4, 5)", {}, {{1, 20, 10, {2, 3, 4, 5}}, {1, 10, 10}}, {{2, 3, 22, 95}, {26, 0, 36, 100}}},
        {"invisible takes no space", {}, {{1, 50, 10, {}, false}, {1, 30, 10}}, {{0, 0, 50, 10}, {0, 0, 30, 100}}},
        {"top, bottom, right, fill in padding (5, 6, 7, 8)",
         {5, 6, 7, 8},
         {{2, 10, 10}, {4, 10, 20}, {3, 30, 10}, {5, 10, 10}},
         {{5, 6, 193, 16}, {5, 72, 193, 92}, {163, 16, 193, 72}, {5, 16, 163, 72}}},
        {"a later docked child overlaps the fill", {}, {{5, 10, 10}, {1, 40, 10}}, {{0, 0, 200, 100}, {0, 0, 40, 100}}},
        {"other dock values stay put", {}, {{7, 15, 16}, {0, 17, 18}}, {{0, 0, 15, 16}, {0, 0, 17, 18}}},
    };
    // Each case starts from a fresh 200x100 parent; the parent's own rectangle must not change
    // under Layout.
    for (const DockCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingManager manager;
        UIControl parent(&manager);
        parent.SetSize(200, 100);
        parent.padding = c.padding;
        for (const DockChild& d : c.children) {
            auto* child = new UIControl(&manager);
            child->dock = d.dock;
            child->SetSize(d.width, d.height);
            child->margin = d.margin;
            child->visible = d.visible;
            parent.AddChild(child);
        }
        parent.Layout();
        ASSERT_EQ(parent.Children().size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(LocalRect(*parent.Children()[i]), c.expected[i]) << "child " << i;
        EXPECT_EQ(LocalRect(parent), (Rect{0, 0, 200, 100}));
    }

    // The subtree is laid out depth first, with the size the child was just given.
    RecordingManager manager;
    UIControl root(&manager);
    root.SetSize(200, 100);
    auto* fill = new UIControl(&manager);
    fill->dock = morvak::DockFill;
    auto* inner = new UIControl(&manager);
    inner->dock = morvak::DockFill;
    fill->AddChild(inner);
    root.AddChild(fill);
    root.Layout();
    EXPECT_EQ(LocalRect(*inner), (Rect{0, 0, 200, 100}));
}

// The hidden child covers x 0..100 and the disabled one 100..200, and every mouse, key, timer and
// paint event is sent over each. The hidden one gets nothing; the disabled one misses only down,
// up, double click and click.
TEST(UIControlRoutes, HiddenChildrenGetNothingAndDisabledOnesMissOnlyTheButtons)
{
    uitest::ProbeTree t;
    t.root->focusable = false;  // keys then reach the root once, not as focused control and again as root
    Probe* hidden = t.Add(t.root, "hidden", Rect{0, 0, 100, 100});
    hidden->visible = false;
    Probe* disabled = t.Add(t.root, "disabled", Rect{100, 0, 200, 100});
    disabled->enabled = false;

    for (const Point p : {Point{50, 50}, Point{150, 50}}) {
        t.manager.OnLButtonDown(p);
        t.manager.OnLButtonUp(p);
        t.manager.OnLButtonDblClk(p);
        t.manager.OnMouseMove(p);
        t.manager.OnMouseWheel(0, 120, p);
    }
    // With nothing pressed the release goes by hit test to the root, making root's third up: two
    // from the loop and this one.
    t.manager.OnLButtonUp(Point{150, 50});  // a release with nothing pressed goes by the hit test
    t.manager.OnKeyDown(0x41, 0);
    t.manager.OnChar(u'a');
    t.manager.OnTimer(1, 10);
    uitest::PaintTree(t.manager, 200, 100);

    EXPECT_TRUE(EntriesOf(t.log, "hidden:").empty());
    const std::vector<std::string> toDisabled = {"disabled:move(150, 50)",
                                                 "disabled:enter",
                                                 "disabled:wheel",
                                                 "disabled:key65",
                                                 "disabled:char97",
                                                 "disabled:timer",
                                                 "disabled:paint{100, 0, 200, 100}"};
    EXPECT_EQ(EntriesOf(t.log, "disabled:"), toDisabled);
    // The presses over the hidden and the disabled child land on the root.
    EXPECT_EQ(EntriesOf(t.log, "root:click").size(), 2u);
    EXPECT_EQ(EntriesOf(t.log, "root:up").size(), 3u);
    EXPECT_EQ(EntriesOf(t.log, "root:dbl").size(), 2u);
}

// inner sits at window (20, 20, 60, 60), so the press at (30, 30) and the release at (40, 40) both
// hit it and one click follows. Only inner's id 7 turns up in the listener log, though outer is
// listened to as well.
TEST(UIControlRoutes, OneClickOnlyForPressAndReleaseOnTheInnermostControl)
{
    uitest::ProbeTree t;
    Probe* outer = t.Add(t.root, "outer", Rect{10, 10, 110, 90});
    Probe* inner = t.Add(outer, "inner", Rect{10, 10, 50, 50});  // window (20, 20, 60, 60)
    inner->id = 7;
    uitest::ListenerLog listeners;
    listeners.Listen(*inner);
    listeners.Listen(*outer);

    t.manager.OnLButtonDown(Point{30, 30});
    t.manager.OnLButtonUp(Point{40, 40});
    EXPECT_EQ(t.log,
              (std::vector<std::string>{"inner:down(30, 30)", "inner:setfocus", "inner:up(40, 40)", "inner:click"}));
    EXPECT_EQ(listeners.calls, (std::vector<std::string>{"L:down:7", "L:up:7", "L:click:7"}));
    EXPECT_EQ(t.manager.pressedControl, nullptr);

    // Released outside the pressed control: mouse-up, no click, for the pressed control only.
    t.log.clear();
    listeners.calls.clear();
    // The release at (150, 80) is outside inner, so inner, still the pressed control, gets the up
    // but no click, and pressedControl is cleared either way.
    t.manager.OnLButtonDown(Point{30, 30});
    t.manager.OnLButtonUp(Point{150, 80});
    EXPECT_EQ(t.log, (std::vector<std::string>{"inner:down(30, 30)", "inner:up(150, 80)"}));
    EXPECT_EQ(listeners.calls, (std::vector<std::string>{"L:down:7", "L:up:7"}));
}

TEST(UIControlRoutes, FocusMovesOnlyToFocusableControls)
{
    uitest::ProbeTree t;
    Probe* a = t.Add(t.root, "a", Rect{0, 0, 50, 50});
    Probe* plain = t.Add(t.root, "plain", Rect{50, 0, 100, 50});
    plain->focusable = false;
    Probe* b = t.Add(t.root, "b", Rect{100, 0, 150, 50});

    // Clicks on a, plain, a again and b: plain is not focusable, so clicking it neither takes
    // focus nor removes it from a, and the second click on a adds no focus entry.
    for (const Point p : {Point{10, 10}, Point{60, 10}, Point{10, 10}, Point{110, 10}}) {
        t.manager.OnLButtonDown(p);
        t.manager.OnLButtonUp(p);
    }
    EXPECT_EQ(t.manager.focusedControl, b);
    const std::vector<std::string> focus = {"a:setfocus", "a:killfocus", "b:setfocus"};
    std::vector<std::string> seen;
    for (const std::string& e : t.log)
        if (e.find("focus") != std::string::npos) seen.push_back(e);
    EXPECT_EQ(seen, focus);
    (void)a;
}

TEST(UIControlRoutes, HoverLeavesTheOldControlBeforeEnteringTheNew)
{
    uitest::ProbeTree t;
    Probe* a = t.Add(t.root, "a", Rect{0, 0, 50, 50});
    Probe* b = t.Add(t.root, "b", Rect{50, 0, 100, 50});
    t.manager.tick = 1000;
    t.manager.OnMouseMove(Point{10, 10});
    EXPECT_EQ(t.manager.hoveredControl, a);
    EXPECT_EQ(t.manager.hoverTick, 1000u);

    t.manager.tooltipControl = a;
    t.manager.tick = 2500;
    t.manager.requests.clear();
    t.log.clear();
    // Order when moving from a to b: move to b, then leave to a with the new point, then enter to
    // b; the hover tick takes the current tick, and a shown tooltip is dropped with one full
    // repaint.
    t.manager.OnMouseMove(Point{60, 10});
    EXPECT_EQ(t.log, (std::vector<std::string>{"b:move(60, 10)", "a:leave(60, 10)", "b:enter"}));
    EXPECT_EQ(t.manager.hoveredControl, b);
    EXPECT_EQ(t.manager.hoverTick, 2500u);
    EXPECT_EQ(t.manager.tooltipControl, nullptr);
    EXPECT_EQ(t.manager.RepaintsAll(), 1);

    // Moving within the hovered control changes nothing.
    t.log.clear();
    t.manager.tick = 3000;
    // A move inside b only logs a move; hoverTick stays 2500 although the tick is now 3000.
    t.manager.OnMouseMove(Point{70, 20});
    EXPECT_EQ(t.log, (std::vector<std::string>{"b:move(70, 20)"}));
    EXPECT_EQ(t.manager.hoverTick, 2500u);
}

// first spans (10, 10, 60, 60) and second (40, 40, 90, 90), overlapping from 40 to 60. The colour
// values keep red in the low byte, as the expected pixels show.
TEST(UIControlRoutes, LaterSiblingWinsTheHitTestAndPaintsOnTop)
{
    uitest::ProbeTree t;
    Probe* first = t.Add(t.root, "first", Rect{10, 10, 60, 60});
    Probe* second = t.Add(t.root, "second", Rect{40, 40, 90, 90});
    first->backgroundColor = 0x0000FF;   // red
    second->backgroundColor = 0xFF0000;  // blue
    second->padding = {1, 2, 3, 4};      // drawn inside the padding, hit over its whole rectangle
    t.root->borderWidth = 1;
    t.root->borderColor = 0x00FF00;  // green, drawn over the children

    // (40, 40) lies in both; the later sibling, second, wins the press.
    t.manager.OnLButtonDown(Point{40, 40});
    EXPECT_EQ(t.manager.pressedControl, second);
    t.manager.OnLButtonUp(Point{40, 40});

    // second paints only inside its padding (1, 2, 3, 4): (40 + 1, 40 + 2, 90 − 3, 90 − 4) = (41,
    // 42, 87, 86), so (50, 50) is blue but (40, 40) shows first's red. The root's one-pixel green
    // border lies at both (100, 0) and (199, 99), and (100, 50) is bare root, white.
    const QImage image = uitest::PaintTree(t.manager, 200, 100);
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(100, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(199, 99), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(100, 50), qRgb(255, 255, 255));
    // Painting order inside the root: first before second.
    const auto paints = EntriesOf(t.log, "first:paint").size() + EntriesOf(t.log, "second:paint").size();
    EXPECT_EQ(paints, 2u);
    EXPECT_LT(std::find(t.log.begin(), t.log.end(), "first:paint{10, 10, 60, 60}"),
              std::find(t.log.begin(), t.log.end(), "second:paint{41, 42, 87, 86}"));
    EXPECT_EQ(image.pixel(40, 40), qRgb(255, 0, 0));  // second's padding shows what lies below
}

TEST(UIControlLifecycle, DeletingARoleHolderEmptiesTheRole)
{
    uitest::ProbeTree t;
    // Moving onto a and pressing it makes a the focused, pressed and hovered control; the tooltip
    // role is set by hand.
    Probe* a = t.Add(t.root, "a", Rect{0, 0, 50, 50});
    t.manager.OnMouseMove(Point{10, 10});
    t.manager.OnLButtonDown(Point{10, 10});
    t.manager.tooltipControl = a;
    ASSERT_EQ(t.manager.focusedControl, a);
    ASSERT_EQ(t.manager.pressedControl, a);
    ASSERT_EQ(t.manager.hoveredControl, a);

    // Deleting a must clear all four roles and take it out of the root's children.
    delete a;
    EXPECT_EQ(t.manager.focusedControl, nullptr);
    EXPECT_EQ(t.manager.pressedControl, nullptr);
    EXPECT_EQ(t.manager.hoveredControl, nullptr);
    EXPECT_EQ(t.manager.tooltipControl, nullptr);
    EXPECT_TRUE(t.root->Children().empty());
    t.manager.OnLButtonUp(Point{10, 10});  // nothing left to release

    // A manager that goes first leaves its tree detached, safe to delete later.
    auto* manager = new RecordingManager;
    auto* root = new UIControl(manager);
    root->AddChild(new UIControl(manager));
    manager->rootControl = root;
    delete manager;
    EXPECT_EQ(root->Manager(), nullptr);
    EXPECT_EQ(root->Children()[0]->Manager(), nullptr);
    root->Invalidate();
    delete root;
}

// Window coordinates add every ancestor's offset: local (1, 2) in b gives 1 + 5 + 10 + 3 = 19 and
// 2 + 6 + 20 + 4 = 32, and b's 10x20 rectangle runs from (18, 30) to (28, 50).
TEST(UIControlGeometry, WindowCoordinatesAddEveryAncestor)
{
    uitest::ProbeTree t;
    t.root->x = 3;
    t.root->y = 4;
    Probe* a = t.Add(t.root, "a", Rect{10, 20, 60, 70});
    Probe* b = t.Add(a, "b", Rect{5, 6, 15, 26});
    EXPECT_EQ(b->LocalToWindow(1, 2), (Point{19, 32}));
    EXPECT_EQ(b->LocalRectToWindow(Rect{0, 0, 4, 4}), (Rect{18, 30, 22, 34}));
    EXPECT_EQ(b->WindowRect(), (Rect{18, 30, 28, 50}));
    t.manager.requests.clear();
    // Invalidate sends one request carrying the control's window rectangle.
    b->Invalidate();
    ASSERT_EQ(t.manager.requests.size(), 1u);
    EXPECT_EQ(t.manager.requests[0].rect, (Rect{18, 30, 28, 50}));
}

// The box goes to the side of the mouse with more room inside the 200x100 area: (150, 30) puts it
// left and below, (50, 70) right and above. At (100, 50) the room is equal both ways and the box
// goes left and above.
TEST(UIControlPainting, TooltipSitsTwentyPixelsFromTheMouseOnTheRoomierSide)
{
    struct Case {
        Point mouse;
        bool boxToTheLeft;
        bool boxAbove;
    };
    const Case cases[] = {{{150, 30}, true, false}, {{50, 70}, false, true}, {{100, 50}, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mouse.toString());
        RecordingManager manager;
        UIControl control(&manager);
        control.tooltip = QStringLiteral("Tip 提示");
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            control.DrawTooltip(painter, Rect{0, 0, 200, 100}, c.mouse);
        }
        // Finds the bounding box of every non-white pixel, that is, the drawn tooltip.
        int left = 200, right = -1, top = 100, bottom = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        // The box is the text rectangle grown by 5: its edge nearest the mouse is 15 pixels away.
        if (c.boxToTheLeft)
            EXPECT_EQ(right, c.mouse.x - 16);
        else
            EXPECT_EQ(left, c.mouse.x + 15);
        if (c.boxAbove)
            EXPECT_EQ(bottom, c.mouse.y - 16);
        else
            EXPECT_EQ(top, c.mouse.y + 15);
        // The fill near the top edge must be (245, 248, 182) and the left border black.
        EXPECT_EQ(image.pixel((left + right) / 2, top + 2), qRgb(245, 248, 182));
        EXPECT_EQ(image.pixel(left, (top + bottom) / 2), qRgb(0, 0, 0));
    }

    // A control with no tooltip text must draw nothing: the image stays equal to a blank white
    // one.
    RecordingManager manager;
    UIControl silent(&manager);
    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    silent.DrawTooltip(painter, Rect{0, 0, 50, 50}, Point{10, 10});
    painter.end();
    QImage blank(50, 50, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(image, blank);
}

}  // namespace
