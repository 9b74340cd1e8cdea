/*
 * Drives UIBaseManager through probe trees: key routing, popup presses, hover, tooltip timing,
 * drag painting and layout on resize. Each test builds a Host, feeds events straight into the
 * manager, and checks the probes' log, the manager's role pointers (focused, popup, hovered,
 * pressed, dragged, tooltip) and the repaint requests RecordingManager keeps. The last test
 * switches to a real UIManager on a shown QWidget, so paints only arrive after
 * QCoreApplication::processEvents.
 */
#include <gtest/gtest.h>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include "tests/ui/UITestSupport.h"
#include "ui/UIManager.h"

namespace {

using morvak::UIControl;
using uitest::EntriesOf;
using uitest::Probe;
using uitest::RecordingManager;

// A root probe with probes added straight under it.
struct Host : uitest::ProbeTree {
    // Puts a probe under the root at a parent-local rectangle given as left, top, right, bottom.
    Probe* Add(const std::string& name, Rect local) { return ProbeTree::Add(root, name, local); }
};

// The focused probe is hidden and disabled, yet it is expected to get the key and the char first,
// and takesKeys makes it answer; the log writes codes in decimal, so 0x41 shows as key65 and u'x'
// as char120.
TEST(UIBaseManager, KeysGoToTheFocusedControlFirstWhateverItsState)
{
    Host h;
    Probe* focused = h.Add("focused", Rect{0, 0, 50, 50});
    focused->visible = false;
    focused->enabled = false;
    focused->takesKeys = true;
    h.manager.focusedControl = focused;
    Probe* popup = new Probe(&h.manager, h.log, "popup", Rect{100, 0, 150, 50});
    h.manager.popupControl = popup;

    EXPECT_TRUE(h.manager.OnKeyDown(0x41, 0));
    EXPECT_TRUE(h.manager.OnChar(u'x'));
    EXPECT_EQ(h.log, (std::vector<std::string>{"focused:key65", "focused:char120"}));

    // Declined: the popup, then the root, which answers.
    focused->takesKeys = false;
    h.log.clear();
    EXPECT_FALSE(h.manager.OnKeyDown(0x42, 0));
    EXPECT_EQ(h.log, (std::vector<std::string>{"focused:key66", "popup:key66", "root:key66"}));
    h.root->takesKeys = true;
    EXPECT_TRUE(h.manager.OnKeyDown(0x43, 0));
    // The popup is built with new but never added to the tree, so the test deletes it itself.
    delete popup;
}

TEST(UIBaseManager, APressOutsideAnOpenPopupOnlyClosesIt)
{
    Host h;
    Probe* below = h.Add("below", Rect{0, 0, 100, 100});
    auto* popup = new Probe(&h.manager, h.log, "popup", Rect{120, 10, 180, 90});
    h.manager.popupControl = popup;

    // A press and release inside the open popup reach it as an ordinary click: down, setfocus, up,
    // click, and the popup stays open.
    h.manager.OnLButtonDown(Point{150, 50});
    h.manager.OnLButtonUp(Point{150, 50});
    EXPECT_EQ(h.log,
              (std::vector<std::string>{"popup:down(150, 50)", "popup:setfocus", "popup:up(150, 50)", "popup:click"}));
    EXPECT_EQ(h.manager.popupControl, popup);

    h.log.clear();
    h.manager.requests.clear();
    // A press outside the popup is expected only to close it (popupControl null, one full
    // repaint), with focus left on the popup; the probe below sees just the release.
    h.manager.OnLButtonDown(Point{50, 50});
    h.manager.OnLButtonUp(Point{50, 50});
    EXPECT_EQ(h.manager.popupControl, nullptr);
    EXPECT_EQ(h.manager.RepaintsAll(), 1);
    EXPECT_EQ(h.manager.focusedControl, popup);
    // Nothing below was pressed, focused or clicked; the release alone reaches it.
    EXPECT_EQ(h.log, (std::vector<std::string>{"below:up(50, 50)"}));
    delete popup;
    (void)below;
}

// The root is 100x100, so (150, 50) is over no control: the hovered probe gets leave with (-1, -1)
// rather than the point, hover and tooltip are cleared, one full repaint follows and mousePoint
// still records (150, 50).
TEST(UIBaseManager, LeavingEveryControlEndsTheHoverAtMinusOne)
{
    Host h;
    h.root->SetSize(100, 100);
    Probe* a = h.Add("a", Rect{0, 0, 50, 50});
    h.manager.OnMouseMove(Point{10, 10});
    h.manager.tooltipControl = a;
    h.manager.requests.clear();
    h.log.clear();

    h.manager.OnMouseMove(Point{150, 50});
    EXPECT_EQ(h.log, (std::vector<std::string>{"a:leave(-1, -1)"}));
    EXPECT_EQ(h.manager.hoveredControl, nullptr);
    EXPECT_EQ(h.manager.tooltipControl, nullptr);
    EXPECT_EQ(h.manager.RepaintsAll(), 1);
    EXPECT_EQ(h.manager.mousePoint, (Point{150, 50}));
}

TEST(UIBaseManager, TooltipShowsAtTheFirstTickAfter500ms)
{
    // The tooltip needs more than 500 ticks of hover. The second start, 0xFFFFFF00 (4294967040),
    // wraps: start + 501 is 245 after 32-bit overflow, and 245 − 4294967040 taken modulo 2^32 is
    // again 501, so the elapsed time must come from unsigned subtraction.
    for (const uint32_t start : {1000u, 0xFFFFFF00u}) {
        SCOPED_TRACE(start);
        Host h;
        Probe* a = h.Add("a", Rect{0, 0, 50, 50});
        h.manager.tick = start;
        h.manager.OnMouseMove(Point{10, 10});
        h.manager.OnTimer(1, start + 500);
        EXPECT_EQ(h.manager.tooltipControl, nullptr);
        h.manager.requests.clear();
        h.manager.OnTimer(1, start + 501);
        EXPECT_EQ(h.manager.tooltipControl, a);
        EXPECT_EQ(h.manager.RepaintsAll(), 1);
        // A later tick at +900 with the tooltip already shown brings no further full repaint,
        // while each of the three timer calls still reaches the probe.
        h.manager.OnTimer(1, start + 900);
        EXPECT_EQ(h.manager.RepaintsAll(), 1);
        EXPECT_EQ(EntriesOf(h.log, "a:timer").size(), 3u);
    }
}

// The dragged probe spans (10, 10, 40, 40) with a child at window (10, 10, 20, 20); pressing at
// (20, 20) and moving to (35, 30) shifts the half-transparent copy by (15, 10). The colour values
// keep red in the low byte, as the expected pixels show.
TEST(UIBaseManager, DragPaintsAHalfTransparentCopyAndTheReleaseStillClicks)
{
    Host h;
    h.root->backgroundColor = 0xFFFFFF;
    Probe* dragged = h.Add("dragged", Rect{10, 10, 40, 40});
    dragged->draggable = true;
    dragged->backgroundColor = 0x0000FF;  // red
    dragged->id = 3;
    auto* mark = new Probe(&h.manager, h.log, "mark", Rect{0, 0, 10, 10});
    mark->backgroundColor = 0xFF0000;  // blue, a child of the dragged control
    dragged->AddChild(mark);
    uitest::ListenerLog listeners;
    listeners.Listen(*dragged);

    h.manager.OnLButtonDown(Point{20, 20});
    h.manager.OnMouseMove(Point{35, 30});
    const QImage during = uitest::PaintTree(h.manager, 200, 100);
    const auto near = [](QRgb got, QRgb want) {
        return std::abs(qRed(got) - qRed(want)) <= 2 && std::abs(qGreen(got) - qGreen(want)) <= 2 &&
               std::abs(qBlue(got) - qBlue(want)) <= 2;
    };
    // The copy is offset by (15, 10): red over white, and its child blue over the red original.
    EXPECT_PRED2(near, during.pixel(50, 45), qRgb(255, 127, 127));
    EXPECT_PRED2(near, during.pixel(28, 23), qRgb(127, 0, 128));
    EXPECT_EQ(during.pixel(15, 15), qRgb(0, 0, 255));  // the original child stays in place
    EXPECT_EQ(during.pixel(60, 45), qRgb(255, 255, 255));

    h.manager.OnLButtonUp(Point{35, 30});
    // The dragged control hears each move through its dragged and its pressed role (and again when the
    // root's route finds it under the mouse).
    std::vector<std::string> calls;
    // Move notices are filtered out because their count depends on how many routes reach the
    // control; the check after this loop still asks for at least two of them.
    for (const std::string& call : listeners.calls)
        if (call != "L:dragmove:3") calls.push_back(call);
    EXPECT_EQ(calls, (std::vector<std::string>{"L:down:3", "L:dragbegin:3", "L:dragend:3", "L:up:3", "L:click:3"}));
    EXPECT_GE(listeners.calls.size(), calls.size() + 2);
    EXPECT_EQ(h.manager.draggedControl, nullptr);
    EXPECT_EQ(h.manager.pressedControl, nullptr);
    // After the release both drag roles are empty and a fresh paint shows no copy: (50, 45) is
    // white again.
    const QImage after = uitest::PaintTree(h.manager, 200, 100);
    EXPECT_EQ(after.pixel(50, 45), qRgb(255, 255, 255));
}

TEST(UIBaseManager, SetSizeLaysOutWithPaintingOffAndRepaintsOnce)
{
    // A manager with no root control lays nothing out and sends no repaint requests.
    RecordingManager bare;
    bare.SetSize(300, 200);
    bare.Relayout();
    EXPECT_TRUE(bare.requests.empty());

    Host h;
    Probe* child = h.Add("child", Rect{0, 0, 40, 40});
    child->dock = morvak::DockLeft;
    // A control whose Layout invalidates itself shows that invalidations made during layout are
    // recorded with painting off.
    struct Invalidating : UIControl {
        using UIControl::UIControl;
        void Layout() override { Invalidate(); }
    };
    auto* noisy = new Invalidating(&h.manager);
    noisy->dock = morvak::DockFill;
    h.root->AddChild(noisy);

    h.manager.requests.clear();
    // The left-docked child keeps its width 40 and takes the full height 200; the fill child takes
    // the rest from x 40. Every request except the last has paintEnabled false, the last is one
    // full repaint with painting back on.
    h.manager.SetSize(300, 200);
    EXPECT_EQ(h.root->WindowRect(), (Rect{0, 0, 300, 200}));
    EXPECT_EQ(child->WindowRect(), (Rect{0, 0, 40, 200}));
    EXPECT_EQ(noisy->WindowRect(), (Rect{40, 0, 300, 200}));
    ASSERT_FALSE(h.manager.requests.empty());
    for (size_t i = 0; i + 1 < h.manager.requests.size(); ++i) EXPECT_FALSE(h.manager.requests[i].paintEnabled);
    EXPECT_TRUE(h.manager.requests.back().all);
    EXPECT_TRUE(h.manager.requests.back().paintEnabled);
    EXPECT_EQ(h.manager.RepaintsAll(), 1);
    EXPECT_TRUE(h.manager.paintEnabled);
}

// A widget that collects what it was asked to repaint.
class PaintSpy : public QWidget {
public:
    // Adds each paint event's region to painted and counts the events.
    void paintEvent(QPaintEvent* event) override
    {
        painted += event->region();
        ++paints;
    }
    QRegion painted;
    int paints = 0;
};

TEST(UIManager, RepaintsItsWidgetOnlyWhilePaintingIsEnabled)
{
    PaintSpy widget;
    widget.resize(200, 100);
    widget.show();
    // The widget must be exposed before invalidations can turn into paint events.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    morvak::UIManager manager(&widget);
    QCoreApplication::processEvents();
    widget.painted = QRegion();
    widget.paints = 0;

    const Rect rect{10, 20, 30, 45};
    // Rect holds left, top, right, bottom, so (10, 20, 30, 45) becomes QRegion(10, 20, 20, 25):
    // width 30 − 10 and height 45 − 20.
    manager.InvalidateRect(&rect);
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.painted, QRegion(10, 20, 20, 25));

    widget.painted = QRegion();
    widget.paints = 0;
    // With paintEnabled false neither InvalidateAll nor InvalidateRect is expected to produce a
    // paint event.
    manager.paintEnabled = false;
    manager.InvalidateAll();
    manager.InvalidateRect(&rect);
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.paints, 0);

    manager.paintEnabled = true;
    Point p{5, 6};
    // ClientToScreen must match QWidget::mapToGlobal for the same point, and GetDpiX the widget's
    // logical dpi.
    ASSERT_TRUE(manager.ClientToScreen(&p));
    const QPoint global = widget.mapToGlobal(QPoint(5, 6));
    EXPECT_EQ(p, (Point{global.x(), global.y()}));
    EXPECT_EQ(manager.GetDpiX(), widget.logicalDpiX());
    manager.SetModifiers(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(manager.IsCtrlDown());
    EXPECT_TRUE(manager.IsShiftDown());
    EXPECT_FALSE(manager.IsAltDown());

    // A manager with no host widget accepts InvalidateAll, fails ClientToScreen and still reports
    // a positive dpi.
    morvak::UIManager hostless(nullptr);
    hostless.InvalidateAll();
    Point q{1, 2};
    EXPECT_FALSE(hostless.ClientToScreen(&q));
    EXPECT_GT(hostless.GetDpiY(), 0);
}

}  // namespace
