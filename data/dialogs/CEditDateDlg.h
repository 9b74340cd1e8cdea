#pragma once
// "编辑日期格式": edits the pattern of a field entered as a date, with a preview of the current
// date in it. The opener builds the dialog with a DateInputDefinition text, runs exec() and, after
// Accepted, takes `definition` back; Cancel leaves it as it was.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace morvak {

class CEditDateDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15239;
    static constexpr int kPatternEditId = 1000;
    static constexpr int kPreviewId = 1001;
    static constexpr int kDefaultId = 1002;
    static constexpr int kResultId = 1003;
    static constexpr int kHelpId = 1004;

    // Takes the pattern from the definition (empty when it has none).
    explicit CEditDateDlg(const QString& definition, QWidget* parent = nullptr);

    // Shows the token help and, with a pattern, the pattern and its preview; then the modal loop.
    int exec() override;
    // Closes only when the pattern previews; the definition then holds it.
    void accept() override;

    // The token help: one line per token, each ending in a line break.
    static QString TokenHelp();

    QString definition;
    QString pattern;

private:
    void OnInitDialog();
    // Formats the current date with the edit's pattern into the preview; false, after telling the
    // user, when the edit is empty or the pattern cannot be used.
    bool Preview();
    void OnDefault();

    QLineEdit* patternEdit_;
    QLabel* result_;
    QLabel* help_;
};

}  // namespace morvak
