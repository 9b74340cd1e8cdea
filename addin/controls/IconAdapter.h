#pragma once
// What picture and outline grids share: records named by a key, a default picture for keys without
// one of their own, and draggable icon items (the manager shows a translucent copy while dragged).

#include <QImage>

#include "addin/controls/IconRecord.h"
#include "addin/controls/RecordAdapter.h"
#include "addin/controls/UIIconItem.h"

namespace morvak {

class IconAdapter : public RecordAdapter<IconRecord, UIIconItem> {
public:
    // The default picture is resource 13429; null when it is missing.
    explicit IconAdapter(UIBaseManager* manager);

    QImage defaultImage;  // may be null: items without a picture stay blank

protected:
    void PrepareItem(UIIconItem& item) override;
    // The item's picture (or the default), its record and the key as its tooltip.
    void Bind(UIIconItem& item, IconRecord& record, int index) override;
    // The picture for key; null when there is none.
    virtual QImage PictureFor(const QString& key) = 0;
};

}  // namespace morvak
