/*
 * Binds picture and outline grid items. Subclasses supply PictureFor, and an item whose key has no
 * picture gets the default picture.
 */
#include "addin/controls/IconAdapter.h"

#include "ui/ResourceTable.h"

namespace morvak {

namespace {

constexpr uint32_t kDefaultPicture = 13429;

}  // namespace

IconAdapter::IconAdapter(UIBaseManager* manager)
    : RecordAdapter(manager), defaultImage(LoadPngResource(kDefaultPicture))
{
}

void IconAdapter::PrepareItem(UIIconItem& item)
{
    // Every item this adapter prepares can be dragged.
    item.draggable = true;
}

void IconAdapter::Bind(UIIconItem& item, IconRecord& record, int /*index*/)
{
    const QImage picture = PictureFor(record.key);
    // A null default leaves such an item without an image.
    item.image = picture.isNull() ? defaultImage : picture;
    item.record = &record;
    item.tooltip = record.key;
}

}  // namespace morvak
