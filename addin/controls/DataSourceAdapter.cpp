/*
 * Binds each field binding to a list item: the item gets the normal and pressed pictures of its
 * kind, a pointer to the record, and the field name as its tooltip.
 */
#include "addin/controls/DataSourceAdapter.h"

#include "addin/controls/ControlPainting.h"
#include "ui/ResourceTable.h"

namespace morvak {

namespace {

// Normal and pressed picture of kinds 1 to 4.
constexpr std::array<std::pair<uint32_t, uint32_t>, 4> kKindPictures{{
    {13420, 13421},  // text
    {13418, 13419},  // picture
    {13414, 13415},  // barcode
    {13416, 13417},  // 2-D code
}};

}  // namespace

DataSourceAdapter::DataSourceAdapter(UIBaseManager* manager) : RecordAdapter(manager)
{
    // Index i holds kind i+1, which is the slot Bind computes.
    for (size_t i = 0; i < kKindPictures.size(); ++i) {
        normalPictures[i] = WithTransparentKey(LoadBitmapResource(kKindPictures[i].first), qRgb(255, 255, 255));
        pressedPictures[i] = WithTransparentKey(LoadBitmapResource(kKindPictures[i].second), qRgb(0, 0, 0));
    }
}

void DataSourceAdapter::PrepareItem(UIDataSourceItem& item)
{
    item.measurer = measurer;
}

void DataSourceAdapter::Bind(UIDataSourceItem& item, FieldBinding& record, int /*index*/)
{
    // Kind 3 (barcode) maps to slot 2. A kind outside Text to Code2D gets null pictures; slot 0 is
    // computed for it but not read.
    const bool known = record.kind >= FieldBinding::Text && record.kind <= FieldBinding::Code2D;
    const size_t slot = known ? static_cast<size_t>(record.kind - 1) : 0;
    item.normalPicture = known ? normalPictures[slot] : QImage();
    item.pressedPicture = known ? pressedPictures[slot] : QImage();
    // The item keeps only a pointer, so the record must outlive the item's binding.
    item.record = &record;
    item.tooltip = record.fieldName;
}

}  // namespace morvak
