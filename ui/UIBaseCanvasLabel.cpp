// Labels of an owner without documents: new, load and close; same width and height; the format
// painter switch.

#include <cstdint>

#include "model/design/DAction.h"
#include "model/design/DLabel.h"
#include "model/design/LabelReader.h"
#include "platform/Rounding.h"
#include "ui/UIBaseCanvas.h"

namespace morvak {
namespace {

// Gives every further selected element the first one's width or height; true when any changed.
bool MatchFirstExtent(UIBaseCanvas& canvas, bool width)
{
    // With fewer than two selected elements there is nothing to match against, so the function
    // reports no change and the caller skips Arranged.
    if (canvas.selection.size() < 2) return false;
    auto it = canvas.selection.begin();
    // The reference extent comes from whichever element the selection's iteration order puts
    // first; every other element is measured against it.
    const Rect first = it->second->GetBounds();
    // The extent is taken in 64 bits, so a rectangle spanning nearly the whole int32 range cannot
    // overflow while subtracting.
    const int64_t target = width ? int64_t{first.right} - first.left : int64_t{first.bottom} - first.top;
    bool changed = false;
    for (++it; it != canvas.selection.end(); ++it) {
        DElement& element = *it->second;
        const Rect before = element.GetBounds();
        Rect bounds = before;
        if (width) {
            // Elements that already have the target extent get no SetBounds call at all.
            if (int64_t{bounds.right} - bounds.left == target) continue;
            // Only the right edge moves and the left edge stays put; the sum is saturated, so left
            // 2,000,000,000 plus target 500,000,000 clamps to the int32 maximum.
            bounds.right = SaturateToInt32(bounds.left + target);
        } else {
            if (int64_t{bounds.bottom} - bounds.top == target) continue;
            bounds.bottom = SaturateToInt32(bounds.top + target);
        }
        element.SetBounds(bounds);
        // A change is judged by the bounds read back after SetBounds rather than the ones asked
        // for, so an element that ends with its old bounds does not count.
        const Rect after = element.GetBounds();
        changed = changed || after.left != before.left || after.top != before.top || after.right != before.right ||
                  after.bottom != before.bottom;
    }
    return changed;
}

}  // namespace

// Shared tail of NewLabel and LoadLabel: reset the view, push an undo step of the given kind, mark
// the label saved, then notify status and selection listeners.
void UIBaseCanvas::ShowLabel(int32_t undoKind)
{
    ResetView();
    PushUndo(undoKind);
    MarkSaved();
    if (statusListener) statusListener->OnStatusChanged(this);
    NotifySelectionChanged();
}

void UIBaseCanvas::NewLabel(const DPaper& chosen)
{
    SetLabelName(QString());
    Clear();
    // The chosen paper is copied in only after Clear has emptied the canvas.
    paper = chosen;
    ShowLabel(DAction::kNewLabel);
}

bool UIBaseCanvas::LoadLabel(const QString& path, const uint8_t* data, size_t size)
{
    // Visibility is captured before Clear, because on failure the status listener is told only if
    // the canvas was shown before the load.
    const bool wasShown = visible;
    Clear();
    // The reader fills paper, elements and pictures in place; on failure the canvas stays cleared
    // and unnamed, with no view reset and no undo step.
    const LabelReadResult read = ReadLabelBytes(data, size, paper, elements, pictures, true);
    if (!read.Ok()) {
        SetLabelName(QString());
        if (wasShown && statusListener) statusListener->OnStatusChanged(this);
        return false;
    }
    SetLabelName(path);
    ShowLabel(DAction::kOpened);
    return true;
}

void UIBaseCanvas::CloseLabel()
{
    SetLabelName(QString());
    Clear();
    if (dataSourceListener) dataSourceListener->OnDataSourceChanged(this);
    dragMode = kDragNone;
    // The tool is reset to 0, and its listener told, only if another tool was active.
    if (tool != 0) {
        tool = 0;
        if (toolListener) toolListener->OnCheckIndexChanged(this, 0);
    }
    NotifySelectionChanged();
    if (painterMode) {
        // painterMode is true here, so this call always turns the painter off before the listener
        // is informed.
        SwitchFormatPainter(false);
        if (painterListener) painterListener->OnFormatPainterApplied(this);
    }
    RelayoutHost();
    if (statusListener) statusListener->OnStatusChanged(this);
}

void UIBaseCanvas::SameWidth()
{
    // Arranged runs only when some element's bounds really changed.
    if (MatchFirstExtent(*this, true)) Arranged(DAction::kPropertiesChanged);
}

void UIBaseCanvas::SameHeight()
{
    if (MatchFirstExtent(*this, false)) Arranged(DAction::kPropertiesChanged);
}

bool UIBaseCanvas::SwitchFormatPainter(bool on)
{
    // Asking for the current state changes nothing and returns false.
    if (on == painterMode) return false;
    if (!on) {
        painterMode = false;
        painterPressed = false;
        return true;
    }
    // Turning the painter on copies the angle, colours and font from the first DLabel in the
    // selection, for example a label selected after a barcode; without any DLabel the mode stays
    // off and the call returns false.
    for (const auto& [mark, element] : selection) {
        const auto* text = dynamic_cast<const DLabel*>(element);
        if (text == nullptr) continue;
        painterAngle = text->angle;
        painterTextColor = text->foreColor;
        painterBackColor = text->backColor;
        painterFont = text->font;
        painterMode = true;
        return true;
    }
    return false;
}

bool UIBaseCanvas::SetFormatBrush(bool on)
{
    // The selection listeners are notified only when the mode really switched.
    if (!SwitchFormatPainter(on)) return false;
    NotifySelectionChanged();
    return true;
}

}  // namespace morvak
