// The local designer's commands: the buttons' click table, the pop-up menus and their items,
// zoom, arrangement, print, preview, settings and about.

#include "addin/local/UILocalDesigner.h"

#include "addin/controls/DataSourceAdapter.h"
#include "addin/controls/ListAdapter.h"
#include "addin/controls/UIList.h"
#include "addin/controls/UIStatusLabel.h"
#include "addin/controls/UITree.h"
#include "addin/local/LocalDesignerPrompts.h"
#include "addin/local/LocalLabelFiles.h"
#include "addin/local/LocalMenu.h"
#include "addin/local/PreviewRequest.h"
#include "designer/editors/UICanvas.h"
#include "model/design/LabelWriter.h"
#include "ui/UIManager.h"
#include "ui/UIRadioGroup.h"

namespace morvak {

namespace {

// Shown with every ancestor.
bool IsShown(const UIControl* control)
{
    for (; control != nullptr; control = control->Parent())
        if (!control->visible) return false;
    return true;
}

}  // namespace

// Dispatches a button click by the sender's id. Alignment ids go straight to the canvas, named ids
// go to the label-file handler or to local helpers, and every other id falls through to Arrange,
// which drops ids it does not know.
void UILocalDesigner::OnClick(UIControl* sender)
{
    // Nothing runs without a sender or a label-file handler, including commands that never touch
    // the handler, such as zoom and about.
    if (sender == nullptr || labelFiles_ == nullptr) return;
    const int32_t command = sender->id;
    // The range test needs the alignment ids to be contiguous from kAlignTopCommand to
    // kAlignRightCommand. The id itself is passed on as the alignment kind.
    if (command >= kAlignTopCommand && command <= kAlignRightCommand) {
        // Disabled while no label is open.
        canvas->AlignSelection(command);
        return;
    }
    switch (command) {
    case kNewCommand: labelFiles_->NewLabel(); break;
    case kOpenCommand: labelFiles_->OpenLabel(); break;
    case kSaveCommand: labelFiles_->SaveLabel(); break;
    case kPrintCommand: PrintLabel(); break;
    case kPreviewCommand: PreviewLabel(); break;
    case kCloseCommand: labelFiles_->CloseLabel(); break;
    case kUndoCommand:
        if (IsLabelOpen()) canvas->Undo();
        break;
    case kRedoCommand:
        if (IsLabelOpen()) canvas->Redo();
        break;
    // The zoom steps move the canvas's zoomIndex by one, with no bound checked here. For example,
    // index 4 goes to SetZoomIndex as 5 on zoom in and as 3 on zoom out.
    case kZoomInCommand: ZoomTo(canvas->zoomIndex + 1); break;
    case kZoomOutCommand: ZoomTo(canvas->zoomIndex - 1); break;
    // Actual size jumps to the fixed zoom index 10 instead of stepping.
    case kActualSizeCommand: ZoomTo(10); break;
    case kSetupCommand: prompts_->RunSetup(iniPath); break;
    case kAboutCommand: prompts_->RunAbout(); break;
    case kModifyLabelCommand:
    case kCopyLabelCommand:
    // The three library-item commands share one handler, which takes its target from whichever
    // library page is showing.
    case kDeleteLabelCommand: RunOnLibraryItem(command); break;
    case kSearchCommand: SearchLabels(); break;
    case kCloseSearchCommand: CloseSearch(); break;
    // Rebuilding the user tree also switches the left panel from search results back to the tree.
    case kRefreshListCommand: AddMyLabelsRoot(); break;
    case kNewCategoryCommand: labelFiles_->NewCategory(); break;
    case kUploadIconsCommand: labelFiles_->UploadIcons(); break;
    // The sample record gets the names of the fields bound right now, as collected by
    // DataItemNames.
    case kSampleRecordCommand: labelFiles_->ShowSampleRecord(DataItemNames()); break;
    default: Arrange(command); break;
    }
}

// Takes the item from the tree when the tree holder is shown, otherwise from the search list when
// the search panel is shown. The tree is tested first, so it wins if both are shown. If neither
// page is shown, or the shown page has no selection, nothing happens.
void UILocalDesigner::RunOnLibraryItem(int32_t command)
{
    LibraryItem item;
    if (IsShown(treeHolder)) {
        const UITreeItem* selected = userTree->GetSelectedItem();
        if (selected == nullptr) return;
        // A tree item keeps its label path in data, so text and data form the same name/path pair
        // that a search record gives as title and path.
        item = {selected->text, selected->data};
    } else if (IsShown(searchPanel)) {
        const ListRecord* record = searchAdapter->GetSelectedRecord();
        if (record == nullptr) return;
        item = {record->title, record->path};
    } else {
        return;
    }
    // These are separate ifs, but only one can match, because the command is one of the three ids
    // dispatched here.
    if (command == kModifyLabelCommand) labelFiles_->ModifyLabel(item);
    if (command == kCopyLabelCommand) labelFiles_->CopyLabel(item);
    if (command == kDeleteLabelCommand) labelFiles_->DeleteLabel(item);
}

// Collects the fieldName of each non-null binding in the data adapter, in adapter order. Null
// bindings are skipped and duplicate names are kept.
QStringList UILocalDesigner::DataItemNames() const
{
    QStringList names;
    for (const auto& binding : dataAdapter->items)
        if (binding) names << binding->fieldName;
    return names;
}

void UILocalDesigner::ZoomTo(int32_t index)
{
    // Zoom requests are ignored while no label is open.
    if (IsLabelOpen()) canvas->SetZoomIndex(index);
}

// Runs arrangement commands only on an open label; any id not listed here is ignored.
void UILocalDesigner::Arrange(int32_t command)
{
    if (!IsLabelOpen()) return;
    switch (command) {
    case kCentreHorizontallyCommand: canvas->CentreHorizontallyOnPaper(); break;
    case kCentreVerticallyCommand: canvas->CentreVerticallyOnPaper(); break;
    case kSameWidthCommand: canvas->SameWidth(); break;
    case kSameHeightCommand: canvas->SameHeight(); break;
    case kSpaceHorizontallyCommand: canvas->DistributeHorizontally(); break;
    case kSpaceVerticallyCommand: canvas->DistributeVertically(); break;
    // Rotation uses negative degrees for left and positive for right. For example,
    // kRotateLeft90Command passes -90 and kRotateRight1Command passes 1.
    case kRotateLeft1Command: canvas->RotateSelection(-1); break;
    case kRotateLeft90Command: canvas->RotateSelection(-90); break;
    case kRotateRight1Command: canvas->RotateSelection(1); break;
    case kRotateRight90Command: canvas->RotateSelection(90); break;
    default: break;
    }
}

void UILocalDesigner::PrintLabel()
{
    if (!IsLabelOpen()) return;
    // The wizard gets the canvas and the shown label name. The success status is set only when the
    // wizard returns true.
    if (prompts_->RunPrintWizard(*canvas, labelNameLabel->text)) SetStatusText(u"打印成功！");
}

void UILocalDesigner::PreviewLabel()
{
    if (!IsLabelOpen()) return;
    // A canvas with an empty labelName has no path to preview under, so the user is asked to save
    // first and nothing more happens.
    if (canvas->labelName.isEmpty()) {
        prompts_->Message(QStringLiteral("请先保存标签！"));
        return;
    }
    // What the surface shows now, saved or not.
    PreviewRequest request;
    request.labelPath = canvas->labelName;
    // The print data is filled with the canvas's defaults, not with a real record.
    canvas->BuildDefaultPrintData(request.printData);
    QString refusal;
    // The paper and elements are serialised into the request's bytes. If that fails, the writer's
    // refusal text is shown and no preview opens.
    if (!WriteLabelBytes(canvas->paper, canvas->elements, request.labelBytes, &refusal)) {
        prompts_->Message(refusal);
        return;
    }
    // The designer's own id goes along with the request.
    prompts_->ShowPreview(id, request);
}

// Handles pop-up menu commands. It returns true for every id it owns, even when an edit command
// does nothing because no label is open, and false for all other ids. Both menu paths pass the
// chosen id as wParam.
bool UILocalDesigner::OnCommand(uint32_t command, uintptr_t /*wParam*/, intptr_t /*lParam*/)
{
    switch (command) {
    case kSingleLineTextCommand:
    case kMultiLineTextCommand:
        // One case serves both text kinds, and the id picks the ElementType.
        ChooseTextTool(command == static_cast<uint32_t>(kMultiLineTextCommand) ? ElementType::MultiLineText
                                                                                : ElementType::SingleLineText);
        return true;
    case kCutCommand:
    case kCopyCommand:
    case kPasteCommand:
    case kDeleteCommand:
    case kSendToBackCommand:
    case kBringToFrontCommand:
    case kEditPropertiesCommand:
        // Only on an open label: a hidden surface holds nothing to act on.
        if (IsLabelOpen()) EditSelection(command);
        return true;
    case kRefreshTreeCommand: AddMyLabelsRoot(); return true;
    case kCategoryManagerCommand:
        if (labelFiles_ != nullptr) labelFiles_->ManageCategories();
        return true;
    default: return false;
    }
}

// Maps each edit command to one canvas operation. Edit properties opens only the element held by
// the first entry of canvas->selection and does nothing on an empty selection.
void UILocalDesigner::EditSelection(uint32_t command)
{
    switch (command) {
    case kCutCommand: canvas->Cut(); break;
    case kCopyCommand: canvas->CopyToClipboard(); break;
    case kPasteCommand: canvas->PasteFromClipboard(); break;
    case kDeleteCommand: canvas->DeleteSelected(); break;
    case kSendToBackCommand: canvas->SendToBack(); break;
    case kBringToFrontCommand: canvas->BringToFront(); break;
    case kEditPropertiesCommand:
        if (!canvas->selection.empty()) canvas->EditElement(canvas->selection.begin()->second);
        break;
    default: break;
    }
}

// Sets the canvas tool to the chosen text kind and checks the text button in the tool group so the
// group matches the canvas. It needs the manager, the tool group and the canvas.
void UILocalDesigner::ChooseTextTool(ElementType type)
{
    if (manager == nullptr || toolGroup == nullptr || canvas == nullptr) return;
    canvas->SetTool(static_cast<int32_t>(type));
    toolGroup->SetCheckedIndex(kTextToolIndex);
    ForgetHover();
}

void UILocalDesigner::ForgetHover()
{
    // The pop-up menu took the mouse: the button under it saw no leave.
    manager->EndHover();
    // Resetting hoverTick to the current tick restarts hover timing from the moment the menu
    // closed.
    manager->hoverTick = manager->CurrentTick();
    // A full repaint clears the stale hover look from the button.
    manager->InvalidateAll();
}

// Shows the edit menu only when a label is open and the point lies inside the visible paper.
// Otherwise it shows the tree menu when the user tree is shown and holds the point. It returns
// false in every case.
bool UILocalDesigner::OnContextMenu(Point* point)
{
    if (point == nullptr || canvas == nullptr) return false;
    if (IsLabelOpen() && PaperWindowRect().Contains(*point)) {
        LocalMenu menu{kEditMenu, QStringLiteral("编辑"), {}};
        // Entries with command 0 are separators and are always marked enabled; every other entry
        // takes its state from IsCommandEnabled. The text after the tab is the shortcut shown
        // beside the item.
        for (const auto& [command, text] : {std::pair<uint32_t, const char*>{kCutCommand, "剪切(&T)\tCtrl+X"},
                                            {kCopyCommand, "复制(&C)\tCtrl+C"},
                                            {kPasteCommand, "粘贴(P)"},
                                            {kDeleteCommand, "删除(&D)\tCtrl+D"},
                                            {0, ""},
                                            {kSendToBackCommand, "置于底层(B)"},
                                            {kBringToFrontCommand, "置于顶层(F)"},
                                            {0, ""},
                                            {kEditPropertiesCommand, "编辑属性(E)"}})
            menu.items.push_back({command, QString::fromUtf8(text), command == 0 || IsCommandEnabled(command)});
        ShowMenu(menu, *point);
    } else if (IsShown(userTree) && userTree->WindowRect().Contains(*point)) {
        // Both tree menu items are always enabled.
        ShowMenu({kTreeMenu,
                  QStringLiteral("操作"),
                  {{kCategoryManagerCommand, QStringLiteral("类别管理"), true},
                   {kRefreshTreeCommand, QStringLiteral("刷新"), true}}},
                 *point);
    }
    return false;
}

// Shifts paperRect by workRect's top-left, clips it to workRect, and converts the result to window
// coordinates. For example, work {20,30,500,400} and paper {0,0,400,300} give {20,30,420,330},
// which lies wholly inside work.
Rect UILocalDesigner::PaperWindowRect() const
{
    const Rect& work = canvas->workRect;
    const Rect& paper = canvas->paperRect;
    const Rect local = Rect{paper.left + work.left, paper.top + work.top, paper.right + work.left,
                            paper.bottom + work.top}
                           .Intersected(work);
    return canvas->LocalRectToWindow(local);
}

// Converts the client point to screen coordinates and tracks the menu. The chosen id runs only if
// this menu has an item with that id and the item is enabled.
void UILocalDesigner::ShowMenu(const LocalMenu& menu, Point clientPoint)
{
    Point screen = clientPoint;
    manager->ClientToScreen(&screen);
    const uint32_t chosen = prompts_->TrackMenu(menu, screen);
    const LocalMenuItem* item = menu.Find(chosen);
    if (item != nullptr && item->enabled) OnCommand(chosen, chosen, 0);
}

// The font combo opens the font drop-down. The text tool button pops up the text-kind menu, and
// any other sender is ignored.
void UILocalDesigner::OnMouseDown(UIControl* sender, const Point& /*point*/)
{
    if (sender == nullptr || manager == nullptr) return;
    if (sender->id == kFontComboId) {
        OpenFontList();
        return;
    }
    if (sender->id != kTextToolId) return;
    const Rect button = sender->WindowRect();
    // The menu is anchored at the button's top-right corner, so it opens beside the button.
    Point corner{button.right, button.top};
    manager->ClientToScreen(&corner);
    const LocalMenu menu{kTextKindMenu,
                         QStringLiteral("文本类型"),
                         {{kSingleLineTextCommand, QStringLiteral("单行文本"), true},
                          {kMultiLineTextCommand, QStringLiteral("多行文本"), true}}};
    const uint32_t chosen = prompts_->TrackMenu(menu, corner);
    // Hover is cleared whatever the user chose, because the menu held the mouse either way.
    ForgetHover();
    // Only membership in the menu is checked here, not enabled; both items are built enabled.
    if (menu.Find(chosen) != nullptr) OnCommand(chosen, chosen, 0);
}

}  // namespace morvak
