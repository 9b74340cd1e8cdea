// Pointer and keyboard on the design surface, driven through the host widget with QTest events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <set>

#include "model/design/DBarcode.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DLine.h"
#include "platform/Rounding.h"
#include "tests/ui/FakeCanvas.h"
#include "ui/UIHostWidget.h"

namespace uitest {
namespace {

using morvak::DAction;
using morvak::UIHostWidget;

// A fake surface filling a 900 × 600 host window. Labels are at 254 dpi and zoom 1 unless said
// otherwise, so one pixel is 10 design units.
struct HostCanvas {
    HostCanvas()
    {
        host.resize(900, 600);
        // The host takes ownership of the fake canvas, while the raw pointer kept in canvas stays
        // usable for as long as host lives; the listener is attached only after the canvas has a
        // home.
        auto owned = std::make_unique<FakeCanvas>(&host.Manager());
        canvas = owned.get();
        host.SetRootControl(std::move(owned));
        listener.Listen(*canvas);
        host.show();
        // Events sent by QTest and the grab in Show need a mapped window, so the fixture waits
        // here until the window is exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // Clear and a paper of this size; objects follow with Box or Add, then Show.
    void Start(int32_t width, int32_t height, int32_t dpi = 254)
    {
        canvas->Clear();
        // Resetting to a default paper first means margins, rows, gaps and offsets left by an
        // earlier Start in the same fixture do not carry over; only size and dpi are set.
        canvas->paper = morvak::DPaper();
        canvas->paper.width = width;
        canvas->paper.height = height;
        canvas->paper.dpi = dpi;
    }
    // The owner's sequence, then the zoom (0 keeps the fitted one) and a paint, which sets the
    // ruler steps.
    void Show(float zoom = 1)
    {
        // The view is reset before any zoom, so ZoomAroundCentre always starts from the fitted
        // view; Show(0) leaves that fitted zoom in place.
        canvas->ResetView();
        if (zoom > 0) canvas->ZoomAroundCentre(zoom);
        // This kNewLabel entry, marked as saved, is the baseline of the undo list, and Snapshots
        // subtracts it, so a fresh label reports 0.
        canvas->PushUndo(DAction::kNewLabel);
        canvas->MarkSaved();
        host.grab();
        // Setting up the view also produces notifications, calls and cursor changes; they are
        // drained here so each test sees only what its own input caused.
        listener.Take();
        canvas->calls.clear();
        canvas->cursors.clear();
    }
    morvak::DBox* Box(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        // Arguments are design-unit edges: left, top, right, bottom.
        return Add(morvak::DBox::CreateAt(canvas->paper, {left, top}, {right, bottom}));
    }
    template <class Element>
    Element* Add(std::unique_ptr<Element> element)
    {
        Element* added = element.get();
        // The map is keyed by the element's id, and the returned raw pointer refers to the object
        // now owned by canvas->elements.
        canvas->elements.emplace(added->id, std::move(element));
        return added;
    }

    // The window pixel of a design point.
    QPoint At(Point d) const
    {
        // Window pixel = work-area origin + paper origin + design value × scale, rounded. At 254
        // dpi and zoom 1 the scale is 0.1, so design x 1500 lands 150 pixels right of the paper's
        // left edge.
        const float scale = canvas->DesignScale();
        return QPoint(canvas->workRect.left + canvas->paperRect.left + RoundToInt(static_cast<float>(d.x) * scale),
                      canvas->workRect.top + canvas->paperRect.top + RoundToInt(static_cast<float>(d.y) * scale));
    }
    void Press(Point d, Qt::KeyboardModifiers m = {}) { QTest::mousePress(&host, Qt::LeftButton, m, At(d)); }
    void Move(Point d) { QTest::mouseMove(&host, At(d)); }
    void Release(Point d, Qt::KeyboardModifiers m = {}) { QTest::mouseRelease(&host, Qt::LeftButton, m, At(d)); }
    void Click(Point d, Qt::KeyboardModifiers m = {})
    {
        Press(d, m);
        Release(d, m);
    }
    void Drag(Point from, Point to, Qt::KeyboardModifiers m = {})
    {
        Press(from, m);
        // Moving through the midpoint gives the canvas a move in between as well as the final one.
        // From (1500, 1200) to (2000, 1500) the midpoint is (1750, 1350), using integer division.
        Move(Point{(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Release(to, m);
    }
    void Wheel(QPoint at, int delta, Qt::KeyboardModifiers m = {})
    {
        // The event has only an angle delta of (0, delta) and no pixel delta, so -120 is one notch
        // down. It is delivered with sendEvent straight to the host.
        QWheelEvent event(QPointF(at), QPointF(host.mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, m,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&host, &event);
    }

    // One less than the undo list's length, because of the baseline entry pushed in Show.
    size_t Snapshots() const { return canvas->UndoList().Count() - 1; }
    // The kind of the undo entry the cursor rests on, which is the latest action after any new
    // snapshot.
    int32_t ShownKind() const { return canvas->UndoList().At(canvas->UndoCursor()).kind; }
    std::vector<DElement*> Selected() const
    {
        std::vector<DElement*> out;
        // The result follows the iteration order of the selection's keys, and tests compare it as
        // an ordered list.
        for (const auto& [mark, object] : canvas->selection) out.push_back(object);
        return out;
    }

    UIHostWidget host{1000};
    FakeCanvas* canvas = nullptr;  // owned by the host
    // Records canvas notifications as strings such as "selection:1"; Take hands back everything
    // since the last Take.
    CanvasListenerLog listener;
};

Rect BoundsOf(const DElement* e)
{
    // For the unrotated boxes used here, these bounds equal the rectangle they were created with.
    return e->GetRotatedBounds();
}

TEST(CanvasInput, PressSelectsThenDragMovesWithOneSnapshot)
{
    HostCanvas f;
    f.Start(6000, 4000);
    morvak::DBox* box = f.Box(1000, 1000, 2000, 1500);
    f.Show();

    // The first press selects and never moves, whatever the mouse does before the release.
    f.Press({1500, 1200});
    // The pointer moves 300, 200 units while still held, and the checks below show the box stays
    // where it was.
    f.Move({1800, 1400});
    f.Release({1800, 1400});
    EXPECT_EQ(f.Selected(), (std::vector<DElement*>{box}));
    EXPECT_EQ(BoundsOf(box), (Rect{1000, 1000, 2000, 1500}));
    EXPECT_EQ(f.Snapshots(), 0u);
    EXPECT_EQ(f.listener.Take(), (std::vector<std::string>{"selection:1"}));

    // This is the second press on the already selected box, so the drag now moves it by (500,
    // 300): 1000, 1000, 2000, 1500 becomes 1500, 1300, 2500, 1800.
    f.Drag({1500, 1200}, {2000, 1500});
    EXPECT_EQ(BoundsOf(box), (Rect{1500, 1300, 2500, 1800}));
    EXPECT_EQ(f.Snapshots(), 1u);
    EXPECT_EQ(f.ShownKind(), DAction::kMoved);
    EXPECT_EQ(f.canvas->cursors.back(), FakeCanvas::kMoveCursor);
    // Releasing the button must leave no drag in progress.
    EXPECT_EQ(f.canvas->dragMode, FakeCanvas::kDragNone);
}

TEST(CanvasInput, CtrlAltDragSelectsCopiesAtTheOffset)
{
    HostCanvas f;
    f.Start(6000, 4000);
    morvak::DBox* a = f.Box(1000, 1000, 2000, 1500);
    morvak::DBox* b = f.Box(3000, 1000, 3500, 1500);
    f.Show();
    f.Click({1500, 1200});
    // Ctrl+click adds b, so both boxes are selected before the copying drag.
    f.Click({3200, 1200}, Qt::ControlModifier);
    f.listener.Take();

    // The offset is (300, 1000). Each copy is its original shifted by that amount: a's copy spans
    // 1300, 2000, 2300, 2500 and b's spans 3300, 2000, 3800, 2500.
    f.Drag({1500, 1200}, {1800, 2200}, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(BoundsOf(a), (Rect{1000, 1000, 2000, 1500})) << "the originals stay";
    EXPECT_EQ(BoundsOf(b), (Rect{3000, 1000, 3500, 1500}));
    ASSERT_EQ(f.canvas->elements.size(), 4u);
    const std::vector<DElement*> copies = f.Selected();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(BoundsOf(copies[0]), (Rect{1300, 2000, 2300, 2500}));
    EXPECT_EQ(BoundsOf(copies[1]), (Rect{3300, 2000, 3800, 2500}));
    // A mark of 0 shows a has left the selection; only the copies are selected.
    EXPECT_EQ(a->selectionMark, 0);
    EXPECT_EQ(f.Snapshots(), 1u);
    // Copying records one kAdded snapshot, not a move.
    EXPECT_EQ(f.ShownKind(), DAction::kAdded);
}

TEST(CanvasInput, CtrlClickTakesOutAndAppends)
{
    HostCanvas f;
    f.Start(6000, 4000);
    morvak::DBox* a = f.Box(100, 100, 900, 900);
    morvak::DBox* b = f.Box(1100, 100, 1900, 900);
    morvak::DBox* c = f.Box(2100, 100, 2900, 900);
    f.Show();
    f.Click({500, 500});
    f.Click({1500, 500}, Qt::ControlModifier);
    EXPECT_EQ(f.Selected(), (std::vector<DElement*>{a, b}));
    // Ctrl+click on a selected object takes it out. c, added next, goes after b, so the order is
    // b, c and not c, b.
    f.Click({500, 500}, Qt::ControlModifier);
    EXPECT_EQ(f.Selected(), (std::vector<DElement*>{b}));
    f.Click({2500, 500}, Qt::ControlModifier);
    EXPECT_EQ(f.Selected(), (std::vector<DElement*>{b, c}));
    EXPECT_EQ(f.listener.Take(),
              (std::vector<std::string>{"selection:1", "selection:2", "selection:1", "selection:2"}));
    EXPECT_EQ(f.Snapshots(), 0u);
    EXPECT_EQ(BoundsOf(a), (Rect{100, 100, 900, 900})) << "a Ctrl+click moves nothing";
}

TEST(CanvasInput, RubberBandSelectsTheSameBothWays)
{
    // A box wholly inside the band area, one that crosses its edge, and a level line from
    // (3000, 3000) to (5000, 3000) whose bounds have no area. Bands start and end on empty paper.
    const struct {
        // Each case gives a name for failure messages, the band's two corners, whether Shift is
        // held, and the names expected in the selection.
        const char* name;
        Point from, to;
        bool shift;
        std::set<std::string> selected;
    } cases[] = {
        {"over everything", {500, 500}, {5500, 3500}, false, {"inner", "crossing", "line"}},
        {"crossing the second box", {500, 500}, {2500, 3500}, false, {"inner", "crossing"}},
        {"with Shift only wholly inside", {500, 500}, {2500, 3500}, true, {"inner"}},
        {"the line's middle", {3800, 2800}, {4200, 3200}, false, {"line"}},
        {"the line's end", {4800, 2800}, {5200, 3200}, false, {"line"}},
        {"the line between end and middle", {3200, 2800}, {3700, 3200}, false, {}},
        {"the line's end with Shift", {4800, 2800}, {5200, 3200}, true, {"line"}},
    };
    for (const auto& c : cases) {
        // Each case runs twice, with the corners swapped the second time, and each run uses a
        // fresh fixture so selections do not leak between runs.
        for (bool backwards : {false, true}) {
            HostCanvas f;
            f.Start(6000, 4000);
            std::map<DElement*, std::string> names;
            names[f.Box(1000, 1000, 2000, 2000)] = "inner";
            names[f.Box(2000, 1000, 3000, 3000)] = "crossing";
            names[f.Add(morvak::DLine::CreateAt(f.canvas->paper, {3000, 3000}, {5000, 3000}))] = "line";
            f.Show();
            const Point from = backwards ? c.to : c.from;
            const Point to = backwards ? c.from : c.to;
            f.Drag(from, to, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
            std::set<std::string> selected;
            for (DElement* e : f.Selected()) selected.insert(names[e]);
            EXPECT_EQ(selected, c.selected) << c.name << (backwards ? " drawn backwards" : "");
            // The last notification carries the final count, including selection:0 for the band
            // that catches nothing.
            EXPECT_EQ(f.listener.Take().back(), "selection:" + std::to_string(c.selected.size())) << c.name;
            // Band selection never changes the label, so no snapshot is taken.
            EXPECT_EQ(f.Snapshots(), 0u);
        }
    }
}

TEST(CanvasInput, CreationToolsOnPressAndDrag)
{
    HostCanvas f;
    f.Start(6000, 4000);
    f.Show();

    // A click with the line tool draws nothing and keeps the tool.
    f.canvas->SetTool(1);
    // A press and release at one point gives a zero-length drag; no element is made and tool 1
    // stays active.
    f.Click({1000, 1000});
    EXPECT_TRUE(f.canvas->elements.empty());
    EXPECT_EQ(f.canvas->tool, 1);
    EXPECT_EQ(f.Snapshots(), 0u);

    // A drag with Shift draws it level, selected, and returns to selection.
    f.Drag({1000, 1000}, {3000, 1400}, Qt::ShiftModifier);
    ASSERT_EQ(f.canvas->elements.size(), 1u);
    auto* line = dynamic_cast<morvak::DLine*>(f.Selected().at(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ((Rect{line->x, line->y, line->x2, line->y2}), (Rect{1000, 1000, 3000, 1000}));
    EXPECT_EQ(f.canvas->tool, 0);
    EXPECT_EQ(f.ShownKind(), DAction::kAdded);
    EXPECT_EQ(f.listener.Take(), (std::vector<std::string>{"data:2", "selection:1", "tool:0"}));

    // A press with the text tool inserts there and returns to selection, whether or not a text came.
    for (bool answer : {true, false}) {
        f.canvas->calls.clear();
        // insertAnswer is the reply the fake canvas gives to the insert request; the tool returns
        // to 0 for either reply.
        f.canvas->insertAnswer = answer;
        f.canvas->SetTool(3);
        f.Click({2000, 2000});
        EXPECT_EQ(f.canvas->calls, (std::vector<std::string>{"insert:text"}));
        EXPECT_EQ(f.canvas->tool, 0);
        EXPECT_EQ(f.listener.Take().back(), "tool:0");
    }
    // The last map entry is the text inserted in the first loop pass. The size check below shows
    // the declined pass added nothing.
    const auto* text = dynamic_cast<morvak::DLabelSingleline*>(f.canvas->elements.rbegin()->second.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ((Point{text->x, text->y}), (Point{2000, 2000}));
    EXPECT_EQ(f.canvas->elements.size(), 2u);
}

TEST(CanvasInput, ArrowKeysMoveByRulerStepOrPixel)
{
    HostCanvas f;
    f.Start(6000, 4000);
    morvak::DBox* box = f.Box(1000, 1000, 2000, 1500);
    f.Show();
    // The grab in Show sets this step; Ctrl+arrow moves by it.
    ASSERT_EQ(f.canvas->ctrlStepX, 100) << "a 1 mm ruler step at 10 pixels per mm";
    QTest::keyClick(&f.host, Qt::Key_Right, Qt::ControlModifier);
    // With nothing selected, arrow keys move no object.
    EXPECT_EQ(box->x, 1000) << "nothing selected";
    f.Click({1500, 1200});
    QTest::keyClick(&f.host, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(box->x, 1100);
    QTest::keyClick(&f.host, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(box->y, 900);
    // Each arrow press is its own kMoved snapshot: right to x 1100, then up to y 900.
    EXPECT_EQ(f.Snapshots(), 2u);
    EXPECT_EQ(f.ShownKind(), DAction::kMoved);

    // One screen pixel: 2540 / 203 = 12.51 units.
    f.Start(6000, 4000, 203);
    box = f.Box(1000, 1000, 2000, 1500);
    f.Show();
    f.Click({1500, 1200});
    QTest::keyClick(&f.host, Qt::Key_Right);
    QTest::keyClick(&f.host, Qt::Key_Down);
    // Each plain arrow moves one pixel, 12.51 units, which rounds to 13: 1000 + 13 = 1013 on both
    // axes.
    EXPECT_EQ((Point{box->x, box->y}), (Point{1013, 1013}));

    // A damaged dpi moves nothing.
    f.canvas->paper.dpi = 0;
    // With dpi 0 there is no pixel size, and the box stays at 1013.
    QTest::keyClick(&f.host, Qt::Key_Left);
    EXPECT_EQ(box->x, 1013);
}

TEST(CanvasInput, ShiftHAndShiftVStraightenSelectedLines)
{
    HostCanvas f;
    f.Start(6000, 4000);
    morvak::DLine* slanted = f.Add(morvak::DLine::CreateAt(f.canvas->paper, {0, 500}, {900, 300}));
    morvak::DLine* steep = f.Add(morvak::DLine::CreateAt(f.canvas->paper, {2000, 900}, {2300, 100}));
    f.Show();
    f.canvas->SelectAll();

    // A plain H is sent first to show that only Shift+H levels lines.
    QTest::keyClick(&f.host, Qt::Key_H);
    EXPECT_EQ(slanted->y, 500) << "H alone is not a command";
    QTest::keyClick(&f.host, Qt::Key_H, Qt::ShiftModifier);
    // Both ends take the upper end's y: 300 for the slanted line and 100 for the steep one. Both
    // lines change under a single snapshot.
    EXPECT_EQ((Rect{slanted->x, slanted->y, slanted->x2, slanted->y2}), (Rect{0, 300, 900, 300}));
    EXPECT_EQ((Rect{steep->x, steep->y, steep->x2, steep->y2}), (Rect{2000, 100, 2300, 100}));
    EXPECT_EQ(f.Snapshots(), 1u);
    EXPECT_EQ(f.ShownKind(), DAction::kMoved);

    QTest::keyClick(&f.host, Qt::Key_H, Qt::ShiftModifier);
    // Repeating Shift+H changes nothing, and no snapshot is added.
    EXPECT_EQ(f.Snapshots(), 1u) << "already level: no snapshot";
    QTest::keyClick(&f.host, Qt::Key_V, Qt::ShiftModifier);
    // Shift+V gives both ends the first end's x of 0; the already-level line shrinks to a point.
    EXPECT_EQ((Rect{slanted->x, slanted->y, slanted->x2, slanted->y2}), (Rect{0, 300, 0, 300}));
    EXPECT_EQ(f.Snapshots(), 2u);
    QTest::keyClick(&f.host, Qt::Key_V, Qt::ControlModifier);
    // Ctrl+V is a paste, not a vertical straightening.
    EXPECT_EQ(f.canvas->calls.back(), "paste");
}

TEST(CanvasInput, WheelZoomsWithCtrlAndScrollsTheBarItIsOver)
{
    HostCanvas f;
    f.Start(6000, 4000);
    f.Show(0);
    FakeCanvas& c = *f.canvas;
    // The point is the middle of the horizontal track, 7 pixels below its top, so the wheel lands
    // on that bar.
    const QPoint overBar((c.hTrackRect.left + c.hTrackRect.right) / 2, c.hTrackRect.top + 7);
    const QPoint overWork(400, 300);
    const float left = c.paperLeftF;

    // Nothing scrolls while the paper fits.
    f.Wheel(overBar, -120);
    f.Wheel(overWork, -120);
    // At the fitted zoom, neither the bar nor the work area scrolls.
    EXPECT_EQ(c.paperLeftF, left);

    // Zooming in makes the paper larger than the view, so both thumbs can move.
    c.SetZoomIndex(20);
    const Rect h = c.hThumbRect;
    const Rect v = c.vThumbRect;
    f.Wheel(overBar, -120);
    EXPECT_EQ(c.hThumbRect.left, h.left + 120) << "a notch down moves the thumb right";
    // A wheel over the horizontal bar scrolls only that bar; over the work area it scrolls
    // vertically.
    EXPECT_EQ(c.vThumbRect, v);
    f.Wheel(overWork, -120);
    EXPECT_EQ(c.vThumbRect.top, v.top + 120);

    const float zoom = c.zoom;
    f.Wheel(overWork, 120, Qt::ControlModifier);
    // At index 20 a Ctrl zoom-in notch leaves both the index and the zoom unchanged.
    EXPECT_EQ(c.zoomIndex, 20);
    EXPECT_EQ(c.zoom, zoom);
    f.Wheel(overWork, -120, Qt::ControlModifier);
    EXPECT_EQ(c.zoomIndex, 19);
    // A Ctrl zoom-out notch goes down one index, to 19, where the zoom is 16 times the fitted one.
    EXPECT_FLOAT_EQ(c.zoom, 16 * c.fittedZoom);
}

TEST(CanvasInput, DoubleClickOnPaperEditsItWithOneSnapshot)
{
    HostCanvas f;
    f.Start(6000, 4000);
    f.Box(1000, 1000, 2000, 1500);
    f.Show();
    for (bool accepted : {false, true}) {
        f.canvas->editAnswer = accepted;
        // The point is empty paper, away from the box, so the paper's properties are edited.
        QTest::mouseDClick(&f.host, Qt::LeftButton, {}, f.At({4000, 3000}));
        EXPECT_EQ(f.canvas->calls.back(), "edit:paper");
        // A declined edit adds no snapshot; the accepted one adds exactly one.
        EXPECT_EQ(f.Snapshots(), accepted ? 1u : 0u);
    }
    EXPECT_EQ(f.ShownKind(), DAction::kPropertiesChanged);
    QTest::mouseDClick(&f.host, Qt::LeftButton, {}, f.At({1500, 1200}));
    // A double-click over an object edits that object instead of the paper.
    EXPECT_EQ(f.canvas->calls.back(), "edit:box");
}

TEST(CanvasInput, FormatPainterBandKeepsOnlyTexts)
{
    HostCanvas f;
    f.Start(6000, 4000);
    auto text = std::make_unique<morvak::DLabelSingleline>(f.canvas->paper);
    text->x = 1000;
    text->y = 2000;
    text->width = 1500;
    text->height = 500;
    text->content = text->rawContent = QStringLiteral("文本");
    // Lays out the text before it is added, so the label has the bounds the band is tested
    // against.
    text->LayoutText(false);
    morvak::DLabelSingleline* label = f.Add(std::move(text));
    morvak::DBox* box = f.Box(1000, 500, 2000, 1500);
    f.Show();
    // painterMode with these painter values sets what the band will apply on release.
    f.canvas->painterMode = true;
    f.canvas->painterAngle = 90;
    f.canvas->painterTextColor = 0x0000FF;

    f.Press({500, 300});
    f.Move({3000, 3000});
    // While the band is open, only the text is selected, though the box overlaps the band too.
    EXPECT_EQ(f.Selected(), (std::vector<DElement*>{label})) << "the box is under the band too";
    f.Release({3000, 3000});
    // Release applies the angle and colour to the text only, ends painter mode and clears the
    // selection.
    EXPECT_FALSE(f.canvas->painterMode);
    EXPECT_EQ(label->angle, 90);
    EXPECT_EQ(label->foreColor, 0x0000FF);
    EXPECT_EQ(box->angle, 0);
    EXPECT_TRUE(f.Selected().empty());
    EXPECT_EQ(f.ShownKind(), DAction::kPropertiesChanged);
    // The order is fixed: the selection empties, then the data change, then the painter notice.
    EXPECT_EQ(f.listener.Take(), (std::vector<std::string>{"selection:0", "data:3", "painter"}));
}

TEST(CanvasInput, HandleDragResizesWithOneSnapshot)
{
    HostCanvas f;
    f.Start(6000, 4000);
    morvak::DBox* box = f.Box(1000, 1000, 2000, 1500);
    f.Show();
    // The box must be selected first so its handles exist to be grabbed.
    f.Click({1500, 1200});
    f.canvas->cursors.clear();
    // The press is on the bottom-right corner (2000, 1500); moving it by (500, 300) moves right to
    // 2500 and bottom to 1800, while left and top stay put.
    f.Drag({2000, 1500}, {2500, 1800});
    EXPECT_EQ(BoundsOf(box), (Rect{1000, 1000, 2500, 1800}));
    EXPECT_EQ(f.canvas->cursors.front(), 4) << "the bottom-right handle";
    EXPECT_EQ(f.Snapshots(), 1u);
    EXPECT_EQ(f.ShownKind(), DAction::kResized);
    // No element is left under a hit after the release.
    EXPECT_EQ(f.canvas->hit.element, nullptr);
}

TEST(CanvasInput, CornerButtonTurnsTheLabel)
{
    HostCanvas f;
    f.Start(6000, 4000);
    morvak::DPaper& p = f.canvas->paper;
    p.leftMargin = 1;
    p.topMargin = 2;
    p.rightMargin = 3;
    p.bottomMargin = 4;
    p.rows = 2;
    p.columnGap = 50;
    p.horizontalOffset = 7;
    morvak::DBox* box = f.Box(1000, 500, 2000, 1500);
    f.Show(0);
    const float fitted = f.canvas->fittedZoom;

    const Rect corner = f.canvas->cornerRect;
    QTest::mouseClick(&f.host, Qt::LeftButton, {}, QPoint(corner.left + 5, corner.top + 5));
    // Margins turn with the label: left, top, right, bottom of 1, 2, 3, 4 become 4, 1, 2, 3, so
    // each side takes the value of the side before it.
    EXPECT_EQ((Rect{p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}), (Rect{4, 1, 2, 3}));
    EXPECT_EQ((Point{p.width, p.height}), (Point{4000, 6000}));
    // Rows and columns swap, as do the two gaps and the two offsets, so the 50 column gap becomes
    // a row gap and the horizontal offset of 7 becomes vertical.
    EXPECT_EQ((Point{p.rows, p.columns}), (Point{1, 2}));
    EXPECT_EQ((Point{p.rowGap, p.columnGap}), (Point{50, 0}));
    EXPECT_EQ((Point{p.horizontalOffset, p.verticalOffset}), (Point{0, 7}));
    // The box is turned with the label: its angle becomes 90 and its x 3500, while y stays 1000.
    EXPECT_EQ((Rect{box->x, box->y, box->angle, 0}), (Rect{3500, 1000, 90, 0})) << "turned with the label";
    EXPECT_EQ(f.ShownKind(), DAction::kPropertiesChanged);
    // The paper's new shape changes the zoom that fits it.
    EXPECT_NE(f.canvas->fittedZoom, fitted) << "laid out again for the new shape";
}

// A code that cannot be drawn says why while the pointer is over it, and the print wizard is told
// the same; other objects and the paper show no tooltip.
TEST(CanvasInput, HoveringACodeThatCannotBeDrawnShowsWhy)
{
    HostCanvas f;
    f.Start(6000, 4000);
    auto code = std::make_unique<morvak::DBarcode>(f.canvas->paper);
    morvak::BarcodeProperties p;
    p.typeName = QStringLiteral("EAN 8");
    p.content = QStringLiteral("12345678");  // a wrong check digit
    code->SetProperties(p);
    // Position is set after SetProperties; the size the code is given lets the hover point below
    // fall inside it.
    code->x = code->y = 1000;
    morvak::DBarcode* refused = f.Add(std::move(code));
    morvak::DBox* box = f.Box(4000, 1000, 5000, 2000);
    f.Show();
    const QString why = QString::fromUtf8("条码内容无效：EAN 8：Invalid number");
    ASSERT_EQ(refused->Refusal(), why);
    // Even a refused code has a width, so the pointer has an area to rest on.
    EXPECT_GT(refused->width, 0);

    // The middle of the code, from its own width and height.
    f.Move({1000 + refused->width / 2, 1000 + refused->height / 2});
    EXPECT_EQ(f.canvas->hoverElement, refused);
    EXPECT_EQ(f.canvas->tooltip, why);
    // The print wizard gets the same text the tooltip shows.
    EXPECT_EQ(f.canvas->PrintRefusal(), why);
    f.Move({4500, 1500});
    EXPECT_EQ(f.canvas->hoverElement, box);
    // Hovering the box sets it as the hover element but shows no tooltip.
    EXPECT_TRUE(f.canvas->tooltip.isEmpty());
    f.Move({1000 + refused->width / 2, 1000 + refused->height / 2});
    f.Move({3000, 3500});
    // Going from the code straight to empty paper also clears the tooltip.
    EXPECT_TRUE(f.canvas->tooltip.isEmpty());

    refused->printable = false;  // not printed, so no refusal of the label
    EXPECT_TRUE(f.canvas->PrintRefusal().isEmpty());
}

}  // namespace
}  // namespace uitest
