/*
 * Gives tests a design surface on which every designer operation is recorded by name in calls and
 * answered from copyAnswer, insertAnswer or editAnswer, or with a fixed false. A granted insert
 * builds one element and hands it to the base class through AddElement. CanvasListenerLog puts
 * itself in all seven listener slots of a canvas and turns each notification into a string, which
 * Take hands over and clears. CanvasFixture owns the manager, the canvas and the log. The call
 * order is Start, then any Box calls, then Show; Show empties the log and the manager's requests,
 * so a test sees only what its own steps cause.
 */
#pragma once
// A design surface for tests: the designer operations are stand-ins whose answers the test sets.
// Inserts build a plain object of their kind through AddElement; edits only answer; clipboard calls
// and cursor codes are recorded. CanvasFixture puts one, as the root, on a recording manager and
// listens to it.

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DBox.h"
#include "model/design/DGrid.h"
#include "model/design/DImage.h"
#include "model/design/DLabelMultiline.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DTable.h"
#include "model/design/DWordArt.h"
#include "tests/ui/UITestSupport.h"
#include "ui/UIBaseCanvas.h"

namespace uitest {

using morvak::DElement;

class FakeCanvas : public morvak::UIBaseCanvas {
public:
    using UIBaseCanvas::UIBaseCanvas;

    // The test can make copying fail by setting copyAnswer to false before the call.
    bool CopyToClipboard() override { return Answer("copy", copyAnswer); }
    // Records the request but never answers true and adds nothing, so no paste can succeed on this
    // surface.
    bool PasteFromClipboard() override
    {
        calls.push_back("paste");
        return false;
    }
    bool CanPaste() override { return Answer("canpaste", false); }
    bool EditRfid() override
    {
        calls.push_back("rfid");
        return false;
    }

    // The requested point is ignored: the table is always built at {100, 100} with the same
    // CreateAt arguments, so its size and place don't depend on the test.
    bool InsertTable(Point) override
    {
        return Insert("table", [&] { return morvak::DTable::CreateAt(paper, {100, 100}, 2, 2, 1000, 500, 20, 0, -1, 0); });
    }
    bool InsertText(bool multiline, Point p) override
    {
        // The flag picks what is logged: "insert:multiline" or "insert:text". The builder captures
        // by reference, which holds because Insert calls it before returning.
        if (multiline) return Insert("multiline", [&] { return At(std::make_unique<morvak::DLabelMultiline>(paper), p); });
        return Insert("text", [&] { return At(std::make_unique<morvak::DLabelSingleline>(paper), p); });
    }
    bool InsertImage(Point p) override
    {
        return Insert("image", [&] { return morvak::DImage::CreateAt(paper, p); });
    }
    bool InsertBarcode(Point p) override
    {
        return Insert("barcode", [&] { return At(std::make_unique<morvak::DBarcode>(paper), p); });
    }
    bool InsertBarcode2D(Point p) override
    {
        return Insert("code2d", [&] { return At(std::make_unique<morvak::DBarcode2D>(paper), p); });
    }
    bool InsertWordArt(Point p) override
    {
        return Insert("wordart", [&] { return At(std::make_unique<morvak::DWordArt>(paper), p); });
    }
    // As with tables, the point is ignored and the grid always goes to {100, 100}.
    bool InsertGrid(Point) override
    {
        return Insert("grid", [&] { return At(std::make_unique<morvak::DGrid>(paper), Point{100, 100}); });
    }

    // Every edit override logs "edit:<kind>", returns the shared editAnswer and leaves the passed
    // element untouched.
    bool EditPaper() override { return Answer("edit:paper", editAnswer); }
    bool EditLine(morvak::DLine&) override { return Answer("edit:line", editAnswer); }
    bool EditBox(morvak::DBox&) override { return Answer("edit:box", editAnswer); }
    bool EditEllipse(morvak::DEllipse&) override { return Answer("edit:ellipse", editAnswer); }
    bool EditDiamond(morvak::DDiamond&) override { return Answer("edit:diamond", editAnswer); }
    bool EditTriangle(morvak::DTriangle&) override { return Answer("edit:triangle", editAnswer); }
    bool EditTable(morvak::DTable&) override { return Answer("edit:table", editAnswer); }
    bool EditMultilineText(morvak::DLabelMultiline&) override { return Answer("edit:multiline", editAnswer); }
    bool EditSinglelineText(morvak::DLabelSingleline&) override { return Answer("edit:text", editAnswer); }
    bool EditImage(morvak::DImage&) override { return Answer("edit:image", editAnswer); }
    bool EditBarcode(morvak::DBarcode&) override { return Answer("edit:barcode", editAnswer); }
    bool EditBarcode2D(morvak::DBarcode2D&) override { return Answer("edit:code2d", editAnswer); }
    bool EditPath(morvak::DPath&) override { return Answer("edit:path", editAnswer); }
    bool EditWordArt(morvak::DWordArt&) override { return Answer("edit:wordart", editAnswer); }
    bool EditGrid(morvak::DGrid&) override { return Answer("edit:grid", editAnswer); }

    // Codes are kept in call order, repeats included.
    void SetHandleCursor(int32_t code) override { cursors.push_back(code); }

    bool copyAnswer = true;
    bool insertAnswer = true;
    bool editAnswer = true;
    std::vector<std::string> calls;  // "copy", "insert:text", "edit:box" …
    std::vector<int32_t> cursors;

private:
    // Logs the call, then returns the preset answer unchanged.
    bool Answer(const std::string& call, bool answer)
    {
        calls.push_back(call);
        return answer;
    }
    // The name is logged before insertAnswer is checked, so a refused insert still shows as
    // "insert:<kind>", but build runs only when the insert is granted, and nothing is constructed
    // otherwise.
    template <class Build>
    bool Insert(const std::string& kind, Build build)
    {
        calls.push_back("insert:" + kind);
        if (!insertAnswer) return false;
        AddElement(build());
        return true;
    }
    // Only sets x and y from the point and hands the same element back, so it works for any
    // element type with public x and y.
    template <class Element>
    static std::unique_ptr<Element> At(std::unique_ptr<Element> element, Point p)
    {
        element->x = p.x;
        element->y = p.y;
        return element;
    }
};

// Every listener of the surface, as "tool:0", "selection:2", "zoom", "properties", "painter",
// "status:shown" or "status:hidden", and "data:<kind of the snapshot shown>".
class CanvasListenerLog : public morvak::OnCheckIndexChangedListener,
                          public morvak::OnSelectItemsChangedListener,
                          public morvak::OnZoomChangedListener,
                          public morvak::OnPropetiesChangedListener,
                          public morvak::OnDataSourceChangedListener,
                          public morvak::OnFormatPainterListener,
                          public morvak::OnStatusChangedListener {
public:
    // Overwrites whatever listener each of the seven slots held; the canvas keeps plain pointers
    // to this log.
    void Listen(morvak::UIBaseCanvas& canvas)
    {
        canvas.toolListener = this;
        canvas.selectionListener = this;
        canvas.zoomListener = this;
        canvas.propertiesListener = this;
        canvas.dataSourceListener = this;
        canvas.painterListener = this;
        canvas.statusListener = this;
    }
    void OnCheckIndexChanged(UIControl*, int index) override { calls.push_back("tool:" + std::to_string(index)); }
    void OnSelectItemsChanged(morvak::UIBaseCanvas*, int count) override
    {
        calls.push_back("selection:" + std::to_string(count));
    }
    // Only "zoom" is logged; the value is kept in lastZoom for tests that check it.
    void OnZoomChanged(morvak::UIBaseCanvas*, float zoom) override
    {
        calls.push_back("zoom");
        lastZoom = zoom;
    }
    void OnPropetiesChanged(morvak::UIBaseCanvas*) override { calls.push_back("properties"); }
    // Reads the undo entry under the cursor at notification time and logs its kind as a number; a
    // negative cursor, meaning no entry, logs "data:-".
    void OnDataSourceChanged(morvak::UIBaseCanvas* canvas) override
    {
        const auto& undo = canvas->UndoList();
        const int32_t cursor = undo.Cursor();
        calls.push_back("data:" + (cursor < 0 ? std::string("-") : std::to_string(undo.At(cursor).kind)));
    }
    void OnFormatPainterApplied(morvak::UIBaseCanvas*) override { calls.push_back("painter"); }
    void OnStatusChanged(morvak::UIBaseCanvas* canvas) override
    {
        // The visible flag is read when the notice arrives, so the log shows the state the canvas
        // had at that moment.
        calls.push_back(canvas->visible ? "status:shown" : "status:hidden");
    }

    // The calls so far, and forgets them.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    float lastZoom = 0;
};

// A 900 × 600 fake surface as the root of a recording manager, listened to.
struct CanvasFixture {
    // The canvas gets the manager's address, so manager is declared before canvas. Listen comes
    // last, so the resize happens before the log is attached.
    CanvasFixture()
    {
        canvas = std::make_unique<FakeCanvas>(&manager);
        manager.rootControl = canvas.get();
        canvas->SetSize(900, 600);
        listener.Listen(*canvas);
    }

    // The owner's sequence for a new label of this size (0.01 mm) and resolution: Clear, paper
    // settings, objects (Box), Show.
    void Start(int32_t width, int32_t height, int32_t dpi = 203)
    {
        // Clear comes first, so paper values set afterwards are not reset by it; no undo entry is
        // pushed here.
        canvas->Clear();
        canvas->paper.width = width;
        canvas->paper.height = height;
        canvas->paper.dpi = dpi;
    }
    // The kNewLabel entry is pushed before MarkSaved, so that entry counts as the saved state.
    // Clearing the log and the requests last keeps setup noise out of the test's checks.
    void Show()
    {
        canvas->ResetView();
        canvas->PushUndo(morvak::DAction::kNewLabel);
        canvas->MarkSaved();
        listener.Take();
        manager.requests.clear();
    }
    void NewLabel(int32_t width, int32_t height, int32_t dpi = 203)
    {
        Start(width, height, dpi);
        Show();
    }

    // A box from (left, top) to (right, bottom), entered without a snapshot.
    morvak::DBox* Box(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        // Goes straight into elements keyed by id and bypasses AddElement; the map owns the box
        // and the returned pointer only refers to it.
        auto box = morvak::DBox::CreateAt(canvas->paper, {left, top}, {right, bottom});
        morvak::DBox* added = box.get();
        canvas->elements.emplace(added->id, std::move(box));
        return added;
    }

    // Selects the objects in this order.
    void Select(std::initializer_list<DElement*> objects)
    {
        // Empties the selection first. Since objects are toggled, one listed twice ends up
        // unselected.
        canvas->SelectElement(nullptr);
        for (DElement* object : objects) canvas->ToggleSelected(object);
    }

    // The objects from the lowest id up.
    std::vector<DElement*> Stack() const
    {
        std::vector<DElement*> out;
        for (const auto& [id, object] : canvas->elements) out.push_back(object.get());
        return out;
    }

    std::vector<DElement*> Selected() const
    {
        std::vector<DElement*> out;
        // Order follows the selection container's keys, not the object ids.
        for (const auto& [mark, object] : canvas->selection) out.push_back(object);
        return out;
    }

    RecordingManager manager;
    std::unique_ptr<FakeCanvas> canvas;  // destroyed before the manager
    CanvasListenerLog listener;
};

}  // namespace uitest
