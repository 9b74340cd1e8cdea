/*
 * Checks a scrolling panel's layout, scrolling, mouse handling and drawing. PanelWindow places one
 * SizedPanel at (10, 20) under a 400 × 400 root and lays it out once. Each test picks the panel
 * size, the content size and which bars are forced, then reads the rectangles the panel computed
 * (view, tracks, thumbs, arrows) and the content origin taken from contentRect. Mouse input goes
 * through the RecordingManager in window coordinates, so At adds the panel's offset. The drawing
 * test makes a panel the manager's root and compares painted pixels with bitmap resources.
 */
#include <gtest/gtest.h>
#include <memory>

#include "addin/controls/UIPanel.h"
#include "tests/addin/AddinTestSupport.h"
#include "ui/ResourceTable.h"

namespace {

using addintest::PixelAt;
using addintest::SizedPanel;
using morvak::UIPanel;
using uitest::RecordingManager;

// A window (root 400 × 400) with one panel at (10, 20).
struct PanelWindow {
    // Layout runs last, after the size, the content and the forced-bar flags, because the tests
    // read its rectangles right after construction. Changing any of these later needs another
    // Layout call.
    PanelWindow(Size panelSize, Size content, bool forceV = false, bool forceH = false)
    {
        root.SetSize(400, 400);
        manager.rootControl = &root;
        panel = new SizedPanel(&manager);
        root.AddChild(panel);
        // These offsets must match the +10 and +20 in At, or every press lands beside its target.
        panel->x = 10;
        panel->y = 20;
        panel->SetSize(panelSize.cx, panelSize.cy);
        panel->content = content;
        panel->alwaysShowVScrollBar = forceV;
        panel->alwaysShowHScrollBar = forceH;
        panel->Layout();
    }
    // A point given in panel coordinates, in window coordinates.
    Point At(int32_t localX, int32_t localY) const { return Point{localX + 10, localY + 20}; }
    // A press and release at the same point, so the panel sees one whole click.
    void Press(int32_t localX, int32_t localY)
    {
        manager.OnLButtonDown(At(localX, localY));
        manager.OnLButtonUp(At(localX, localY));
    }
    // Scrolling moves contentRect, so its top-left is the negated scroll offset: after
    // ScrollToY(-400) this returns (0, -400).
    Point Origin() const { return Point{panel->contentRect.left, panel->contentRect.top}; }

    // manager must stay declared above root: members are built in declaration order, and root's
    // initializer takes &manager.
    RecordingManager manager;
    morvak::UIControl root{&manager};
    SizedPanel* panel;
};

TEST(UIPanel, BarsAndThumbsFollowViewAndContentSizes)
{
    // Rectangles read left, top, right, bottom, and {} means the part is absent. The bar is 15
    // wide (the view ends at 85 of 100), and each arrow takes 16 at an end of the track, so a
    // 200-high bar has its track at 16..184.
    const struct {
        const char* name;
        Size panel, content;
        bool forceV, forceH;
        Rect view, vTrack, vThumb, hTrack, hThumb;
    } cases[] = {
        {"content fits", {100, 200}, {80, 150}, false, false, {0, 0, 100, 200}, {}, {}, {}, {}},
        // track 200 − 32 = 168; thumb 200 × 168 ÷ 1000 = 33
        {"1000 high in 200",
         {100, 200},
         {50, 1000},
         false,
         false,
         {0, 0, 85, 200},
         {85, 16, 100, 184},
         {85, 16, 100, 49},
         {},
         {}},
        {"1000 wide in 200",
         {200, 100},
         {1000, 50},
         false,
         false,
         {0, 0, 200, 85},
         {},
         {},
         {16, 85, 184, 100},
         {16, 85, 49, 100}},
        {"forced bar, content fits",
         {100, 200},
         {50, 100},
         true,
         false,
         {0, 0, 85, 200},
         {85, 16, 100, 184},
         {},
         {},
         {}},
        {"forced bars, no content",
         {100, 100},
         {0, 0},
         true,
         true,
         {0, 0, 85, 85},
         {85, 16, 100, 69},
         {},
         {16, 85, 69, 100},
         {}},
        // track 185 − 32 = 153; thumb 185 × 153 ÷ 400 = 70
        {"both bars",
         {200, 200},
         {400, 400},
         false,
         false,
         {0, 0, 185, 185},
         {185, 16, 200, 169},
         {185, 16, 200, 86},
         {16, 185, 169, 200},
         {16, 185, 86, 200}},
        // Only the horizontal bar makes the view short enough: the vertical bar gets no width.
        {"10 taller than the view under a horizontal bar",
         {200, 200},
         {300, 195},
         false,
         false,
         {0, 0, 200, 185},
         {200, 16, 200, 169},
         {200, 16, 200, 161},
         {16, 185, 184, 200},
         {16, 185, 128, 200}},
        {"thumb never under 16",
         {100, 200},
         {50, 100000},
         false,
         false,
         {0, 0, 85, 200},
         {85, 16, 100, 184},
         {85, 16, 100, 32},
         {},
         {}},
        // Track 40 − 32 = 8 is shorter than the smallest thumb: no thumb at all.
        {"too short for a thumb", {100, 40}, {50, 1000}, false, false, {0, 0, 85, 40}, {85, 16, 100, 24}, {}, {}, {}},
    };
    // A fresh window per case, so no scroll position or flag carries over from the previous row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PanelWindow w(c.panel, c.content, c.forceV, c.forceH);
        const UIPanel& p = *w.panel;
        EXPECT_EQ(p.viewRect, c.view);
        EXPECT_EQ(p.vTrackRect, c.vTrack);
        EXPECT_EQ(p.vThumbRect, c.vThumb);
        EXPECT_EQ(p.hTrackRect, c.hTrack);
        EXPECT_EQ(p.hThumbRect, c.hThumb);
        // Layout alone never scrolls: every case starts with the content at the view's top-left.
        EXPECT_EQ(w.Origin(), (Point{0, 0}));
    }
}

TEST(UIPanel, ScrollToClampsAndMovesTheThumb)
{
    PanelWindow w({100, 200}, {50, 1000});
    UIPanel& p = *w.panel;
    // Scroll positions are negative content offsets, here from 0 to −(1000 − 200) = −800. The
    // thumb can move 168 − 33 = 135, hence the 135 in the thumb arithmetic.
    p.ScrollToY(-400);
    EXPECT_EQ(w.Origin(), (Point{0, -400}));
    EXPECT_EQ(p.vThumbRect, (Rect{85, 83, 100, 116}));  // 16 + 135 × 400 ÷ 800
    EXPECT_EQ(p.contentRect.Height(), 1000);
    // A positive position clamps to 0, and the thumb returns to the top of the track.
    p.ScrollToY(25);
    EXPECT_EQ(w.Origin(), (Point{0, 0}));
    EXPECT_EQ(p.vThumbRect.top, 16);
    // Past the end it clamps to −800; the thumb top is 16 + 135 = 151 and its bottom is the
    // track's end, 184.
    p.ScrollToY(-5000);
    EXPECT_EQ(w.Origin(), (Point{0, -800}));
    EXPECT_EQ(p.vThumbRect.bottom, p.vTrackRect.bottom);
    p.ScrollToX(-10);  // fits across: nothing
    EXPECT_EQ(w.Origin(), (Point{0, -800}));

    PanelWindow across({200, 100}, {1000, 50});
    across.panel->ScrollToX(-400);
    EXPECT_EQ(across.Origin(), (Point{-400, 0}));
    // The horizontal bar uses the same numbers as the vertical case: 16 + 135 × 400 ÷ 800 = 83.
    EXPECT_EQ(across.panel->hThumbRect, (Rect{83, 85, 116, 100}));

    // Without the automatic bar the content still scrolls, but no thumb appears.
    PanelWindow hidden({100, 200}, {50, 1000});
    // With the automatic bar off, the view keeps the full 100 width even though the content
    // overflows.
    hidden.panel->autoVScrollBar = false;
    hidden.panel->Layout();
    EXPECT_EQ(hidden.panel->viewRect, (Rect{0, 0, 100, 200}));
    hidden.panel->ScrollToY(-100);
    EXPECT_EQ(hidden.Origin(), (Point{0, -100}));
    EXPECT_TRUE(hidden.panel->vThumbRect.IsEmpty());

    // The content fits in both directions, so any scroll clamps to 0.
    PanelWindow fits({100, 200}, {80, 150});
    fits.panel->ScrollToY(-10);
    EXPECT_EQ(fits.Origin(), (Point{0, 0}));
}

TEST(UIPanel, LayoutKeepsTheOriginInRangeAsThePanelGrows)
{
    // Both bars are shown, so the view is 85 × 185. The X range is down to −(300 − 85) = −215 and
    // the Y range down to −(1000 − 185) = −815, so the scrolls below stay unclamped.
    PanelWindow w({100, 200}, {300, 1000});
    UIPanel& p = *w.panel;
    p.ScrollToX(-150);
    p.ScrollToY(-600);
    ASSERT_EQ(w.Origin(), (Point{-150, -600}));
    // The new view is 85 × 685, so Y may only go to −315 and −600 is pulled back. X stays at −150
    // because 300 still overflows 85.
    p.SetSize(100, 700);  // only 400 of the content left below the top: it scrolls back
    p.Layout();
    EXPECT_EQ(w.Origin(), (Point{-150, 685 - 1000}));  // view 85 × 685 under both bars
    // The content now fits both ways, so both bars and their arrows vanish and the origin resets
    // to (0, 0).
    p.SetSize(400, 1200);
    p.Layout();
    EXPECT_EQ(w.Origin(), (Point{0, 0}));
    EXPECT_EQ(p.viewRect, (Rect{0, 0, 400, 1200}));
    EXPECT_TRUE(p.vUpRect.IsEmpty() && p.hLeftRect.IsEmpty());
}

TEST(UIPanel, ArrowsStepTheThumbAndTheContentFollows)
{
    PanelWindow w({100, 200}, {50, 1000});
    UIPanel& p = *w.panel;
    // One arrow step moves the thumb by 10 pixels (16 → 26). The content follows in proportion:
    // 800 × 10 ÷ 135 = 59.26, truncated to 59.
    w.Press(90, 195);  // down arrow
    EXPECT_EQ(p.vThumbRect.top, 26);
    EXPECT_EQ(w.Origin().y, -59);  // 800 × 10 ÷ 135: more than the thumb's 10
    EXPECT_EQ(p.scrollPart, UIPanel::PartNone);

    p.ScrollToY(-790);  // thumb top 16 + 135 × 790 ÷ 800 = 149, 2 short of the track's end
    ASSERT_EQ(p.vThumbRect.top, 149);
    // Only 2 pixels of track remain, so the step stops at the track's end and the content at −800.
    // scrollPart stays PartDownArrow while the button is held.
    w.manager.OnLButtonDown(w.At(90, 195));
    EXPECT_EQ(p.scrollPart, UIPanel::PartDownArrow);
    EXPECT_EQ(p.vThumbRect.bottom, 184);
    EXPECT_EQ(w.Origin().y, -800);
    w.manager.OnLButtonUp(w.At(90, 195));
    EXPECT_EQ(p.scrollPart, UIPanel::PartNone);
    // Already at the end, a further down step changes nothing.
    w.Press(90, 195);
    EXPECT_EQ(w.Origin().y, -800);
    // One step up from the end: 151 − 10 = 141.
    w.Press(90, 5);  // up arrow
    EXPECT_EQ(p.vThumbRect.top, 141);

    // A forced bar over fitting content: arrows are taken but move nothing.
    PanelWindow fits({100, 200}, {50, 100}, true);
    std::vector<std::string> log;
    auto* child = new uitest::Probe(&fits.manager, log, "child", Rect{0, 0, 100, 200});
    fits.panel->AddChild(child);
    // The arrow presses are consumed by the bar, so the child under the arrows never receives a
    // down event.
    fits.Press(90, 5);
    fits.Press(90, 195);
    EXPECT_EQ(fits.Origin(), (Point{0, 0}));
    EXPECT_TRUE(fits.panel->vThumbRect.IsEmpty());
    EXPECT_TRUE(uitest::EntriesOf(log, "child:down").empty());

    // A press on the track beside the thumb is no bar action: the control underneath gets it.
    PanelWindow track({100, 200}, {50, 1000});
    track.panel->AddChild(new uitest::Probe(&track.manager, log, "under", Rect{0, 0, 100, 200}));
    // The thumb spans 16..49, so y = 150 is on the track below it; the press goes to the child and
    // the content does not move.
    track.Press(90, 150);
    EXPECT_EQ(track.Origin().y, 0);
    EXPECT_EQ(uitest::EntriesOf(log, "under:down").size(), 1u);
}

TEST(UIPanel, DraggedThumbScrollsWithinItsTrack)
{
    PanelWindow w({100, 200}, {50, 1000});
    UIPanel& p = *w.panel;
    // (92, 20) falls inside the thumb at 16..49. The panel takes the press and becomes the
    // manager's pressedControl, so moves outside the panel still reach it.
    w.manager.OnLButtonDown(w.At(92, 20));
    EXPECT_EQ(p.scrollPart, UIPanel::PartVThumb);
    EXPECT_EQ(w.manager.pressedControl, &p);

    const struct {
        int32_t mouseY;  // panel-local
        int32_t thumbTop;
        // Moves are measured from the press at y = 20. For example, 21 moves the thumb 1 pixel to
        // 17, and the content by 800 × 1 ÷ 135 = 5.9, truncated to 5.
        int32_t originY;
    } moves[] = {
        {70, 66, -296},    // 50 down: 800 × 50 ÷ 135
        {500, 151, -800},  // past the end, outside the panel: held at the track's end
        {-100, 16, 0},     // past the start
        {21, 17, -5},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.mouseY);
        w.manager.OnMouseMove(w.At(92, m.mouseY));
        EXPECT_EQ(p.vThumbRect.top, m.thumbTop);
        // Dragging only moves the thumb; its height stays 200 × 168 ÷ 1000 = 33.
        EXPECT_EQ(p.vThumbRect.Height(), 33);
        EXPECT_EQ(w.Origin().y, m.originY);
    }
    // Release ends the drag and clears the manager's capture.
    w.manager.OnLButtonUp(w.At(92, 21));
    EXPECT_EQ(p.scrollPart, UIPanel::PartNone);
    EXPECT_EQ(w.manager.pressedControl, nullptr);

    PanelWindow across({200, 100}, {1000, 50});
    across.manager.OnLButtonDown(across.At(20, 92));
    across.manager.OnMouseMove(across.At(70, 92));
    across.manager.OnLButtonUp(across.At(70, 92));
    // The horizontal drag repeats the 50-pixel move across: −296, as for the vertical case.
    EXPECT_EQ(across.Origin(), (Point{-296, 0}));
}

TEST(UIPanel, WheelScrollsTheAxisUnderTheMouse)
{
    PanelWindow w({200, 200}, {400, 400});
    const auto wheel = [&](int32_t delta, int32_t x, int32_t y) {
        return w.manager.OnMouseWheel(0, delta, w.At(x, y));
    };
    // y = 192 lies in the horizontal bar (185..200), so the wheel scrolls X. One notch of −120
    // moves the content 30 to the left.
    EXPECT_TRUE(wheel(-120, 100, 192));  // over the horizontal track
    EXPECT_EQ(w.Origin(), (Point{-30, 0}));
    EXPECT_TRUE(wheel(-120, 5, 192));  // over the left arrow
    EXPECT_EQ(w.Origin(), (Point{-60, 0}));
    // Over the view, the wheel scrolls the vertical axis.
    EXPECT_TRUE(wheel(-120, 100, 100));  // over the view
    EXPECT_EQ(w.Origin(), (Point{-60, -30}));
    // Two notches up would give +30, which clamps to 0.
    EXPECT_TRUE(wheel(240, 100, 100));
    EXPECT_EQ(w.Origin(), (Point{-60, 0}));
    // Local x = 300 lies outside the 200-wide panel, so nothing handles the wheel and the call
    // returns false.
    EXPECT_FALSE(wheel(-120, 300, 100));  // beside the panel
    EXPECT_EQ(w.Origin(), (Point{-60, 0}));

    // Nothing to scroll: the children get the wheel.
    std::vector<std::string> log;
    PanelWindow fits({100, 200}, {50, 100}, true);
    fits.panel->AddChild(new uitest::Probe(&fits.manager, log, "child", Rect{0, 0, 80, 200}));
    // With a forced bar over fitting content there is nothing to scroll, so the wheel passes
    // through to the child.
    fits.manager.OnMouseWheel(0, -120, fits.At(40, 40));
    EXPECT_EQ(uitest::EntriesOf(log, "child:wheel").size(), 1u);
    EXPECT_EQ(fits.Origin(), (Point{0, 0}));

    // No thumb on a panel too short for one: the wheel does not scroll it either.
    PanelWindow tiny({100, 40}, {50, 1000});
    // A 40-high panel has a track of 8, too short for a thumb, so its content stays put.
    tiny.manager.OnMouseWheel(0, -120, tiny.At(40, 20));
    EXPECT_EQ(tiny.Origin(), (Point{0, 0}));
}

// Draws a 10 × 10 red square at content (20, 100) and records its drawing rectangle.
class MarkedPanel : public SizedPanel {
public:
    using SizedPanel::SizedPanel;
    // The rectangle passed in is recorded for the test. The square is placed relative to
    // contentRect, so it moves with the scroll.
    void DrawContent(QPainter& dc, const Rect& rect) override
    {
        drawnWith = rect;
        dc.fillRect(contentRect.left + 20, contentRect.top + 100, 10, 10, Qt::red);
    }
    Rect drawnWith;
};

// Whether the pictured part of image at (x, y) is exactly resource id.
bool ShowsPicture(const QImage& image, int x, int y, uint32_t id)
{
    // The resource is converted to Format_RGB32 before the matching region of image is compared
    // with it. A null picture returns false, so a missing resource never counts as a match.
    const QImage picture = morvak::LoadBitmapResource(id).convertToFormat(QImage::Format_RGB32);
    return !picture.isNull() && image.copy(x, y, picture.width(), picture.height()) == picture;
}

TEST(UIPanel, DrawsBarsFromPicturesAndBuffersContentAndChildren)
{
    RecordingManager manager;
    MarkedPanel panel(&manager);
    panel.SetSize(100, 200);
    panel.content = Size{50, 1000};
    panel.backgroundColor = 0x0000FF;  // red, under the view only
    panel.Layout();
    // The child spans x 60..120, past the view's right edge at 85.
    auto* child = new morvak::UIControl(&manager);  // reaches under the bar
    child->x = 60;
    child->y = 150;
    child->SetSize(60, 20);
    child->backgroundColor = 0x00FF00;
    panel.AddChild(child);
    manager.rootControl = &panel;

    const auto render = [&] { return uitest::PaintTree(manager, 100, 200); };
    QImage image = render();
    EXPECT_EQ(panel.drawnWith, (Rect{0, 0, 85, 200}));
    EXPECT_TRUE(ShowsPicture(image, 85, 0, 12506));    // up: cannot scroll
    EXPECT_TRUE(ShowsPicture(image, 85, 184, 12509));  // down: normal
    EXPECT_EQ(PixelAt(image, 5, 5), 0xEDEDEDu);
    // The square covers 20..30 × 100..110 of the unscrolled content, so (25, 105) is inside it.
    EXPECT_EQ(PixelAt(image, 25, 105), 0xFF0000u);
    EXPECT_EQ(PixelAt(image, 84, 160), 0x00FF00u);
    EXPECT_NE(PixelAt(image, 86, 160), 0x00FF00u);  // the child is cut at the view's edge

    // At −800 the square sits at y −700, above the view, so its pixel no longer shows red.
    panel.ScrollToY(-800);
    image = render();
    EXPECT_TRUE(ShowsPicture(image, 85, 0, 12508));
    EXPECT_TRUE(ShowsPicture(image, 85, 184, 12507));
    EXPECT_NE(PixelAt(image, 25, 105), 0xFF0000u);

    // The square now covers rows 15..25 of the view, so row 15 is red and row 14 is not.
    panel.ScrollToY(-85);  // the content moved up by 85
    // Setting scrollPart directly shows the pressed-arrow picture without sending any mouse
    // events.
    panel.scrollPart = UIPanel::PartUpArrow;
    image = render();
    EXPECT_TRUE(ShowsPicture(image, 85, 0, 12516));
    EXPECT_EQ(PixelAt(image, 25, 15), 0xFF0000u);
    EXPECT_EQ(PixelAt(image, 25, 14), 0xEDEDEDu);

    // A forced bar over fitting content: both arrows cannot scroll.
    PanelWindow fits({100, 200}, {50, 100}, true);
    fits.manager.rootControl = fits.panel;
    // The panel is moved to (0, 0) so painted pixels line up with panel coordinates for
    // ShowsPicture.
    fits.panel->x = fits.panel->y = 0;
    image = uitest::PaintTree(fits.manager, 100, 200);
    EXPECT_TRUE(ShowsPicture(image, 85, 0, 12506));
    EXPECT_TRUE(ShowsPicture(image, 85, 184, 12507));

    // Horizontal pictures on a wide panel, scrolled to the middle.
    PanelWindow across({200, 100}, {1000, 50});
    across.panel->ScrollToX(-400);
    across.manager.rootControl = across.panel;
    across.panel->x = across.panel->y = 0;
    image = uitest::PaintTree(across.manager, 200, 100);
    EXPECT_TRUE(ShowsPicture(image, 0, 85, 12500));
    EXPECT_TRUE(ShowsPicture(image, 184, 85, 12503));
}

TEST(UIPanel, ShowVerticalScrollBarRelaysOutOnceWithPaintingOff)
{
    PanelWindow w({100, 200}, {50, 100});
    UIPanel& p = *w.panel;
    // Earlier requests are cleared, so only those caused by ShowVerticalScrollBar are counted.
    w.manager.requests.clear();
    p.ShowVerticalScrollBar();
    EXPECT_TRUE(p.alwaysShowVScrollBar);
    EXPECT_EQ(p.viewRect, (Rect{0, 0, 85, 200}));
    ASSERT_FALSE(w.manager.requests.empty());
    EXPECT_EQ(w.manager.RepaintsAll(), 1);
    EXPECT_TRUE(w.manager.requests.back().all);
    // Every request before the last was made with painting off; the relayout is then shown by a
    // single full repaint, and painting is back on afterwards.
    for (size_t i = 0; i + 1 < w.manager.requests.size(); ++i) EXPECT_FALSE(w.manager.requests[i].paintEnabled);
    EXPECT_TRUE(w.manager.paintEnabled);

    w.manager.requests.clear();
    // The flag is already set, so a second call issues no requests.
    p.ShowVerticalScrollBar();
    EXPECT_TRUE(w.manager.requests.empty());
}

}  // namespace
