#pragma once
// A one-line edit for names that become file names: typing any of \ / : * ? " < > | or the full
// stop is refused with a balloon tip naming the forbidden characters. Pasted text is not
// filtered; the file operation that uses such a name reports its own failure.

#include <QString>

#include "ui/CharFilterEdit.h"

namespace morvak {

class CFileNameEdit : public CharFilterEdit {
    Q_OBJECT
public:
    // The balloon text of a refused character.
    static const QString& RefusedCharacterTip();
    // Whether typing ch is refused.
    static bool IsRefusedCharacter(QChar ch);

    explicit CFileNameEdit(QWidget* parent = nullptr);
};

}  // namespace morvak
