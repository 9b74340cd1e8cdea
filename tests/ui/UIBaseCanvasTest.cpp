// The design surface's model: lifecycle, selection bookkeeping, undo and redo with the saved
// state, cut, and a label file read onto the surface.

#include <gtest/gtest.h>

#include <QFile>
#include <set>
#include <sstream>

#include "model/design/LabelReader.h"
#include "model/design/LabelWriter.h"
#include "platform/Rounding.h"
#include "tests/model/design/LabelTestSupport.h"
#include "tests/ui/FakeCanvas.h"

namespace uitest {
namespace {

using morvak::DAction;

// Serialises the canvas's paper and elements with WriteLabelBytes so that two states can be
// compared byte for byte; a failed write is recorded as a test failure.
std::vector<uint8_t> LabelBytes(const morvak::UIBaseCanvas& canvas)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(morvak::WriteLabelBytes(canvas.paper, canvas.elements, bytes));
    return bytes;
}

TEST(UIBaseCanvas, StaysHiddenUntilResetViewAndClearEmptiesEverything)
{
    CanvasFixture f;
    FakeCanvas& c = *f.canvas;
    // A new fixture canvas starts hidden and disabled, and SetTool before ResetView sends no
    // notice.
    EXPECT_FALSE(c.visible);
    EXPECT_FALSE(c.enabled);

    c.paper.width = 10000;
    c.paper.height = 6000;
    DElement* box = f.Box(0, 0, 100, 100);
    c.SelectElement(box);
    c.SetTool(6);
    EXPECT_TRUE(f.listener.Take().empty()) << "SetTool does not tell the tool listener";
    // ResetView shows and enables the surface, returns to tool 0 and leaves no undo snapshot
    // (cursor -1). It sends tool, selection and zoom notices in that order, the selection count
    // matching the one box, and repaints the host's tree in full once.
    c.ResetView();
    EXPECT_TRUE(c.visible);
    EXPECT_TRUE(c.enabled);
    EXPECT_EQ(c.tool, 0);
    EXPECT_EQ(c.UndoCursor(), -1);
    EXPECT_EQ(f.listener.Take(), (std::vector<std::string>{"tool:0", "selection:1", "zoom"}));
    EXPECT_EQ(f.manager.RepaintsAll(), 1) << "the host's tree was laid out again";

    // A snapshot and the hover and hit pointers to the box are set so that Clear can be seen to
    // drop all of them and put the handle back to -1.
    c.PushUndo(DAction::kNewLabel);
    c.hoverElement = box;
    c.hit.element = box;
    c.Clear();
    EXPECT_FALSE(c.visible);
    EXPECT_FALSE(c.enabled);
    EXPECT_TRUE(c.elements.empty());
    EXPECT_TRUE(c.selection.empty());
    EXPECT_EQ(c.UndoList().Count(), 0u);
    EXPECT_EQ(c.hoverElement, nullptr);
    EXPECT_EQ(c.hit.element, nullptr);
    EXPECT_EQ(c.hit.handle, -1);

    // Without a tool listener the tool stays.
    c.toolListener = nullptr;
    // With toolListener null, ResetToSelectTool leaves the tool where it is, so 5 stays 5.
    c.SetTool(5);
    c.ResetToSelectTool();
    EXPECT_EQ(c.tool, 5);
}

TEST(UIBaseCanvas, SelectionOrdersFollowTheOrderOfSelecting)
{
    CanvasFixture f;
    DElement* a = f.Box(0, 0, 10, 10);
    DElement* b = f.Box(20, 0, 30, 10);
    DElement* c = f.Box(40, 0, 50, 10);

    // SelectAll selects in creation order a, b, c; SelectElement(nullptr) empties the selection
    // and zeroes every selectionMark.
    f.canvas->SelectAll();
    EXPECT_EQ(f.Selected(), (std::vector<DElement*>{a, b, c}));
    f.canvas->SelectElement(nullptr);
    EXPECT_TRUE(f.canvas->selection.empty());
    for (DElement* e : {a, b, c}) EXPECT_EQ(e->selectionMark, 0);

    // A, then B with Ctrl: A stays first. Ctrl on A again takes it out.
    f.canvas->SelectElement(a);
    // ToggleSelected adds b with a larger mark than a's, so a stays first; toggling a again takes
    // it out and zeroes its mark.
    f.canvas->ToggleSelected(b);
    EXPECT_EQ(f.Selected(), (std::vector<DElement*>{a, b}));
    EXPECT_LT(a->selectionMark, b->selectionMark);
    f.canvas->ToggleSelected(a);
    EXPECT_EQ(f.Selected(), (std::vector<DElement*>{b}));
    EXPECT_EQ(a->selectionMark, 0);

    // Selecting one alone drops the others; orders only grow.
    const int32_t before = f.canvas->selectionCounter;
    // selectionCounter only grows: c gets before + 1 and b's mark drops to 0. The selection
    // listener hears nothing until NotifySelectionChanged is called.
    f.canvas->SelectElement(c);
    EXPECT_EQ(f.Selected(), (std::vector<DElement*>{c}));
    EXPECT_EQ(b->selectionMark, 0);
    EXPECT_EQ(c->selectionMark, before + 1);
    EXPECT_TRUE(f.listener.Take().empty()) << "the caller tells the selection listener";
    f.canvas->NotifySelectionChanged();
    EXPECT_EQ(f.listener.Take(), (std::vector<std::string>{"selection:1"}));
}

// Runs a script of "push", "undo", "redo" and "save", each with an optional "*count", on a new
// label holding one box; every push first moves the box to x = the number of pushes so far.
struct UndoRun {
    // Sets up a 10000x6000 label with one box and shows it, which gives the opening snapshot. For
    // "push*599" the star is at 4, the count is 599 and the op is "push"; without a star find
    // gives npos, so the count is 1 and substr(0, npos) keeps the whole word. A non-numeric count
    // makes std::stoi throw.
    explicit UndoRun(const std::string& script)
    {
        f.Start(10000, 6000);
        f.Box(0, 0, 100, 100);
        f.Show();
        std::istringstream words(script);
        for (std::string word; words >> word;) {
            const size_t star = word.find('*');
            const int times = star == std::string::npos ? 1 : std::stoi(word.substr(star + 1));
            const std::string op = word.substr(0, star);
            for (int i = 0; i < times; ++i) Do(op);
        }
    }
    void Do(const std::string& op)
    {
        morvak::UIBaseCanvas& c = *f.canvas;
        if (op == "push") {
            // The n-th push sets x to n, so BoxX tells whose snapshot is current.
            c.elements.begin()->second->x = ++pushes;
            c.PushUndo(DAction::kMoved);
        } else if (op == "undo") {
            c.Undo();
        } else if (op == "redo") {
            c.Redo();
        } else if (op == "save") {
            c.MarkSaved();
        } else {
            // An unknown word fails the test but the script goes on.
            ADD_FAILURE() << op;
        }
    }
    // The box is the only element, so it is the first in elements.
    int32_t BoxX() const { return f.canvas->elements.begin()->second->x; }

    CanvasFixture f;
    int32_t pushes = 0;  // the new label's own push is number 0
};

TEST(UIBaseCanvas, UndoListKeepsCursorLimitAndSavedState)
{
    // Traces: "push push undo push redo" keeps snapshots 0, 1 and 3, with 2 dropped by the new
    // push, and the redo finds nothing. In "push*599" the 600 snapshots are cut to 501, snapshots
    // 0 to 98 are dropped, so 500 undos land on push 99 and a 501st neither moves nor notifies. In
    // "push*600 save push*501" the cursor is again 500 after the pushes but holds push 1101, so
    // the label counts as modified.
    const struct {
        const char* script;
        size_t count;
        int32_t cursor;
        int32_t boxX;  // which push is shown
        bool modified;
        bool canRedo;
        size_t notices;  // data-source listener calls during the script
    } cases[] = {
        {"undo", 1, 0, 0, false, false, 0},                         // one snapshot: nothing to undo
        {"push push undo push redo", 3, 2, 3, true, false, 4},      // the undone snapshot is gone
        {"push*599", 501, 500, 599, true, false, 599},              // 600 pushes keep 501
        {"push*599 undo*500", 501, 0, 99, true, true, 1099},        // back to the 100th push
        {"push*599 undo*501", 501, 0, 99, true, true, 1099},        // and no further
        {"push save undo push", 2, 1, 2, true, false, 3},           // a new branch is not the saved one
        {"push*600 save push*501", 501, 500, 1101, true, false, 1101},  // same position, other snapshot
        {"push save undo redo", 2, 1, 1, false, false, 3},          // back where it was saved
        {"push save undo", 2, 0, 0, true, true, 2},
    };
    // Each script runs on a fresh fixture. Per the table, each push notifies once and so does each
    // undo or redo that moves the cursor; saves send nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        UndoRun run(c.script);
        EXPECT_EQ(run.f.canvas->UndoList().Count(), c.count);
        EXPECT_EQ(run.f.canvas->UndoCursor(), c.cursor);
        EXPECT_EQ(run.BoxX(), c.boxX);
        EXPECT_EQ(run.f.canvas->IsModified(), c.modified);
        EXPECT_EQ(run.f.canvas->UndoList().CanRedo(), c.canRedo);
        EXPECT_EQ(run.f.listener.calls.size(), c.notices);
    }
}

// Each case changes one thing, snapshots it, zooms to index 12 and undoes back to the opening
// snapshot. Only when width, height or dpi differ from the restored paper is the view refit: one
// zoom notice and index 10 at fittedZoom. After a move index 12 stays, and the test expects its
// zoom to be 3 times the fitted one.
TEST(UIBaseCanvas, UndoRefitsOnlyWhenTheLabelSizeOrResolutionChanged)
{
    const struct {
        const char* change;
        bool refits;
    } cases[] = {{"width", true}, {"height", true}, {"dpi", true}, {"move", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        CanvasFixture f;
        f.Start(10000, 6000);
        f.Box(100, 100, 200, 200);
        f.Show();
        const float fitted = f.canvas->fittedZoom;
        const std::string change = c.change;
        morvak::DPaper& paper = f.canvas->paper;
        if (change == "width") paper.width = 5000;
        if (change == "height") paper.height = 20000;
        if (change == "dpi") paper.dpi = 300;
        if (change == "move") f.canvas->elements.begin()->second->MoveBy(50, 0);
        f.canvas->PushUndo(DAction::kPropertiesChanged);
        f.canvas->SetZoomIndex(12);
        f.listener.Take();

        f.canvas->Undo();
        const auto calls = f.listener.Take();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "zoom"), c.refits ? 1 : 0);
        EXPECT_EQ(calls.back(), "data:0");
        EXPECT_EQ(f.canvas->zoomIndex, c.refits ? 10 : 12);
        EXPECT_FLOAT_EQ(f.canvas->zoom, c.refits ? fitted : fitted * 3);
    }
}

TEST(UIBaseCanvas, RestoredObjectsKeepIdsAndSelectionAndNoPointerSurvives)
{
    CanvasFixture f;
    f.Start(10000, 6000);
    DElement* a = f.Box(0, 0, 10, 10);
    DElement* b = f.Box(20, 0, 30, 10);
    f.Show();
    const int32_t idA = a->id;
    const int32_t idB = b->id;
    // The first snapshot stores the selection b, a; the second has nothing selected and a moved by
    // (5, 5).
    f.Select({b, a});
    f.canvas->PushUndo(DAction::kPropertiesChanged);
    f.canvas->SelectElement(nullptr);
    a->MoveBy(5, 5);
    f.canvas->PushUndo(DAction::kMoved);

    // Ctrl+Z in the middle of a resize drag.
    f.canvas->dragMode = morvak::UIBaseCanvas::kDragResize;
    f.canvas->hoverElement = a;
    f.canvas->hit.element = a;
    f.canvas->hit.handle = 4;
    f.canvas->Undo();
    EXPECT_EQ(f.canvas->hoverElement, nullptr);
    EXPECT_EQ(f.canvas->hit.element, nullptr);
    EXPECT_EQ(f.canvas->hit.handle, -1);

    // The restored selection keeps the order b, a by id, and its pointers are the new objects held
    // in elements: selected[1] is elements.at(idA), back at x 0.
    const std::vector<DElement*> selected = f.Selected();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0]->id, idB);
    EXPECT_EQ(selected[1]->id, idA);
    EXPECT_EQ(f.canvas->elements.at(idA)->x, 0);
    EXPECT_EQ(f.canvas->elements.at(idA).get(), selected[1]);

    f.canvas->hoverElement = selected[0];
    // Redo goes to the snapshot with no selection and clears hover even though it points to a
    // restored element; a is at x 5 again.
    f.canvas->Redo();
    EXPECT_EQ(f.canvas->hoverElement, nullptr);
    EXPECT_TRUE(f.canvas->selection.empty());
    EXPECT_EQ(f.canvas->elements.at(idA)->x, 5);
}

TEST(UIBaseCanvas, CutDeletesOnlyWhatTheClipboardTook)
{
    // copyAnswer sets what the fake's copy returns. Cut calls copy once either way, but only a
    // successful copy deletes the box, adds one snapshot and sends the notices.
    for (bool copied : {false, true}) {
        SCOPED_TRACE(copied);
        CanvasFixture f;
        f.Start(10000, 6000);
        DElement* box = f.Box(0, 0, 10, 10);
        f.Box(20, 0, 30, 10);
        f.Show();
        f.canvas->SelectElement(box);
        f.canvas->copyAnswer = copied;
        EXPECT_EQ(f.canvas->Cut(), copied);
        EXPECT_EQ(f.canvas->calls, std::vector<std::string>{"copy"});
        EXPECT_EQ(f.canvas->elements.size(), copied ? 1u : 2u);
        EXPECT_EQ(f.canvas->UndoList().Count(), copied ? 2u : 1u);
        EXPECT_EQ(f.listener.Take(), copied ? (std::vector<std::string>{"data:6", "selection:0"})
                                            : std::vector<std::string>{});
    }
    CanvasFixture f;
    f.NewLabel(10000, 6000);
    EXPECT_FALSE(f.canvas->Cut()) << "nothing selected: copied but nothing deleted";
}

// Reads a fixture under QDK_FIXTURES_DIR; a file that does not open is recorded as a test failure.
std::vector<uint8_t> FixtureBytes(const char* name)
{
    QFile file(QStringLiteral(QDK_FIXTURES_DIR "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QByteArray data = file.readAll();
    return std::vector<uint8_t>(data.begin(), data.end());
}

// Label bytes holding one object of every kind, both text kinds included.
std::vector<uint8_t> EveryKindBytes()
{
    // Fills a labeltest surface with one object of every kind and writes it with the same writer
    // as LabelBytes.
    labeltest::Surface surface;
    labeltest::FillEveryKind(surface);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(morvak::WriteLabelBytes(surface.paper, surface.elements, bytes));
    return bytes;
}

TEST(UIBaseCanvas, LabelFileFillsTheSurfaceAndUndoesBackToItself)
{
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t kinds;
    } cases[] = {
        {"label-v7.vrl (made by python)", FixtureBytes("label-v7.vrl"), 14},  // every record type
        {"every kind", EveryKindBytes(), 15},
    };
    for (const auto& label : cases) {
        SCOPED_TRACE(label.name);
        CanvasFixture f;
        morvak::UIBaseCanvas& c = *f.canvas;
        // Opens the label as a sequence of steps: Clear, read into paper, elements and pictures,
        // ResetView, the kOpened snapshot, then MarkSaved, so the opened state counts as
        // unmodified.
        c.Clear();
        const morvak::LabelReadResult read =
            morvak::ReadLabelBytes(label.bytes, c.paper, c.elements, c.pictures, true);
        ASSERT_TRUE(read.Ok()) << read.detail;
        c.ResetView();
        c.PushUndo(DAction::kOpened);
        c.MarkSaved();

        std::set<morvak::ElementType> kinds;
        // Counts distinct element types: the fixture is expected to give 14 and the every-kind
        // surface 15.
        for (const auto& [id, element] : c.elements) kinds.insert(element->type);
        EXPECT_EQ(kinds.size(), label.kinds);
        EXPECT_TRUE(c.visible);
        EXPECT_EQ(c.zoomIndex, 10);
        EXPECT_GT(c.fittedZoom, 0.0f);
        EXPECT_EQ(c.zoom, c.fittedZoom);
        // For instance dpi 300, width 10000 and zoom 0.5 give 300 × 10000 / 2540 × 0.5 = 590.55,
        // rounded to 591.
        EXPECT_EQ(c.paperRect.Width(), RoundToInt(c.paper.dpi * c.paper.width / 2540.0f * c.zoom));
        EXPECT_EQ(c.UndoList().At(0).kind, DAction::kOpened);
        const std::vector<uint8_t> opened = LabelBytes(c);

        // Moving every element by (250, -40) and snapshotting must change the bytes and mark the
        // label modified.
        c.SelectAll();
        for (auto& [mark, element] : c.selection) element->MoveBy(250, -40);
        c.PushUndo(DAction::kMoved);
        EXPECT_TRUE(c.IsModified());
        EXPECT_NE(LabelBytes(c), opened);

        // Undo to the kOpened snapshot must give back the opened bytes exactly and count as saved
        // again.
        c.Undo();
        EXPECT_FALSE(c.IsModified());
        EXPECT_EQ(LabelBytes(c), opened);
        c.Redo();
        EXPECT_EQ(c.selection.size(), c.elements.size()) << "the move's snapshot kept the selection";
    }
}

}  // namespace
}  // namespace uitest
