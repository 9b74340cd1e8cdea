/*
 * Supplies the refused-character rule and the tip that CharFilterEdit applies to each typed
 * character.
 */
#include "ui/CFileNameEdit.h"

namespace morvak {

const QString& CFileNameEdit::RefusedCharacterTip()
{
    static const QString tip = QStringLiteral("文件名不能包含任何下列字符:\n\\ / : * ? \" < > |");
    return tip;
}

bool CFileNameEdit::IsRefusedCharacter(QChar ch)
{
    // The full stop is refused as well as the characters the tip lists.
    return QStringView(u"\\/:*?\"<>|.").contains(ch);
}

CFileNameEdit::CFileNameEdit(QWidget* parent) : CharFilterEdit(&IsRefusedCharacter, RefusedCharacterTip(), parent) {}

}  // namespace morvak
