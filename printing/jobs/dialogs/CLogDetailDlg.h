#pragma once
// "打印数据": one print-log row's printed data, as the JSON text or, for an object, as one
// "name: value" line per member.

#include <QDialog>
#include <QString>
#include <string>

class QPlainTextEdit;
class QTabBar;

namespace morvak {

class CLogDetailDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15222;
    enum : int { kTabs = 15252, kTextEdit = 15253 };
    enum : int { kTextTab = 0, kJsonTab = 1 };

    // data: the row's printed data, UTF-8.
    explicit CLogDetailDlg(std::string data, QWidget* parent = nullptr);

    // Shows the data in the selected tab's form.
    void Render();
    // The members of a JSON object in name order, "name: value\r\n" each; empty for anything else.
    static QString MemberLines(const std::string& data);

    QTabBar* Tabs() const { return tabs_; }
    QPlainTextEdit* Edit() const { return edit_; }

private:
    std::string data_;
    QTabBar* tabs_;
    QPlainTextEdit* edit_;
};

}  // namespace morvak
