#pragma once
// The print-time element of one unpacked label-file record, at the print resolution, with the texts
// the loader sets: the stored content as current and default value, and the format where it is
// allowed.

#include <QString>
#include <cstdint>
#include <memory>

#include "model/file/ElementRecord.h"
#include "model/file/PaperRecord.h"
#include "model/print/KElement.h"

namespace morvak {

struct PrintElement {
    std::unique_ptr<KElement> element;  // null: the record gives no element
    QString dataSource;                 // of a text, barcode or 2-D code; empty otherwise
    bool keyword = false;
    QString flowId;  // serial-number factor of a version-7 text or code bound to one
};

class PrintElementBuilder {
public:
    PrintElementBuilder(int32_t dpi, const PaperRecord& paper, int version);

    // Serial-number variables, unknown types and icons without points give no element.
    PrintElement Build(const ElementRecord& record) const;

private:
    int32_t dpi_;
    const PaperRecord& paper_;
    int version_;
};

}  // namespace morvak
