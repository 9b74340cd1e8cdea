#pragma once
// The text editor that a list opens over one cell. When its column has a set of valid
// characters, typed characters outside the set are refused with a beep; copy, cut, paste,
// Backspace and other control keys always pass.

#include <QLineEdit>
#include <QString>

namespace morvak {

class CInPlaceEdit : public QLineEdit {
    Q_OBJECT
public:
    // validChars: the characters accepted; empty accepts every character.
    CInPlaceEdit(const QString& validChars, QWidget* parent);

    const QString& ValidChars() const { return validChars_; }
    bool Accepts(const QString& text) const;

signals:
    // A typed or composed text was refused.
    void charRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void Refuse();

    QString validChars_;
};

}  // namespace morvak
