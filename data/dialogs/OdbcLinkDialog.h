#pragma once
// The data-link dialog: builds the connection string of a data link from an ODBC data source
// name, an ODBC driver or a workbook file (.xlsx, .xls, .csv), or takes it as typed, and tests it.
// OK hands back the string as shown.
//
//   QString text;
//   if (OdbcLinkDialog::PromptNew(this, text) && !text.isEmpty()) save(text);
//   const QString read = text;  // a data link's editor text
//   if (OdbcLinkDialog::PromptEdit(this, text) && text != read) save(text);

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace morvak {

class OdbcLinkDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDataSourceId = 1001;
    static constexpr int kDriverId = 1002;
    static constexpr int kWorkbookId = 1003;
    static constexpr int kBrowseId = 1004;
    static constexpr int kConnectionStringId = 1005;
    static constexpr int kTestId = 1006;

    explicit OdbcLinkDialog(QWidget* parent = nullptr);

    // A new data link: true with the string after OK, false after Cancel.
    static bool PromptNew(QWidget* parent, QString& connectionString);
    // An existing one: opens on the whole connection string of text (a data link's editor text,
    // lines separated by LF) and, after OK, replaces text by the string shown when it was changed;
    // false after Cancel. Text stays as it was unless the string changed.
    static bool PromptEdit(QWidget* parent, QString& connectionString);

    void SetConnectionString(const QString& text);
    QString ConnectionString() const;

    // Opens the string shown and reports the outcome; true when it opened.
    bool TestConnection();
    // Shows the workbook's connection string.
    void UseWorkbook(const QString& path);

private:
    void FillLists();
    void OnDataSourceChosen(int index);
    void OnDriverChosen(int index);
    void OnBrowse();

    QComboBox* dataSources_;
    QComboBox* drivers_;
    QLineEdit* workbook_;
    QLineEdit* connectionString_;
};

}  // namespace morvak
