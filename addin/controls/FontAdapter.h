#pragma once
// Font families for a UIList; the owner fills items with the family names and notifies.

#include "addin/controls/FontRecord.h"
#include "addin/controls/RecordAdapter.h"
#include "addin/controls/UIFontItem.h"

namespace morvak {

class FontAdapter : public RecordAdapter<FontRecord, UIFontItem> {
public:
    using RecordAdapter::RecordAdapter;

protected:
    // The record, and its name as the tooltip.
    void Bind(UIFontItem& item, FontRecord& record, int index) override;
};

}  // namespace morvak
