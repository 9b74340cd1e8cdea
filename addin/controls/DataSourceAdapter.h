#pragma once
// The label's field bindings for a UIList: each row shows the picture of its element kind (1 text,
// 2 picture, 3 barcode, 4 2-D code; none for other kinds) and the field name. The design surface
// fills items; the owner notifies.

#include <QImage>
#include <array>

#include "addin/controls/RecordAdapter.h"
#include "addin/controls/TextMeasurer.h"
#include "addin/controls/UIDataSourceItem.h"
#include "foundation/FieldBinding.h"

namespace morvak {

class DataSourceAdapter : public RecordAdapter<FieldBinding, UIDataSourceItem> {
public:
    // Loads the eight 16 × 16 kind pictures: normal ones with white transparent, pressed ones with
    // black transparent.
    explicit DataSourceAdapter(UIBaseManager* manager);

    int selectedIndex = -1;  // kept for the owner; drawing does not use it
    std::array<QImage, 4> normalPictures;   // kinds 1 to 4
    std::array<QImage, 4> pressedPictures;  // kinds 1 to 4
    const TextMeasurer* measurer = &TextMeasurer::Screen();  // handed to the items

protected:
    void PrepareItem(UIDataSourceItem& item) override;
    void Bind(UIDataSourceItem& item, FieldBinding& record, int index) override;
};

}  // namespace morvak
