#pragma once
// Label records for a UIList: every row shows the list picture (resource 13430), the record's
// number, title and subtitle; the row at selectedIndex is drawn selected. Items can be dragged.

#include <QImage>

#include "addin/controls/ListRecord.h"
#include "addin/controls/RecordAdapter.h"
#include "addin/controls/TextMeasurer.h"
#include "addin/controls/UIListItem.h"

namespace morvak {

class ListAdapter : public RecordAdapter<ListRecord, UIListItem> {
public:
    explicit ListAdapter(UIBaseManager* manager);

    // The record at selectedIndex; null when it is negative or past the last record.
    ListRecord* GetSelectedRecord() const;

    int selectedIndex = -1;  // set by the owner, who then notifies
    QImage picture;
    const TextMeasurer* measurer = &TextMeasurer::Screen();  // handed to the items

protected:
    void PrepareItem(UIListItem& item) override;
    void Bind(UIListItem& item, ListRecord& record, int index) override;
};

}  // namespace morvak
