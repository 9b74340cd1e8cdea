/*
 * Holds name and value records for property rows; each row gets the adapter's measurer when it is
 * made and its record when it is bound.
 */
#include "addin/controls/PropAdapter.h"

namespace morvak {

void PropAdapter::AddProperty(const QString& name, const QString& value)
{
    items.push_back(std::make_unique<PropRecord>(PropRecord{name, value}));
}

void PropAdapter::PrepareItem(UIPropItem& item)
{
    item.measurer = measurer;
}

void PropAdapter::Bind(UIPropItem& item, PropRecord& record, int /*index*/)
{
    item.record = &record;
}

}  // namespace morvak
