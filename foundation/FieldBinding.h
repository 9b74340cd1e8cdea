#pragma once
// One element of the active label that is bound to a data-source field.

#include <QString>
#include <cstdint>

namespace morvak {

struct FieldBinding {
    enum Kind : int32_t { Text = 1, Image = 2, Barcode1D = 3, Code2D = 4, Grid = 5 };

    int32_t elementId = 0;
    int32_t kind = Text;
    uint8_t flag = 0;  // keyword flag of text, barcode and 2-D code elements; 0 for images and grids
    QString fieldName;
};

}  // namespace morvak
