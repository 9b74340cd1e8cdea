// Adding, deleting, duplicating, arranging, restacking and editing objects on the design surface.

#include <gtest/gtest.h>

#include <functional>

#include "model/design/DLine.h"
#include "model/design/DPath.h"
#include "model/design/DVariable.h"
#include "tests/ui/FakeCanvas.h"

namespace uitest {
namespace {

using morvak::DAction;

// A new 100 × 60 mm label whose objects the test adds with Box().
struct ArrangeFixture : CanvasFixture {
    ArrangeFixture() { NewLabel(10000, 6000); }

    std::vector<int32_t> Lefts(std::initializer_list<DElement*> objects) const
    {
        std::vector<int32_t> out;
        // Rotated bounds are what the arrange commands work with, so the checks also hold for
        // turned objects.
        for (DElement* o : objects) out.push_back(o->GetRotatedBounds().left);
        return out;
    }
    std::vector<int32_t> Tops(std::initializer_list<DElement*> objects) const
    {
        std::vector<int32_t> out;
        for (DElement* o : objects) out.push_back(o->GetRotatedBounds().top);
        return out;
    }
    // Snapshots taken since the label was shown.
    size_t Snapshots() const { return canvas->UndoList().Count() - 1; }
};

TEST(CanvasArrange, EachCommandRecordsItsKindAndTellsItsListener)
{
    using Setup = std::function<void(ArrangeFixture&, DElement*, DElement*, DElement*)>;
    const struct {
        const char* command;
        Setup run;
        std::vector<std::string> calls;
    } cases[] = {
        {"insert", [](ArrangeFixture& f, DElement*, DElement*, DElement*) { f.canvas->InsertText(false, {5, 5}); },
         {"data:2"}},
        {"delete", [](ArrangeFixture& f, DElement*, DElement*, DElement*) { f.canvas->DeleteSelected(); },
         {"data:6", "selection:0"}},
        {"duplicate", [](ArrangeFixture& f, DElement*, DElement*, DElement*) { f.canvas->DuplicateElements(10, 0); },
         {"data:2"}},
        {"align", [](ArrangeFixture& f, DElement*, DElement*, DElement*) { f.canvas->AlignSelection(0); },
         {"data:4", "properties"}},
        {"distribute", [](ArrangeFixture& f, DElement*, DElement*, DElement*) { f.canvas->DistributeHorizontally(); },
         {"data:3", "properties"}},
        {"centre", [](ArrangeFixture& f, DElement*, DElement*, DElement*) { f.canvas->CentreVerticallyOnPaper(); },
         {"data:3", "properties"}},
        {"front",
         [](ArrangeFixture& f, DElement* a, DElement*, DElement*) {
             // a is lowest in the stack, so bringing it to the front really changes the stack.
             f.Select({a});
             f.canvas->BringToFront();
         },
         {"data:3", "selection:1"}},
        {"back",
         [](ArrangeFixture& f, DElement*, DElement* b, DElement* d) {
             // d is on top, so sending d and b to the back changes the stack.
             f.Select({d, b});
             f.canvas->SendToBack();
         },
         {"data:3", "selection:2"}},
        {"edit", [](ArrangeFixture& f, DElement* a, DElement*, DElement*) { f.canvas->EditElement(a); },
         {"data:3", "properties"}},
        {"undo", [](ArrangeFixture& f, DElement*, DElement*, DElement*) { f.canvas->Undo(); }, {"data:0"}},
    };
    // A fresh fixture per case, so no command sees another's changes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ArrangeFixture f;
        DElement* a = f.Box(0, 0, 100, 50);
        DElement* b = f.Box(300, 100, 330, 150);
        DElement* d = f.Box(150, 400, 170, 460);
        f.canvas->PushUndo(DAction::kAdded);  // the undo row goes back to the empty label
        // Drops the setup's notifications, leaving only the command's own calls to compare.
        f.listener.Take();
        f.Select({b, d, a});  // stacked a, b, d; not at the bottom in this order
        c.run(f, a, b, d);
        // In these cases the number after "selection:" matches how many objects stay selected:
        // none after delete, one after front, two after back.
        EXPECT_EQ(f.listener.Take(), c.calls);
    }
}

TEST(CanvasArrange, DistributeInSelectionOrderWithEqualGaps)
{
    const struct {
        const char* name;
        bool horizontal;
        // (position, length) of three boxes, in the order they are selected
        std::array<std::pair<int32_t, int32_t>, 3> boxes;
        // Expected lefts (tops) afterwards, in selection order.
        std::array<int32_t, 3> positions;
    } cases[] = {
        {"free 40, gap 20", true, {{{70, 30}, {0, 10}, {40, 20}}}, {0, 50, 80}},
        {"overlapping: edge to edge", true, {{{0, 30}, {5, 10}, {12, 20}}}, {0, 30, 40}},
        {"odd gap rounds half away", true, {{{0, 10}, {20, 10}, {41, 10}}}, {0, 21, 42}},
        {"vertical, by tops", false, {{{70, 30}, {0, 10}, {40, 20}}}, {0, 50, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArrangeFixture f;
        std::vector<DElement*> boxes;
        for (auto [at, length] : c.boxes) {
            // The other axis puts each box's left (top) at its slot in the other direction, so a
            // command that read the wrong axis would leave it.
            const int32_t across = 50;
            boxes.push_back(c.horizontal ? f.Box(at, across, at + length, across + 10)
                                         : f.Box(across, at, across + 10, at + length));
        }
        f.Select({boxes[0], boxes[1], boxes[2]});
        if (c.horizontal)
            f.canvas->DistributeHorizontally();
        else
            f.canvas->DistributeVertically();
        const auto got = c.horizontal ? f.Lefts({boxes[0], boxes[1], boxes[2]})
                                      : f.Tops({boxes[0], boxes[1], boxes[2]});
        EXPECT_EQ(got, std::vector<int32_t>(c.positions.begin(), c.positions.end()));
        // One distribute, one snapshot.
        EXPECT_EQ(f.Snapshots(), 1u);
        for (DElement* box : boxes)  // the other axis stays
            EXPECT_EQ(c.horizontal ? box->GetRotatedBounds().top : box->GetRotatedBounds().left, 50);
    }

    // Two objects, or three already in place: nothing, no snapshot.
    ArrangeFixture f;
    DElement* a = f.Box(0, 0, 10, 10);
    DElement* b = f.Box(20, 0, 30, 10);
    DElement* c = f.Box(40, 0, 50, 10);
    f.Select({a, b});
    f.canvas->DistributeHorizontally();
    f.Select({a, b, c});
    // Gaps are already 10 and 10, so nothing moves.
    f.canvas->DistributeHorizontally();
    EXPECT_EQ(f.Lefts({a, b, c}), (std::vector<int32_t>{0, 20, 40}));
    EXPECT_EQ(f.Snapshots(), 0u);
}

TEST(CanvasArrange, AlignToTheFirstSelectedByRotatedBounds)
{
    const struct {
        int32_t mode;
        Point topLeft;  // of the second box afterwards
    } cases[] = {
        {0, {0, 300}}, {1, {0, 325}}, {2, {0, 350}}, {3, {500, 0}}, {4, {550, 0}}, {5, {600, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ArrangeFixture f;
        DElement* reference = f.Box(500, 300, 700, 400);
        DElement* other = f.Box(0, 0, 100, 50);
        f.Select({reference, other});
        f.canvas->AlignSelection(c.mode);
        const Rect r = other->GetRotatedBounds();
        EXPECT_EQ((Point{r.left, r.top}), c.topLeft);
        // The first selected object is the reference and never moves.
        EXPECT_EQ(reference->GetRotatedBounds(), (Rect{500, 300, 700, 400}));
        // The snapshot at the undo cursor records a move.
        EXPECT_EQ(f.canvas->UndoList().At(f.canvas->UndoCursor()).kind, DAction::kMoved);
    }

    // A line turned by 90 degrees about its first end covers other ground than its points.
    ArrangeFixture f;
    DElement* reference = f.Box(500, 300, 700, 400);
    auto line = morvak::DLine::CreateAt(f.canvas->paper, {600, 1000}, {100, 1000});
    line->angle = 90;
    DElement* turned = line.get();
    f.canvas->elements.emplace(turned->id, std::move(line));
    const Rect before = turned->GetRotatedBounds();
    const int32_t boundsLeft = turned->GetBounds().left;
    // Makes sure the turned line's rotated left differs from its plain left, so the check below
    // tells the two apart.
    ASSERT_NE(before.left, boundsLeft);
    f.Select({reference, turned});
    f.canvas->AlignSelection(3);
    EXPECT_EQ(turned->GetRotatedBounds().left, 500);
    // The unrotated geometry moves by the same amount as the rotated bounds, 500 − before.left.
    EXPECT_EQ(turned->GetBounds().left, boundsLeft + 500 - before.left);

    // One object, an unknown mode, or nothing to move: no snapshot.
    f.Select({reference});
    f.canvas->AlignSelection(3);
    f.Select({reference, turned});
    f.canvas->AlignSelection(6);
    // The line was already aligned by mode 3 above, so this call moves nothing either.
    f.canvas->AlignSelection(3);
    // Only the first alignment of the line took a snapshot.
    EXPECT_EQ(f.Snapshots(), 1u);
}

TEST(CanvasArrange, CentreMovesTheSelectionAsOneBlock)
{
    ArrangeFixture f;
    f.canvas->paper.width = 1001;
    f.canvas->paper.height = 2000;
    DElement* a = f.Box(0, 0, 100, 50);
    DElement* b = f.Box(40, 100, 60, 300);
    f.Select({a});
    f.canvas->CentreHorizontallyOnPaper();
    // (1001 − 100) / 2 = 450.5 becomes 450.
    EXPECT_EQ(a->GetRotatedBounds().left, 450) << "450.5 truncated";
    f.canvas->CentreHorizontallyOnPaper();
    EXPECT_EQ(f.Snapshots(), 1u) << "already centred";

    f.Select({a, b});
    // The block is 300 tall on a 2000-high paper, so it moves by (2000 − 300) / 2 = 850. a's top
    // becomes 850 and b's 100 + 850; the lefts keep their values.
    f.canvas->CentreVerticallyOnPaper();  // the block 0..300 goes to 850..1150
    EXPECT_EQ(f.Tops({a, b}), (std::vector<int32_t>{850, 950}));
    EXPECT_EQ(f.Lefts({a, b}), (std::vector<int32_t>{450, 40}));
    EXPECT_EQ(f.Snapshots(), 2u);

    f.canvas->SelectElement(nullptr);
    f.canvas->CentreVerticallyOnPaper();
    // With nothing selected there is nothing to centre and no snapshot.
    EXPECT_EQ(f.Snapshots(), 2u);
}

TEST(CanvasArrange, FrontAndBackRenumberOnlyWhenTheStackChanges)
{
    ArrangeFixture f;
    DElement* a = f.Box(0, 0, 10, 10);
    DElement* b = f.Box(0, 0, 10, 10);
    DElement* c = f.Box(0, 0, 10, 10);
    DElement* d = f.Box(0, 0, 10, 10);
    const int32_t idD = d->id;
    // A base snapshot after the adds; taken() counts only what the restacking commands add.
    f.canvas->PushUndo(DAction::kAdded);
    const size_t base = f.Snapshots();
    auto taken = [&] { return f.Snapshots() - base; };

    // C then D: already on top in that order.
    f.Select({c, d});
    f.canvas->BringToFront();
    EXPECT_EQ(d->id, idD);
    // Nothing moved, so d keeps its id and no snapshot is taken.
    EXPECT_EQ(taken(), 0u);

    // D then C: the same stack, but every object is numbered again.
    f.Select({d, c});
    const int32_t counter = f.canvas->paper.elementCounter;
    f.canvas->BringToFront();
    EXPECT_EQ(f.Stack(), (std::vector<DElement*>{a, b, c, d}));
    // Ids are handed out again from elementCounter + 1 in stack order, bottom to top.
    EXPECT_EQ(a->id, counter + 1);
    EXPECT_EQ(d->id, counter + 4);
    EXPECT_EQ(taken(), 1u);
    EXPECT_EQ(f.Selected(), (std::vector<DElement*>{d, c})) << "the selection is kept";

    f.Select({a, b});
    f.canvas->BringToFront();
    // The moved pair keeps its own stacking, a below b, as c and a do when sent back below.
    EXPECT_EQ(f.Stack(), (std::vector<DElement*>{c, d, a, b}));

    // Send C, then A, to the back: C lowest.
    f.Select({c, a});
    f.canvas->SendToBack();
    EXPECT_EQ(f.Stack(), (std::vector<DElement*>{c, a, d, b}));
    // One snapshot each for the three commands that changed the stack.
    EXPECT_EQ(taken(), 3u);
    f.canvas->SendToBack();
    EXPECT_EQ(taken(), 3u) << "already at the bottom";

    // Everything or nothing selected: nothing.
    f.canvas->SelectAll();
    f.canvas->BringToFront();
    f.canvas->SendToBack();
    f.canvas->SelectElement(nullptr);
    f.canvas->BringToFront();
    // Neither all selected nor none selected takes a snapshot.
    EXPECT_EQ(taken(), 3u);

    // Undo gives the old ids back.
    f.canvas->Undo();
    f.canvas->Undo();
    f.canvas->Undo();
    // Undoing the three restacks brings back the elements keyed by their old ids, d's among them.
    EXPECT_TRUE(f.canvas->elements.count(idD));
}

TEST(CanvasArrange, DeleteForgetsTheObjectsItRemoves)
{
    ArrangeFixture f;
    EXPECT_EQ(f.canvas->DeleteSelected(), 0);
    // Deleting with nothing selected takes no snapshot and sends no notification.
    EXPECT_EQ(f.Snapshots(), 0u);
    EXPECT_TRUE(f.listener.Take().empty());

    DElement* a = f.Box(0, 0, 10, 10);
    DElement* b = f.Box(20, 0, 30, 10);
    DElement* c = f.Box(40, 0, 50, 10);
    f.Select({c, a});
    // Hover and hit point at objects about to be deleted; the checks below require both to be
    // cleared.
    f.canvas->hoverElement = a;
    f.canvas->hit.element = c;
    // The result is the number of removed objects.
    EXPECT_EQ(f.canvas->DeleteSelected(), 2);
    EXPECT_EQ(f.Stack(), std::vector<DElement*>{b});
    EXPECT_TRUE(f.canvas->selection.empty());
    EXPECT_EQ(f.canvas->hoverElement, nullptr);
    EXPECT_EQ(f.canvas->hit.element, nullptr);
    EXPECT_EQ(f.Snapshots(), 1u);
}

TEST(CanvasArrange, DuplicatesBecomeTheSelectionOnTop)
{
    ArrangeFixture f;
    auto serial = std::make_unique<morvak::DVariable>(f.canvas->paper);
    serial->x = 7;
    serial->y = 8;
    serial->text = QStringLiteral("000123");
    DElement* source = serial.get();
    f.canvas->elements.emplace(source->id, std::move(serial));
    DElement* box = f.Box(0, 0, 10, 10);

    f.Select({source});
    // The copy is offset from the source's (7, 8) by (100, 100).
    f.canvas->DuplicateElements(100, 100);
    ASSERT_EQ(f.canvas->elements.size(), 3u);
    DElement* copy = f.Stack().back();
    auto* copied = dynamic_cast<morvak::DVariable*>(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text, QStringLiteral("000123"));
    EXPECT_EQ((Point{copy->x, copy->y}), (Point{107, 108}));
    EXPECT_EQ(f.Selected(), std::vector<DElement*>{copy});
    // The source loses its selection mark, so only the copy is selected.
    EXPECT_EQ(source->selectionMark, 0);
    EXPECT_EQ(f.canvas->UndoList().At(f.canvas->UndoCursor()).kind, DAction::kAdded);

    // Two at once: copies stacked on top in the order their sources were selected.
    f.Select({box, source});
    f.canvas->DuplicateElements(-5, 0);
    const std::vector<DElement*> stack = f.Stack();
    ASSERT_EQ(stack.size(), 5u);
    EXPECT_EQ(f.Selected(), (std::vector<DElement*>{stack[3], stack[4]}));
    EXPECT_EQ(stack[3]->type, morvak::ElementType::Box);
    // The box started at x 0, so its copy sits at −5.
    EXPECT_EQ(stack[3]->x, -5);
    EXPECT_EQ(stack[4]->type, morvak::ElementType::SerialNumber);

    f.canvas->SelectElement(nullptr);
    f.canvas->DuplicateElements(1, 1);
    EXPECT_EQ(f.canvas->elements.size(), 5u);
    // One snapshot for each duplicate call that had a selection.
    EXPECT_EQ(f.Snapshots(), 2u);
}

TEST(CanvasArrange, InsertAndEditGoThroughTheDesignerOperations)
{
    ArrangeFixture f;
    // The true flag gives a multi-line text object at the given point.
    f.canvas->InsertText(true, {300, 400});
    ASSERT_EQ(f.canvas->elements.size(), 1u);
    DElement* text = f.Stack().back();
    EXPECT_EQ(text->type, morvak::ElementType::MultiLineText);
    EXPECT_EQ(f.Selected(), std::vector<DElement*>{text});
    // The inserted object refers to the canvas's own paper.
    EXPECT_EQ(text->paper, &f.canvas->paper);

    // AddElement gives a taken id a fresh one rather than dropping either object.
    auto clash = morvak::DBox::CreateAt(f.canvas->paper, {0, 0}, {10, 10});
    clash->id = text->id;
    DElement* added = f.canvas->AddElement(std::move(clash));
    EXPECT_NE(added->id, text->id);
    EXPECT_EQ(f.canvas->elements.size(), 2u);
    // A null object is refused and gives back null.
    EXPECT_EQ(f.canvas->AddElement(nullptr), nullptr);

    // Each object opens its own editor; a serial number has none.
    const struct {
        std::function<std::unique_ptr<DElement>(morvak::DPaper&)> make;
        const char* editor;
    } cases[] = {
        {[](morvak::DPaper& p) { return morvak::DBox::CreateAt(p, {0, 0}, {5, 5}); }, "edit:box"},
        {[](morvak::DPaper& p) { return morvak::DLine::CreateAt(p, {0, 0}, {5, 5}); }, "edit:line"},
        {[](morvak::DPaper& p) { return std::make_unique<morvak::DLabelSingleline>(p); }, "edit:text"},
        {[](morvak::DPaper& p) { return std::make_unique<morvak::DLabelMultiline>(p); }, "edit:multiline"},
        {[](morvak::DPaper& p) { return std::make_unique<morvak::DPath>(p); }, "edit:path"},
        {[](morvak::DPaper& p) { return std::make_unique<morvak::DGrid>(p); }, "edit:grid"},
        {[](morvak::DPaper& p) { return std::make_unique<morvak::DVariable>(p); }, nullptr},
    };
    for (const auto& c : cases) {
        for (bool accepted : {false, true}) {
            SCOPED_TRACE(std::string(c.editor ? c.editor : "serial") + (accepted ? " accepted" : " declined"));
            // Clears recorded editor calls and notifications, so only this edit's are compared.
            f.canvas->calls.clear();
            f.listener.Take();
            f.canvas->editAnswer = accepted;
            std::unique_ptr<DElement> object = c.make(f.canvas->paper);
            const size_t before = f.canvas->UndoList().Count();
            // EditElement reports a change only when an editor exists and it was accepted.
            EXPECT_EQ(f.canvas->EditElement(object.get()), accepted && c.editor);
            EXPECT_EQ(f.canvas->calls, c.editor ? std::vector<std::string>{c.editor} : std::vector<std::string>{});
            // Only an accepted edit adds a snapshot.
            EXPECT_EQ(f.canvas->UndoList().Count(), before + (accepted && c.editor ? 1 : 0));
        }
    }
}

}  // namespace
}  // namespace uitest
