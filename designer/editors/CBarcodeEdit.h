#pragma once
// The content box of the 1-D barcode wizard: typed characters (keys and input-method commits)
// enter only when the symbology can encode them at the end of the content, whatever the caret
// position. Control characters pass; pasted text is not filtered (the wizard checks the whole
// content on OK).

#include <QLineEdit>
#include <QString>

namespace morvak {

class CBarcodeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CBarcodeEdit(QWidget* parent = nullptr);

    // Stores the type; clears the text when it is not valid content for it.
    void SetBarcodeType(bool checkDigit, const QString& symbology);

    bool CheckDigit() const { return checkDigit_; }
    const QString& Symbology() const { return symbology_; }

    // The characters of typed that the filter passes, entered one by one.
    QString FilterTyped(const QString& typed) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool checkDigit_ = true;
    QString symbology_;  // empty: every printable character is refused
};

}  // namespace morvak
