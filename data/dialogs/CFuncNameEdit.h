#pragma once
// The name field of the function editor: only ASCII letters, digits and "_" can be typed; any
// other printable character is refused with a balloon tip. Editing keys (Backspace, Delete, the
// shortcuts) pass.

#include "ui/CharFilterEdit.h"

namespace morvak {

class CFuncNameEdit : public CharFilterEdit {
    Q_OBJECT
public:
    explicit CFuncNameEdit(QWidget* parent = nullptr);

    // Whether typing ch is refused.
    static bool IsRefusedCharacter(QChar ch);
};

}  // namespace morvak
