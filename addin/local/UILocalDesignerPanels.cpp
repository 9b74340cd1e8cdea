// The local designer's side panels: enabling, tools, boxes, columns, properties, data items,
// label trees, search, pictures and symbols.

#include <QFile>

#include "addin/controls/DataSourceAdapter.h"
#include "addin/controls/FontAdapter.h"
#include "addin/controls/ImageAdapter.h"
#include "addin/controls/ListAdapter.h"
#include "addin/controls/PathAdapter.h"
#include "addin/controls/PropAdapter.h"
#include "addin/controls/UIComboBox.h"
#include "addin/controls/UIList.h"
#include "addin/controls/UISplitH.h"
#include "addin/controls/UIStatusLabel.h"
#include "addin/controls/UITree.h"
#include "addin/local/DataFieldsJson.h"
#include "addin/local/LabelFolderScan.h"
#include "addin/local/LabelPathSearch.h"
#include "addin/local/LocalDesignerPrompts.h"
#include "addin/local/LocalIconLists.h"
#include "addin/local/LocalLabelFiles.h"
#include "addin/local/LocalPropertyRows.h"
#include "addin/local/UILocalDesigner.h"
#include "designer/editors/UICanvas.h"
#include "ui/LabelLibrary.h"
#include "ui/UICheckBox.h"
#include "ui/UIImageButton.h"
#include "ui/UIManager.h"
#include "ui/UIRadioGroup.h"

namespace morvak {

namespace {

// Left column width while leftToggle is checked; otherwise the width is kColumnWidth.
constexpr int32_t kLeftCollapsedWidth = 48;
// Height of the font drop-down placed under the font combo.
constexpr int32_t kFontListHeight = 150;

// Enables or disables direct children only. A null group does nothing.
void SetChildrenEnabled(UIControl* group, bool enabled)
{
    if (!group) return;
    for (UIControl* child : group->Children()) child->SetEnabled(enabled);
}

// Sets or clears only the kChecked bit and keeps the other state bits. It writes state directly,
// so it changes the look without going through a checking call. Nothing is repainted when the box
// already matches.
void ShowChecked(UICheckBox* box, bool checked)
{
    if (!box || box->IsChecked() == checked) return;
    box->state = checked ? (box->state | UIImage::kChecked) : (box->state & ~UIImage::kChecked);
    box->Invalidate();
}

}  // namespace

// Order of loading: user images, then fonts (which also load the first family's symbol paths),
// then the user tree, then the preset tree.
void UILocalDesigner::FillPanels()
{
    LoadUserImages();
    LoadFontList();
    AddMyLabelsRoot();
    AddPresetLabelsRoot();
}

// Returns 0 on success and -1 when there is no canvas or the JSON does not parse; a parse failure
// also sets the status text. A null pointer is parsed as an empty string. The parse writes
// straight into canvas->dataFields.
int32_t UILocalDesigner::SetDataFields(const char16_t* json)
{
    if (!canvas) return -1;
    const QString text = json ? QString::fromUtf16(json) : QString();
    if (ParseDataFields(text, canvas->dataFields) != 0) {
        SetStatusText(u"JSON格式不正确！");
        return -1;
    }
    return 0;
}

// Tools, boxes and columns.

void UILocalDesigner::OnCheckIndexChanged(UIControl* sender, int index)
{
    // A tool-group index maps through kToolTypes to the canvas tool, and indexes outside
    // 0..kToolCount-1 are ignored. When the canvas itself reports a change, the group goes back to
    // index 0.
    if (!canvas || !toolGroup) return;
    if (sender == toolGroup) {
        if (index < 0 || index >= kToolCount) return;
        canvas->SetTool(static_cast<int32_t>(kToolTypes[index]));
    } else if (sender == canvas) {
        toolGroup->SetCheckedIndex(0);
    }
}

void UILocalDesigner::OnCheckChanged(UIControl* sender, bool checked)
{
    if (!sender) return;
    if (sender == rulerBox && canvas) {
        // An unchanged ruler state is skipped; a change relays out only the canvas, with painting
        // held off.
        if (canvas->rulersVisible == checked) return;
        canvas->rulersVisible = checked;
        LayoutQuietly(canvas);
    } else if (sender == formatBrushBox && canvas) {
        // If the canvas refuses the brush, the box is flipped back. For example, a click that
        // checks it but is refused leaves it unchecked.
        if (!canvas->SetFormatBrush(checked)) ShowChecked(formatBrushBox, !checked);
    } else if (sender == leftToggle && leftPanel && librarySplit) {
        librarySplit->visible = !checked;
        leftPanel->width = checked ? kLeftCollapsedWidth : kColumnWidth;
        manager->Relayout();
    } else if (sender == rightToggle && rightPanel && propertySplit) {
        propertySplit->visible = !checked;
        rightPanel->width = checked ? kCollapsedRightWidth : kColumnWidth;
        manager->Relayout();
    }
}

void UILocalDesigner::OnFormatPainterApplied(UIBaseCanvas* /*sender*/)
{
    // Once the canvas reports the painter applied, the box is unchecked without calling
    // SetFormatBrush again.
    ShowChecked(formatBrushBox, false);
}

// Painting is switched off during Layout so nothing is drawn mid-layout, then one full invalidate
// follows. Callers rely on paintEnabled ending up true.
void UILocalDesigner::LayoutQuietly(UIControl* control)
{
    manager->paintEnabled = false;
    control->Layout();
    manager->paintEnabled = true;
    manager->InvalidateAll();
}

// The surface's reports.

void UILocalDesigner::OnMouseMove(UIControl* sender, const Point& point)
{
    if (sender != canvas || !coordLabel) return;
    const Point origin = canvas->LocalToWindow(0, 0);
    // Removes the canvas's window origin and the work-area offset before WindowToDesign converts
    // the point in place.
    Point at{point.x - origin.x - canvas->workRect.left, point.y - origin.y - canvas->workRect.top};
    canvas->WindowToDesign(at.x, at.y);
    // Design units are shown divided by 100 with two decimals. For example, 1234 shows as 12.34.
    coordLabel->text = QString::asprintf("坐标：[%.2f, %.2f]", at.x / 100.0, at.y / 100.0);
    coordLabel->Invalidate();
}

void UILocalDesigner::OnStatusChanged(UIBaseCanvas* sender)
{
    if (!canvas || sender != canvas || !toolbar) return;
    const bool open = IsLabelOpen();
    const auto& items = toolbar->Children();
    // Enables toolbar children from index 2 up to, but not including, the last two, skipping
    // entries with id 0. With 10 children that is indices 2 to 7.
    for (size_t i = 2; i + 2 < items.size(); ++i)
        if (items[i]->id != 0) items[i]->SetEnabled(open);
    SetChildrenEnabled(toolGroup, open);
    // An open label syncs the ruler box and the tool group to the canvas; a closed label disables
    // the align group.
    if (open) {
        ShowChecked(rulerBox, canvas->rulersVisible);
        for (int index = 0; index < kToolCount; ++index)
            if (static_cast<int32_t>(kToolTypes[index]) == canvas->tool) toolGroup->SetCheckedIndex(index);
    } else {
        SetChildrenEnabled(alignGroup, false);
    }
}

void UILocalDesigner::OnSelectItemsChanged(UIBaseCanvas* sender, int /*selectedCount*/)
{
    if (!canvas || sender != canvas) return;
    // With no open label, the property list is emptied and all four arrangement groups are
    // disabled.
    if (!IsLabelOpen()) {
        propAdapter->Clear();
        propAdapter->NotifyDataChanged();
        for (UIControl* group : {alignGroup, centreGroup, sizeGroup, rotateGroup}) SetChildrenEnabled(group, false);
        return;
    }
    canvas->GetSelectionStats(selectionStats);
    const int32_t selected = selectionStats[SelectionStats::kSelected];
    // Align and size need at least two selected elements, while centre and rotate need one. With a
    // single element selected, only centre and rotate are enabled.
    SetChildrenEnabled(alignGroup, selected > 1);
    SetChildrenEnabled(sizeGroup, selected > 1);
    SetChildrenEnabled(centreGroup, selected > 0);
    SetChildrenEnabled(rotateGroup, selected > 0);
    ShowProperties();
}

void UILocalDesigner::OnPropetiesChanged(UIBaseCanvas* sender)
{
    if (canvas && sender == canvas) ShowProperties();
}

void UILocalDesigner::ShowProperties()
{
    // Rebuilds every row from SurfacePropertyRows on each call, leaves the list empty when no
    // label is open, and notifies in both cases.
    if (!propAdapter) return;
    propAdapter->Clear();
    if (IsLabelOpen())
        for (PropRecord& row : SurfacePropertyRows(*canvas)) propAdapter->AddProperty(row.name, row.value);
    propAdapter->NotifyDataChanged();
}

void UILocalDesigner::OnDataSourceChanged(UIBaseCanvas* sender)
{
    if (!canvas || sender != canvas || !dataAdapter) return;
    // The bindings land straight in the adapter's items, which DataItemNames and data-list double
    // clicks read.
    canvas->CollectFieldBindings(dataAdapter->items);
    dataAdapter->NotifyDataChanged();
}

// Label trees and search.

void UILocalDesigner::AddMyLabelsRoot()
{
    if (!userTree) return;
    // Fills labelPaths along with the tree; search reads labelPaths. The current label is then
    // reselected by its path, and the left panel returns to the tree page.
    FillLabelTree(*userTree, UserLabelsRootText(), userLabelsFolder, &labelPaths);
    if (canvas && !canvas->labelName.isEmpty()) userTree->SelectItemByData(canvas->labelName);
    ShowLibraryPage(false);
}

void UILocalDesigner::AddPresetLabelsRoot()
{
    if (!presetTree) return;
    // Preset labels pass nullptr, so they are never added to labelPaths and search cannot find
    // them.
    FillLabelTree(*presetTree, SysLabelsRootText(), sysLabelsFolder, nullptr);
    LayoutQuietly(presetTree);
}

void UILocalDesigner::ShowLibraryPage(bool searchResults)
{
    if (!searchPanel || !treeHolder) return;
    // Exactly one of the two pages ends up visible, and RunOnLibraryItem picks its source from
    // that.
    searchPanel->visible = searchResults;
    treeHolder->visible = !searchResults;
    LayoutQuietly(leftPanel);
}

void UILocalDesigner::OnDbClick(UIControl* sender)
{
    if (!sender || (sender != userTree && sender != presetTree)) return;
    const UITreeItem* item = static_cast<UITree*>(sender)->GetSelectedItem();
    // Only items with the kTreeLabel icon open. Preset labels open with an empty kept path. A user
    // label opens with its own path unless it is already open, judged by a case-insensitive path
    // comparison.
    if (!item || item->icon != kTreeLabel) return;
    if (sender == presetTree) {
        OpenLibraryLabel(item->data, QString(), item->text);
    } else if (!canvas || item->data.compare(canvas->labelName, Qt::CaseInsensitive) != 0) {
        OpenLibraryLabel(item->data, item->data, item->text);
    }
}

void UILocalDesigner::SearchLabels()
{
    QString word;
    // A cancelled prompt leaves the earlier results and the page untouched.
    if (!Prompts()->AskSearchText(word)) return;
    searchAdapter->Clear();
    searchAdapter->items = SearchLabelPaths(labelPaths, word);
    // The new results start with no selection.
    searchAdapter->selectedIndex = -1;
    searchAdapter->NotifyDataChanged();
    ShowLibraryPage(true);
}

void UILocalDesigner::CloseSearch()
{
    ShowLibraryPage(false);
}

// Lists and grids.

void UILocalDesigner::OnItemClick(UIGrid* grid, UIBaseAdapter* /*adapter*/, int index)
{
    if (!grid) return;
    if (grid == searchList && searchAdapter) {
        // Clicking the row that is already selected does nothing.
        if (searchAdapter->selectedIndex == index) return;
        searchAdapter->selectedIndex = index;
        searchAdapter->NotifyDataChanged();
    } else if (grid == fontList) {
        if (index < 0 || static_cast<size_t>(index) >= fontFamilies.size()) return;
        fontCombo->text = fontFamilies[static_cast<size_t>(index)].name;
        // Clearing popupControl closes the drop-down that OpenFontList opened, and the symbol grid
        // then loads the picked family.
        manager->popupControl = nullptr;
        manager->InvalidateAll();
        LoadShapePaths(index);
    }
}

void UILocalDesigner::OnItemDbClick(UIGrid* grid, UIBaseAdapter* /*adapter*/, int index)
{
    if (!grid || !canvas) return;
    if (grid == searchList && searchAdapter) {
        if (index < 0 || index >= searchAdapter->GetCount()) return;
        const ListRecord& record = *searchAdapter->items[static_cast<size_t>(index)];
        // The label is skipped only when its path exactly equals the open label's name; this
        // comparison is case-sensitive.
        if (record.path != canvas->labelName) OpenLibraryLabel(record.path, record.path, record.title);
    } else if (grid == dataList && dataAdapter) {
        if (index < 0 || index >= dataAdapter->GetCount()) return;
        // Double-clicking a data item selects the canvas element bound to that field.
        canvas->SelectElementById(dataAdapter->items[static_cast<size_t>(index)]->elementId);
    }
}

void UILocalDesigner::OnItemDrag(UIGrid* grid, UIBaseAdapter* /*adapter*/, const Point& point, const Rect& movedRect,
                                 int index)
{
    if (!grid) return;
    if (grid == iconGrid && imageAdapter) {
        // Dropping an icon on the delete button deletes it; DeleteUserImage checks the index
        // itself.
        if (deleteIconButton && deleteIconButton->WindowRect().Contains(point)) {
            DeleteUserImage(index);
            return;
        }
        // A drop is placed only on an open label and only when the moved rectangle meets the
        // visible paper.
        if (index < 0 || index >= imageAdapter->GetCount() || !IsLabelOpen() || !canvas->MeetsVisiblePaper(movedRect))
            return;
        // The image is looked up by the record's key, and a copy is handed to the canvas.
        const QImage picture = imageAdapter->images.value(imageAdapter->items[static_cast<size_t>(index)]->key);
        canvas->DropImage(picture.copy(), movedRect);
    } else if (grid == symbolGrid && pathAdapter) {
        if (index < 0 || index >= pathAdapter->GetCount() || !IsLabelOpen() || !canvas->MeetsVisiblePaper(movedRect))
            return;
        canvas->DropPath(pathAdapter->paths.value(pathAdapter->items[static_cast<size_t>(index)]->key), movedRect);
    }
}

// Pictures and symbols.

void UILocalDesigner::LoadUserImages()
{
    if (imageAdapter) morvak::LoadUserImages(*imageAdapter, userImagesFolder);
}

void UILocalDesigner::DeleteUserImage(int index)
{
    // Asks for confirmation first. A successful file removal reloads the icon list; a failed one
    // only shows a message.
    if (index < 0 || index >= imageAdapter->GetCount()) return;
    const IconRecord& record = *imageAdapter->items[static_cast<size_t>(index)];
    if (!Prompts()->AskYesNo(QString::fromUtf8("您确定要删除图标[%1]吗？").arg(record.key))) return;
    if (QFile::remove(record.path)) LoadUserImages();
    else Prompts()->Message(QString::fromUtf8("删除失败！"));
}

void UILocalDesigner::LoadFontList()
{
    if (!fontAdapter || !pathAdapter) return;
    // The symbol paths are cleared before the fonts load. If no family is found, the empty path
    // list is still announced.
    pathAdapter->Clear();
    morvak::LoadFontList(*fontAdapter, fontFamilies, sysFontsFolder);
    if (fontFamilies.empty()) {
        pathAdapter->NotifyDataChanged();
        return;
    }
    fontCombo->text = fontFamilies.front().name;
    LoadShapePaths(0);
}

void UILocalDesigner::LoadShapePaths(int familyIndex)
{
    if (!pathAdapter) return;
    const bool valid = familyIndex >= 0 && static_cast<size_t>(familyIndex) < fontFamilies.size();
    // An out-of-range index passes nullptr rather than a family.
    morvak::LoadShapePaths(*pathAdapter, valid ? &fontFamilies[static_cast<size_t>(familyIndex)] : nullptr);
}

void UILocalDesigner::OpenFontList()
{
    if (!fontList || !fontCombo) return;
    // The drop-down is placed right under the combo, as wide as the combo and kFontListHeight
    // tall, and becomes the manager's pop-up control.
    const Rect box = fontCombo->WindowRect();
    fontList->x = box.left;
    fontList->y = box.bottom;
    fontList->SetSize(box.Width(), kFontListHeight);
    fontList->Layout();
    manager->popupControl = fontList;
    manager->InvalidateAll();
}

void UILocalDesigner::OpenLibraryLabel(const QString& path, const QString& keptPath, const QString& name)
{
    // Nothing happens without a label-file handler.
    if (labelFiles_) labelFiles_->LoadLabelIntoCanvas(path, keptPath, name);
}

}  // namespace morvak
