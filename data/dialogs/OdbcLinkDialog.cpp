/*
 * Lays out the data-link dialog, which keeps one text field, the connection string, as its result.
 * Choosing a data source, a driver or a workbook replaces the whole string with one built from
 * that choice, so any extra attributes must be typed afterwards. PromptNew and PromptEdit run the
 * dialog modally and read back the trimmed text of the field. TestConnection opens a DbConnection
 * on that text under a busy cursor and reports the outcome in a message box.
 */
#include "data/dialogs/OdbcLinkDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "data/ConnectionString.h"
#include "data/DataLinkFile.h"
#include "data/DbConnection.h"
#include "data/OdbcBackend.h"
#include "ui/BusyCursor.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/UserFeedback.h"

namespace morvak {

OdbcLinkDialog::OdbcLinkDialog(QWidget* parent)
    : QDialog(parent),
      dataSources_(WithControlId(new QComboBox(this), kDataSourceId)),
      drivers_(WithControlId(new QComboBox(this), kDriverId)),
      workbook_(WithControlId(new QLineEdit(this), kWorkbookId)),
      connectionString_(WithControlId(new QLineEdit(this), kConnectionStringId))
{
    setWindowTitle(QStringLiteral("数据连接"));
    // The workbook path is only set through Browse, which fills it and the connection string
    // together.
    workbook_->setReadOnly(true);
    QPushButton* browse = MakeCommandButton(QStringLiteral("浏览..."), kBrowseId, this);
    QPushButton* test = MakeCommandButton(QStringLiteral("测试连接"), kTestId, this);
    // activated fires only on a user's choice, so setting the index to -1 in FillLists or a string
    // passed to SetConnectionString is never overwritten.
    connect(dataSources_, &QComboBox::activated, this, &OdbcLinkDialog::OnDataSourceChosen);
    connect(drivers_, &QComboBox::activated, this, &OdbcLinkDialog::OnDriverChosen);
    connect(browse, &QPushButton::clicked, this, &OdbcLinkDialog::OnBrowse);
    connect(test, &QPushButton::clicked, this, &OdbcLinkDialog::TestConnection);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("ODBC 数据源："), this), 0, 0);
    grid->addWidget(dataSources_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("ODBC 驱动程序："), this), 1, 0);
    grid->addWidget(drivers_, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("工作簿文件："), this), 2, 0);
    grid->addWidget(workbook_, 2, 1);
    grid->addWidget(browse, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("连接字符串："), this), 3, 0);
    grid->addWidget(connectionString_, 3, 1);
    grid->addWidget(test, 3, 2);
    grid->setColumnStretch(1, 1);
    auto* hint = new QLabel(QStringLiteral("选择数据源、驱动程序或工作簿后，可在连接字符串中补充其他参数"
                                           "（如 Database=、UID=、PWD=）。"),
                            this);
    hint->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(hint);
    layout->addWidget(MakeOkCancelButtons(this));
    resize(520, 220);
    // The lists are filled last, once every widget exists.
    FillLists();
}

void OdbcLinkDialog::FillLists()
{
    QString error;
    std::vector<OdbcBackend::DataSourceName> sources;
    // Either list may come back empty; the dialog still opens and a string can be typed by hand.
    OdbcBackend::ListDataSources(sources, error);
    for (const OdbcBackend::DataSourceName& source : sources) {
        dataSources_->addItem(source.name);
        // The entry text is the name used in the DSN attribute, and the source's description
        // becomes its tooltip.
        dataSources_->setItemData(dataSources_->count() - 1, source.description, Qt::ToolTipRole);
    }
    QStringList drivers;
    OdbcBackend::ListDrivers(drivers, error);
    drivers_->addItems(drivers);
    // No entry is selected at the start, so even the first entry must be picked before it changes
    // the string.
    dataSources_->setCurrentIndex(-1);
    drivers_->setCurrentIndex(-1);
}

bool OdbcLinkDialog::PromptNew(QWidget* parent, QString& connectionString)
{
    OdbcLinkDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    connectionString = dialog.ConnectionString();
    return true;
}

bool OdbcLinkDialog::PromptEdit(QWidget* parent, QString& connectionString)
{
    OdbcLinkDialog dialog(parent);
    // The editor text, whose lines are separated by LF, is turned into one connection string
    // before it is shown.
    const QString shown = DataLinkFile::StringOfEditorText(connectionString);
    dialog.SetConnectionString(shown);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The comparison is against the trimmed shown string because ConnectionString trims. For
    // example, a shown "DSN=a " left untouched gives "DSN=a" on both sides, so the caller's text
    // stays as it was.
    if (dialog.ConnectionString() != shown.trimmed()) connectionString = dialog.ConnectionString();
    return true;
}

void OdbcLinkDialog::SetConnectionString(const QString& text)
{
    connectionString_->setText(text);
}

QString OdbcLinkDialog::ConnectionString() const
{
    return connectionString_->text().trimmed();
}

void OdbcLinkDialog::OnDataSourceChosen(int index)
{
    // Index -1 means nothing is chosen and changes nothing; any other choice replaces the whole
    // string with that source's DSN attribute.
    if (index >= 0) connectionString_->setText(ConnectionAttributeText(QStringLiteral("DSN"), dataSources_->itemText(index)));
}

void OdbcLinkDialog::OnDriverChosen(int index)
{
    if (index >= 0)
        connectionString_->setText(ConnectionAttributeText(QStringLiteral("Driver"), drivers_->itemText(index), true));
}

void OdbcLinkDialog::OnBrowse()
{
    // The browser starts at the current workbook path. A cancelled browser returns an empty path,
    // which changes nothing.
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("选择工作簿"), workbook_->text(),
                                                      QStringLiteral("工作簿文件 (*.xlsx *.xls *.csv)"));
    if (!path.isEmpty()) UseWorkbook(path);
}

void OdbcLinkDialog::UseWorkbook(const QString& path)
{
    workbook_->setText(path);
    connectionString_->setText(DbConnection::WorkbookConnectionText(path));
}

bool OdbcLinkDialog::TestConnection()
{
    const QString text = ConnectionString();
    // An empty or whitespace-only field fails at once with a balloon at the field, without trying
    // to connect.
    if (text.isEmpty()) {
        UserFeedback::Current().balloon(connectionString_, QStringLiteral("请输入连接字符串！"));
        return false;
    }
    DbConnection connection;
    bool opened = false;
    {
        const BusyCursor busy;
        opened = connection.Open(text);
    }
    if (opened) {
        UserFeedback::Current().message(QStringLiteral("测试连接成功。"), this);
    } else {
        UserFeedback::Current().message(QStringLiteral("测试连接失败：\n") + connection.LastError(), this);
    }
    return opened;
}

}  // namespace morvak
