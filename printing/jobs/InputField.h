#pragma once
// A data field that the user may edit in the print preview, as the label's elements declare it.

#include <QString>
#include <cstdint>

namespace morvak {

struct InputField {
    // 0 plain text, 1 drop-down list, 2 date (a single-line text's edit kind; 0 for a 1-D barcode),
    // -1 free multi-line text (a multi-line text or a 2-D code).
    int32_t kind = 0;
    QString name;        // the data-field name
    QString definition;  // a single-line text's list or date definition; empty for the other kinds

    friend bool operator==(const InputField&, const InputField&) = default;
};

}  // namespace morvak
