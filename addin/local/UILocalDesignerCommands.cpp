// The local designer's commands: the buttons' click table, the pop-up menus and their items,
// zoom, arrangement, print, preview, settings and about.

#include "addin/local/UILocalDesigner.h"

#include "designer/editors/UICanvas.h"

namespace morvak {

void UILocalDesigner::OnClick(UIControl* sender)
{
    if (sender == nullptr) return;
    const int32_t command = sender->id;
    if (command >= kAlignTopCommand && command <= kAlignRightCommand) {
        // Disabled while no label is open.
        if (canvas != nullptr) canvas->AlignSelection(command);
        return;
    }
    switch (command) {
    case kUndoCommand:
        if (IsLabelOpen()) canvas->Undo();
        break;
    case kRedoCommand:
        if (IsLabelOpen()) canvas->Redo();
        break;
    case kZoomInCommand: ZoomTo(canvas != nullptr ? canvas->zoomIndex + 1 : 0); break;
    case kZoomOutCommand: ZoomTo(canvas != nullptr ? canvas->zoomIndex - 1 : 0); break;
    case kActualSizeCommand: ZoomTo(10); break;
    case kSearchCommand: SearchLabels(); break;
    case kCloseSearchCommand: CloseSearch(); break;
    case kRefreshListCommand: AddMyLabelsRoot(); break;
    default: Arrange(command); break;
    }
}

void UILocalDesigner::ZoomTo(int32_t index)
{
    if (IsLabelOpen()) canvas->SetZoomIndex(index);
}

void UILocalDesigner::Arrange(int32_t command)
{
    if (!IsLabelOpen()) return;
    switch (command) {
    case kCentreHorizontallyCommand: canvas->CentreHorizontallyOnPaper(); break;
    case kCentreVerticallyCommand: canvas->CentreVerticallyOnPaper(); break;
    case kSpaceHorizontallyCommand: canvas->DistributeHorizontally(); break;
    case kSpaceVerticallyCommand: canvas->DistributeVertically(); break;
    case kRotateLeft1Command: canvas->RotateSelection(-1); break;
    case kRotateLeft90Command: canvas->RotateSelection(-90); break;
    case kRotateRight1Command: canvas->RotateSelection(1); break;
    case kRotateRight90Command: canvas->RotateSelection(90); break;
    default: break;
    }
}

void UILocalDesigner::OnMouseDown(UIControl* sender, const Point& /*point*/)
{
    if (sender == nullptr) return;
    if (sender->id == kFontComboId) OpenFontList();
}

bool UILocalDesigner::OnCommand(uint32_t /*id*/, uintptr_t /*wParam*/, intptr_t /*lParam*/)
{
    return false;
}

bool UILocalDesigner::OnContextMenu(Point* /*point*/)
{
    return false;
}

}  // namespace morvak
