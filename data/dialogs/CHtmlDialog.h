#pragma once
// A dialog that shows the print-data form page ("qrc:/html/15218.html") in a web view and fills
// its container "divContent" with the HTML of a subclass once the page has loaded. The page
// reaches the dialog through window.external (a web channel): the date inputs' calendar button
// calls DatePicker, "ButtonOK" and "ButtonCancel" end the dialog, and Escape in the page cancels.
// Enter does nothing outside a text area. OK reads every input back in one script, hands the
// values found to the subclass and ends with Accepted; Cancel and Escape change nothing.

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QWebEngineView;

namespace morvak {

class CHtmlDialog : public QDialog {
    Q_OBJECT
public:
    // Lets the user pick a date; false when cancelled. By default CDatePickerDlg.
    using DatePickerFunction = std::function<bool(QWidget* parent, QDate& date)>;
    DatePickerFunction datePicker;

    // Reads the inputs, then ends with Accepted (once the page has answered).
    void accept() override;
    // Lets the user pick a date and writes it, formatted with format (FormatDateTime's tokens), into
    // the value of the element with that id or name.
    void DatePicker(const QString& id, const QString& format);

    QWebEngineView* View() const { return view_; }
    // Whether the form's HTML is in the page.
    bool IsFormShown() const { return formShown_; }

signals:
    void formShown();

protected:
    explicit CHtmlDialog(QWidget* parent);

    virtual QString FormHtml() const = 0;
    // The ids or names of the inputs OK reads.
    virtual QStringList InputNames() const = 0;
    // Takes the values read (id or name → value), only of the inputs that were found.
    virtual void ApplyValues(const std::map<QString, QString>& found) = 0;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InstallScripts();
    void OnLoadFinished(bool ok);
    void OnValuesRead(const QVariant& result);

    QWebEngineView* view_;
    bool loadStarted_ = false;
    bool formShown_ = false;
    bool reading_ = false;
};

}  // namespace morvak
