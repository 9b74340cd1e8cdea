#pragma once
// "数据列编辑": one column of a data grid: heading, fixed text, the row member that fills it,
// alignment, width weight (1 to 10000) and wrapping. The opener sets the values, runs exec() and
// reads them after Accepted; OK refuses an empty heading, member or weight.

#include <QDialog>
#include <QString>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace morvak {

class CountEdit;

class CGridEditorDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15361;
    static constexpr int kNameId = 13223;
    static constexpr int kValueId = 14075;
    static constexpr int kDataSourceId = 13222;
    static constexpr int kLeftId = 13249;
    static constexpr int kRightId = 13250;
    static constexpr int kCentreId = 13251;
    static constexpr int kWeightId = 15393;
    static constexpr int kWeightSpinId = 15394;
    static constexpr int kMultilineId = 15424;

    explicit CGridEditorDlg(QWidget* parent = nullptr);

    // Shows the values, then runs the modal loop.
    int exec() override;
    // Closes with Accepted only when the checks pass.
    void accept() override;

    QString name;
    QString value;
    QString dataSource;
    int32_t align = 0;   // 0 left, 1 centre, 2 right
    int32_t weight = 1;  // 1 to 10000
    int32_t multiline = 0;

private:
    bool TakeControls();

    QLineEdit* name_;
    QLineEdit* value_;
    QLineEdit* dataSource_;
    QRadioButton* left_;
    QRadioButton* right_;
    QRadioButton* centre_;
    CountEdit* weight_;
    QCheckBox* multiline_;
};

}  // namespace morvak
