#pragma once
// A month calendar with "确定" and "取消" below it, on white. OK keeps the selected date.

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace morvak {

class CDrawButton;

class CDatePickerDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDatePickerDlg(QWidget* parent = nullptr);

    // The date selected when the dialog ended with OK; null before.
    QDate PickedDate() const { return picked_; }
    QCalendarWidget* Calendar() const { return calendar_; }
    CDrawButton* OkButton() const { return ok_; }
    CDrawButton* CancelButton() const { return cancel_; }

    void accept() override;

private:
    void Arrange();

    QCalendarWidget* calendar_;
    CDrawButton* ok_;
    CDrawButton* cancel_;
    QDate picked_;
};

}  // namespace morvak
