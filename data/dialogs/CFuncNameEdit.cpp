/*
 * Gives CharFilterEdit the test and the balloon text that keep the function name to identifier
 * characters.
 */
#include "data/dialogs/CFuncNameEdit.h"

namespace morvak {

CFuncNameEdit::CFuncNameEdit(QWidget* parent)
    : CharFilterEdit(&IsRefusedCharacter, QStringLiteral("函数名只能包含英文字符、数字和“_”"), parent)
{
}

bool CFuncNameEdit::IsRefusedCharacter(QChar ch)
{
    const char16_t c = ch.unicode();
    const bool identifier = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    // Non-printable characters pass, so control codes from editing keys are never refused.
    return !identifier && ch.isPrint();
}

}  // namespace morvak
