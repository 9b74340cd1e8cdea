#pragma once
// Name and value pairs for a UIList of properties.

#include "addin/controls/PropRecord.h"
#include "addin/controls/RecordAdapter.h"
#include "addin/controls/TextMeasurer.h"
#include "addin/controls/UIPropItem.h"

namespace morvak {

class PropAdapter : public RecordAdapter<PropRecord, UIPropItem> {
public:
    using RecordAdapter::RecordAdapter;

    // Appends a record with copies of both texts.
    void AddProperty(const QString& name, const QString& value);

    const TextMeasurer* measurer = &TextMeasurer::Screen();  // handed to the items

protected:
    void PrepareItem(UIPropItem& item) override;
    // The record only; property rows have no tooltip.
    void Bind(UIPropItem& item, PropRecord& record, int index) override;
};

}  // namespace morvak
