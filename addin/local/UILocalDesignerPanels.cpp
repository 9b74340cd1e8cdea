// The local designer's side panels: enabling, tools, boxes, columns, properties, data items,
// label trees, search, pictures and symbols.

#include "addin/local/UILocalDesigner.h"

namespace morvak {

void UILocalDesigner::FillPanels() {}

void UILocalDesigner::AddMyLabelsRoot() {}

void UILocalDesigner::SearchLabels() {}

void UILocalDesigner::CloseSearch() {}

void UILocalDesigner::OpenFontList() {}

void UILocalDesigner::LoadUserImages() {}

int32_t UILocalDesigner::SetDataFields(const char16_t* json)
{
    return UILocalExample::SetDataFields(json);
}

void UILocalDesigner::OnCheckIndexChanged(UIControl* /*sender*/, int /*index*/) {}

void UILocalDesigner::OnCheckChanged(UIControl* /*sender*/, bool /*checked*/) {}

void UILocalDesigner::OnSelectItemsChanged(UIBaseCanvas* /*sender*/, int /*selectedCount*/) {}

void UILocalDesigner::OnMouseMove(UIControl* /*sender*/, const Point& /*point*/) {}

void UILocalDesigner::OnItemDrag(UIGrid* /*grid*/, UIBaseAdapter* /*adapter*/, const Point& /*point*/,
                                 const Rect& /*movedRect*/, int /*index*/)
{
}

void UILocalDesigner::OnItemClick(UIGrid* /*grid*/, UIBaseAdapter* /*adapter*/, int /*index*/) {}

void UILocalDesigner::OnItemDbClick(UIGrid* /*grid*/, UIBaseAdapter* /*adapter*/, int /*index*/) {}

void UILocalDesigner::OnDbClick(UIControl* /*sender*/) {}

void UILocalDesigner::OnStatusChanged(UIBaseCanvas* /*sender*/) {}

void UILocalDesigner::OnPropetiesChanged(UIBaseCanvas* /*sender*/) {}

void UILocalDesigner::OnDataSourceChanged(UIBaseCanvas* /*sender*/) {}

void UILocalDesigner::OnFormatPainterApplied(UIBaseCanvas* /*sender*/) {}

}  // namespace morvak
