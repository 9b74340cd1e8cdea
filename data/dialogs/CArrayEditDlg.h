#pragma once
// Edits a set of texts, one per line. Its text is a JSON array of strings: set before the dialog
// runs and read after it ends with OK. Each distinct string appears once, in the order of its
// first occurrence; elements that are not strings are dropped.

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace morvak {

class CArrayEditDlg : public QDialog {
    Q_OBJECT
public:
    explicit CArrayEditDlg(QWidget* parent = nullptr);

    // Shows the strings of a JSON array (or null); other text leaves the lines empty.
    void SetText(const QString& text);
    // The JSON array in the styled form; after OK, the distinct lines.
    const QString& Text() const { return text_; }
    QPlainTextEdit* Lines() const { return lines_; }

    void accept() override;

private:
    QString text_;
    QPlainTextEdit* lines_;
};

}  // namespace morvak
