#pragma once
// "日期格式编辑": writes and tries the date pattern of a serial-number factor (FormatTime
// conversions) against the current time. The opener sets `format`, runs exec() and, after
// Accepted, takes `format` back; it is then a pattern that formats. There is no cancel button:
// closing the window rejects.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

namespace morvak {

class CFlowDateDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15218;
    static constexpr int kPreviewId = 13232;
    static constexpr int kHelpId = 15244;
    static constexpr int kFormatEditId = 15245;
    static constexpr int kResultId = 15247;

    explicit CFlowDateDlg(QWidget* parent);

    // Shows `format` and the help, then runs the modal loop.
    int exec() override;
    // Closes only when the pattern previews.
    void accept() override;

    // The conversions the pattern may use, one per line.
    static QString HelpText();
    // Formats the current time with the edit's pattern into the result; false, after telling the
    // user, for an empty edit or a pattern that gives no text.
    bool PreviewFormat();

    QString format;

private:
    QLineEdit* edit_;
    QLabel* result_;
    QLabel* help_;
};

}  // namespace morvak
