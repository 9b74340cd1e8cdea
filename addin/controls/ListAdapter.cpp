/*
 * Fills label-list rows from the ListRecords it owns. Each new row is made draggable and given the
 * adapter's measurer. Each bind points the row at its record and gives it the shared picture, its
 * selection state and the title as tooltip.
 */
#include "addin/controls/ListAdapter.h"

#include "ui/ResourceTable.h"

namespace morvak {

namespace {

constexpr uint32_t kListPicture = 13430;

}  // namespace

ListAdapter::ListAdapter(UIBaseManager* manager) : RecordAdapter(manager), picture(LoadPngResource(kListPicture)) {}

ListRecord* ListAdapter::GetSelectedRecord() const
{
    if (selectedIndex < 0 || selectedIndex >= GetCount()) return nullptr;
    return items[static_cast<size_t>(selectedIndex)].get();
}

void ListAdapter::PrepareItem(UIListItem& item)
{
    item.draggable = true;
    item.measurer = measurer;
}

void ListAdapter::Bind(UIListItem& item, ListRecord& record, int index)
{
    item.record = &record;
    item.selected = index == selectedIndex;
    item.picture = picture;
    item.tooltip = record.title;
}

}  // namespace morvak
