#pragma once
// One editable field of a data row as the data-entry forms show it.

#include <QString>
#include <cstdint>

namespace morvak {

struct FormInputEntry {
    // How the field is entered: 0 a text box, 1 a drop-down list, 2 a date box, -1 a multi-line text
    // area; the forms take any other value as a text box.
    int32_t kind = 0;
    QString value;       // the field's value in the row; what the form edits
    QString definition;  // the list's "items" or the date's "format" as JSON text; empty for the other kinds
    QString hint;        // grey text beside the input
};

}  // namespace morvak
