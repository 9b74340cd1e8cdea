#pragma once
// A one-line edit that refuses some typed characters: a key or input-method text holding one is
// dropped (input-method text keeps its other characters) and a balloon tip says what is allowed.
// Pasted text is not filtered.

#include <QLineEdit>
#include <QString>

namespace morvak {

class CharFilterEdit : public QLineEdit {
    Q_OBJECT
public:
    using Refuses = bool (*)(QChar);

    CharFilterEdit(Refuses refuses, QString tip, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool HasRefusedCharacter(const QString& text) const;

    Refuses refuses_;
    QString tip_;
};

}  // namespace morvak
