#pragma once
// A cell editor with a "..." button 30 pixels wide at its right: the button runs a chooser (font,
// file or style dialog) that may replace the text; a chosen text is committed at once.

#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

namespace morvak {

class PropertyDialogEdit : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 30;

    // chooser gets the current text and answers whether the user chose (and changed it).
    using Chooser = std::function<bool(QString& text)>;

    PropertyDialogEdit(bool typed, Chooser chooser, QWidget* parent);

    QLineEdit* Line() const { return line_; }
    QToolButton* Button() const { return button_; }
    QString Text() const;
    void SetText(const QString& text);

    // Runs the chooser; true when it chose.
    bool OnClickButton();

signals:
    void chosen();

private:
    QLineEdit* line_;
    QToolButton* button_;
    Chooser chooser_;
};

}  // namespace morvak
