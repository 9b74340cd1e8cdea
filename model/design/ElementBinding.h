#pragma once
// The data binding that texts, 1-D barcodes and 2-D codes share, read alike from each kind.

#include <QString>
#include <cstdint>
#include <optional>

#include "model/file/RecordTypes.h"

namespace morvak {

class DElement;

struct ElementBinding {
    ElementType type = ElementType::Select;
    QString dataSource;  // the bound data-field name; empty when unbound
    QString format;
    uint8_t formatType = 0;  // FormatType of `format`
    bool keyword = false;
    bool previewEditable = false;
    bool autoSerial = false;
    QString serialFactorId;
    uint8_t editType = 0;  // texts: 0 plain text, 1 list, 2 date
    QString editOptions;   // texts: the list or date definition
};

// The binding of a single-line or multi-line text, a 1-D barcode or a 2-D code; none for every
// other kind.
std::optional<ElementBinding> BindingOf(const DElement& element);

// The data-field name of a picture, text, 1-D barcode or 2-D code; empty for every other kind.
QString BoundFieldName(const DElement& element);

}  // namespace morvak
