// Structural editing of the design surface: adding, deleting, duplicating, aligning, distributing,
// centring, restacking and editing objects. Extents are rotated bounds; objects move by MoveBy.

#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DBox.h"
#include "model/design/DDiamond.h"
#include "model/design/DEllipse.h"
#include "model/design/DGrid.h"
#include "model/design/DImage.h"
#include "model/design/DLabelMultiline.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DLine.h"
#include "model/design/DPath.h"
#include "model/design/DTable.h"
#include "model/design/DTriangle.h"
#include "model/design/DWordArt.h"
#include "model/design/PicturePixels.h"
#include "model/file/PictureBudget.h"
#include "platform/Rounding.h"
#include "ui/UIBaseCanvas.h"

namespace morvak {
namespace {

// Computes the midpoint in 64 bits so that adding two large int32 values cannot overflow, then
// truncates toward zero. For example, Middle(-3, 0) is -1.
int32_t Middle(int32_t a, int32_t b)
{
    return static_cast<int32_t>((int64_t{a} + b) / 2);
}

// How far `bounds` moves to line up with `reference` in an alignment mode; (0, 0) for other modes.
Point AlignOffset(int32_t mode, const Rect& reference, const Rect& bounds)
{
    // Modes 0–2 line up tops, vertical centres and bottoms, and move only in y. Modes 3–5 do the
    // same for lefts, horizontal centres and rights, and move only in x. The difference is taken
    // in 64 bits and saturated to int32. For example, a reference top of 10 and a bounds top of 25
    // give (0, -15).
    switch (mode) {
    case 0: return {0, SaturateToInt32(int64_t{reference.top} - bounds.top)};
    case 1: return {0, SaturateToInt32(int64_t{Middle(reference.top, reference.bottom)} -
                                       Middle(bounds.top, bounds.bottom))};
    case 2: return {0, SaturateToInt32(int64_t{reference.bottom} - bounds.bottom)};
    case 3: return {SaturateToInt32(int64_t{reference.left} - bounds.left), 0};
    case 4: return {SaturateToInt32(int64_t{Middle(reference.left, reference.right)} -
                                    Middle(bounds.left, bounds.right)),
                    0};
    case 5: return {SaturateToInt32(int64_t{reference.right} - bounds.right), 0};
    default: return {0, 0};
    }
}

// An object's extent along one axis.
struct Span {
    // The object the span was measured from, which MoveAlong later shifts.
    DElement* element;
    // Left or top edge of the rotated bounds, widened to 64 bits so that span lengths and sums in
    // DistributeAlong cannot overflow.
    int64_t low;
    int64_t high;
};

Span SpanOf(DElement* element, bool horizontal)
{
    const Rect b = element->GetRotatedBounds();
    return horizontal ? Span{element, b.left, b.right} : Span{element, b.top, b.bottom};
}

void MoveAlong(DElement* element, bool horizontal, int64_t delta)
{
    // The 64-bit shift is saturated to int32 before MoveBy, and the object moves along a single
    // axis only.
    const int32_t d = SaturateToInt32(delta);
    if (horizontal)
        element->MoveBy(d, 0);
    else
        element->MoveBy(0, d);
}

}  // namespace

// Shared tail of the arrange commands: repaint, record one undo entry of the given kind, and tell
// the properties listener if one is set. Callers invoke it only after something actually moved.
void UIBaseCanvas::Arranged(int32_t kind)
{
    Invalidate();
    PushUndo(kind);
    if (propertiesListener) propertiesListener->OnPropetiesChanged(this);
}

DElement* UIBaseCanvas::AddElement(std::unique_ptr<DElement> element)
{
    // A null element changes nothing and yields nullptr.
    if (!element) return nullptr;
    element->paper = &paper;
    // An id of zero or less, or one already in use, is replaced by a fresh id from the paper's
    // counter; any other id is kept.
    if (element->id <= 0 || elements.count(element->id)) element->id = ++paper.elementCounter;
    // Raises the counter to at least a kept id so that later fresh ids cannot collide with it. For
    // example, with the counter at 5 and id 9 kept, the counter becomes 9 and the next fresh id is
    // 10.
    paper.elementCounter = std::max(paper.elementCounter, element->id);
    DElement* added = element.get();
    elements.emplace(added->id, std::move(element));
    SelectElement(added);
    PushUndo(DAction::kAdded);
    return added;
}

int32_t UIBaseCanvas::DeleteSelected()
{
    // The selection is emptied before the scan, even when nothing ends up deleted. What gets
    // deleted is decided by each element's selectionMark, not by the selection container.
    selection.clear();
    std::vector<int32_t> doomed;
    for (const auto& [id, object] : elements)
        if (object->selectionMark >= 1) doomed.push_back(id);
    // With no marked element, it returns 0 without pushing undo or repainting.
    if (doomed.empty()) return 0;

    // Runs before the erase, while the doomed elements still exist.
    ForgetPointedElements();
    for (int32_t id : doomed) elements.erase(id);
    PushUndo(DAction::kDeleted);
    Invalidate();
    if (selectionListener) selectionListener->OnSelectItemsChanged(this, 0);
    return static_cast<int32_t>(doomed.size());
}

void UIBaseCanvas::DuplicateElements(int32_t dx, int32_t dy)
{
    if (selection.empty()) return;
    // Sums the picture pixels of every selected object and checks the total against the budget
    // before any copy is made, so either every copy is made or none is.
    int64_t copiedPixels = 0;
    for (const auto& [mark, source] : selection) copiedPixels = AddPixels(copiedPixels, PicturePixels(*source));
    if (!AdmitsPictures(copiedPixels)) return;
    for (auto& [mark, source] : selection) {
        // Each copy gets a fresh id, takes over its source's mark and is offset by (dx, dy). The
        // source's mark is cleared, so after RebuildSelection the copies are selected instead of
        // the originals.
        std::unique_ptr<DElement> copy = source->CloneWithId(++paper.elementCounter);
        copy->paper = &paper;
        copy->selectionMark = mark;
        copy->MoveBy(dx, dy);
        source->selectionMark = 0;
        const int32_t id = copy->id;
        elements.emplace(id, std::move(copy));
    }
    RebuildSelection();
    Invalidate();
    PushUndo(DAction::kAdded);
}

void UIBaseCanvas::AlignSelection(int32_t mode)
{
    // The first entry of the selection is the fixed reference; every other selected object is
    // moved to it.
    if (selection.size() < 2 || mode < 0 || mode > 5) return;
    const Rect reference = selection.begin()->second->GetRotatedBounds();
    bool moved = false;
    for (auto it = std::next(selection.begin()); it != selection.end(); ++it) {
        const Point d = AlignOffset(mode, reference, it->second->GetRotatedBounds());
        // Objects already in line are skipped, so no undo entry is pushed when nothing moves.
        if (d.x == 0 && d.y == 0) continue;
        it->second->MoveBy(d.x, d.y);
        moved = true;
    }
    if (moved) Arranged(DAction::kMoved);
}

bool UIBaseCanvas::DistributeAlong(bool horizontal)
{
    // Objects are packed in selection order, not in their current positional order.
    if (selection.size() < 3) return false;
    std::vector<Span> spans;
    for (auto& [mark, object] : selection) spans.push_back(SpanOf(object, horizontal));

    int64_t low = std::numeric_limits<int64_t>::max();
    int64_t high = std::numeric_limits<int64_t>::min();
    int64_t total = 0;
    for (const Span& s : spans) {
        low = std::min(low, s.low);
        high = std::max(high, s.high);
        total += s.high - s.low;
    }
    // Free space is the union extent minus the summed sizes. It is negative when objects overlap,
    // and the gap is then 0. For example, spans [0,10], [30,40] and [90,100] give a free space of
    // 70 and a gap of round(70/2) = 35, so the middle span moves from 30 to 45 and the last stays
    // at 90.
    const int64_t free = high - total - low;
    const int64_t gap = free > 0 ? RoundToIntD(static_cast<double>(free) / static_cast<double>(spans.size() - 1)) : 0;

    bool moved = false;
    // Each span is placed at the running slot, which advances by that span's length plus the gap.
    int64_t slot = low;
    for (const Span& s : spans) {
        if (slot != s.low) {
            MoveAlong(s.element, horizontal, slot - s.low);
            moved = true;
        }
        slot += (s.high - s.low) + gap;
    }
    return moved;
}

void UIBaseCanvas::DistributeHorizontally()
{
    if (DistributeAlong(true)) Arranged(DAction::kPropertiesChanged);
}

void UIBaseCanvas::DistributeVertically()
{
    if (DistributeAlong(false)) Arranged(DAction::kPropertiesChanged);
}

bool UIBaseCanvas::CentreAlong(bool horizontal)
{
    // The union extent of the selection is placed so that equal margins are left on the paper, and
    // every object shifts by the same amount. For example, on paper 200 wide, a union of [10,70]
    // gives a new low of (200+10-70)/2 = 70, so everything moves by 60.
    if (selection.empty()) return false;
    int64_t low = std::numeric_limits<int64_t>::max();
    int64_t high = std::numeric_limits<int64_t>::min();
    for (auto& [mark, object] : selection) {
        const Span s = SpanOf(object, horizontal);
        low = std::min(low, s.low);
        high = std::max(high, s.high);
    }
    const int64_t length = horizontal ? paper.width : paper.height;
    const int64_t newLow = (length + low - high) / 2;
    // Returns false when the selection is already centred, so callers push no undo entry.
    if (newLow == low) return false;
    for (auto& [mark, object] : selection) MoveAlong(object, horizontal, newLow - low);
    return true;
}

void UIBaseCanvas::CentreHorizontallyOnPaper()
{
    if (CentreAlong(true)) Arranged(DAction::kPropertiesChanged);
}

void UIBaseCanvas::CentreVerticallyOnPaper()
{
    if (CentreAlong(false)) Arranged(DAction::kPropertiesChanged);
}

// Moves ownership out in the container's iteration order, which the restacking code treats as
// bottom-to-top, and leaves the map empty.
std::vector<std::unique_ptr<DElement>> UIBaseCanvas::TakeAllElements()
{
    std::vector<std::unique_ptr<DElement>> all;
    all.reserve(elements.size());
    for (auto& [id, object] : elements) all.push_back(std::move(object));
    elements.clear();
    return all;
}

// Gives every object a fresh, increasing id in vector order, so that id order, and with it
// stacking order, follows the vector. For example, with the counter at 12, three objects get 13,
// 14 and 15.
void UIBaseCanvas::Renumber(std::vector<std::unique_ptr<DElement>> order)
{
    elements.clear();
    for (std::unique_ptr<DElement>& object : order) {
        object->id = ++paper.elementCounter;
        const int32_t id = object->id;
        elements.emplace(id, std::move(object));
    }
}

void UIBaseCanvas::BringToFront()
{
    // Does nothing when nothing is selected or when everything is selected.
    if (selection.empty() || selection.size() >= elements.size()) return;
    // Already on top, the latest selected topmost?
    if (std::equal(selection.rbegin(), selection.rend(), elements.rbegin(),
                   [](const auto& selected, const auto& stacked) { return selected.second == stacked.second.get(); }))
        return;

    std::vector<std::unique_ptr<DElement>> all = TakeAllElements();
    // Unselected objects keep their order at the bottom. Selected objects keep their existing
    // relative stacking and end up on top.
    std::stable_partition(all.begin(), all.end(), [](const auto& object) { return object->selectionMark <= 0; });
    Renumber(std::move(all));
    Invalidate();
    PushUndo(DAction::kPropertiesChanged);
    NotifySelectionChanged();
}

void UIBaseCanvas::SendToBack()
{
    if (selection.empty() || selection.size() >= elements.size()) return;
    // Already at the bottom, the earliest selected lowest?
    if (std::equal(selection.begin(), selection.end(), elements.begin(),
                   [](const auto& selected, const auto& stacked) { return selected.second == stacked.second.get(); }))
        return;

    // Selected objects go first, in selection order. The pointer check skips any entry whose id no
    // longer maps to that same object. The rest follow in their existing order.
    std::vector<std::unique_ptr<DElement>> order;
    order.reserve(elements.size());
    for (auto& [mark, object] : selection) {
        auto found = elements.find(object->id);
        if (found == elements.end() || found->second.get() != object) continue;
        order.push_back(std::move(found->second));
        elements.erase(found);
    }
    for (std::unique_ptr<DElement>& object : TakeAllElements()) order.push_back(std::move(object));
    Renumber(std::move(order));
    Invalidate();
    PushUndo(DAction::kPropertiesChanged);
    NotifySelectionChanged();
}

namespace {

// Calls an editor when the object is of the editor's class.
template <class Element>
bool OpenEditor(UIBaseCanvas& canvas, DElement& element, bool (UIBaseCanvas::*editor)(Element&))
{
    // The dynamic_cast confirms the real class; on a mismatch the editor is not called and the
    // result is false.
    auto* typed = dynamic_cast<Element*>(&element);
    return typed && (canvas.*editor)(*typed);
}

}  // namespace

bool UIBaseCanvas::EditElement(DElement* element)
{
    if (!element) return false;
    bool accepted = false;
    // The type tag picks the editor, and OpenEditor still verifies the class.
    switch (element->type) {
    case ElementType::Line: accepted = OpenEditor(*this, *element, &UIBaseCanvas::EditLine); break;
    case ElementType::Box: accepted = OpenEditor(*this, *element, &UIBaseCanvas::EditBox); break;
    case ElementType::Ellipse: accepted = OpenEditor(*this, *element, &UIBaseCanvas::EditEllipse); break;
    case ElementType::Diamond: accepted = OpenEditor(*this, *element, &UIBaseCanvas::EditDiamond); break;
    case ElementType::Triangle: accepted = OpenEditor(*this, *element, &UIBaseCanvas::EditTriangle); break;
    case ElementType::Table: accepted = OpenEditor(*this, *element, &UIBaseCanvas::EditTable); break;
    case ElementType::SingleLineText:
        accepted = OpenEditor(*this, *element, &UIBaseCanvas::EditSinglelineText);
        break;
    case ElementType::MultiLineText: accepted = OpenEditor(*this, *element, &UIBaseCanvas::EditMultilineText); break;
    case ElementType::Image: accepted = OpenEditor(*this, *element, &UIBaseCanvas::EditImage); break;
    case ElementType::Barcode: accepted = OpenEditor(*this, *element, &UIBaseCanvas::EditBarcode); break;
    case ElementType::Barcode2D: accepted = OpenEditor(*this, *element, &UIBaseCanvas::EditBarcode2D); break;
    case ElementType::Path: accepted = OpenEditor(*this, *element, &UIBaseCanvas::EditPath); break;
    case ElementType::WordArt: accepted = OpenEditor(*this, *element, &UIBaseCanvas::EditWordArt); break;
    case ElementType::Grid: accepted = OpenEditor(*this, *element, &UIBaseCanvas::EditGrid); break;
    default: return false;  // serial-number texts have no editor
    }
    // A declined or failed edit pushes no undo entry and sends no notification.
    if (!accepted) return false;
    PushUndo(DAction::kPropertiesChanged);
    if (propertiesListener) propertiesListener->OnPropetiesChanged(this);
    return true;
}

}  // namespace morvak
