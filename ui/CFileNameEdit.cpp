#include "ui/CFileNameEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "ui/UserFeedback.h"

namespace morvak {

namespace {

bool HasRefusedCharacter(const QString& text)
{
    for (const QChar ch : text)
        if (CFileNameEdit::IsRefusedCharacter(ch)) return true;
    return false;
}

}  // namespace

const QString& CFileNameEdit::RefusedCharacterTip()
{
    static const QString tip = QStringLiteral("文件名不能包含任何下列字符:\n\\ / : * ? \" < > |");
    return tip;
}

bool CFileNameEdit::IsRefusedCharacter(QChar ch)
{
    return QStringView(u"\\/:*?\"<>|.").contains(ch);
}

CFileNameEdit::CFileNameEdit(QWidget* parent) : QLineEdit(parent) {}

void CFileNameEdit::keyPressEvent(QKeyEvent* event)
{
    if (HasRefusedCharacter(event->text())) {
        event->accept();
        UserFeedback::Current().balloon(this, RefusedCharacterTip());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CFileNameEdit::inputMethodEvent(QInputMethodEvent* event)
{
    QString committed = event->commitString();
    if (!HasRefusedCharacter(committed)) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    committed.removeIf([](QChar ch) { return IsRefusedCharacter(ch); });
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(committed, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    UserFeedback::Current().balloon(this, RefusedCharacterTip());
}

}  // namespace morvak
