/*
 * Edits one data set: a data link chosen from the combo box, the tables and fields read from that
 * link's database, and the SQL text, saved together with the field types the SQL yields. exec
 * checks 用户, lists the data links and, given a path, loads the set, which may select its link and
 * list its tables. Picking a link lists tables, picking a table lists fields, and the insert
 * buttons and lists put text at the SQL cursor. Saving runs the SQL to collect its fields before
 * writing the file, and after any save closing counts as Accepted.
 */
#include "data/dialogs/CDataSetEditorDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <vector>

#include "data/AdoTypes.h"
#include "data/DataFolders.h"
#include "data/DataLinkFile.h"
#include "data/DataSetFile.h"
#include "data/DbConnection.h"
#include "data/dialogs/CDataSetPreviewDlg.h"
#include "data/dialogs/OdbcLinkDialog.h"
#include "foundation/SpecialFile.h"
#include "ui/BusyCursor.h"
#include "ui/CFileNameDlg.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// One SQL insert button: control id, caption and the text put at the cursor, padded with spaces.
struct InsertButton {
    int id;
    const char* caption;
    const char* text;
};

// Laid out five per row in table order with 清空 in the next slot, e.g. the 14 entries fill slots 0
// to 13 and 清空 takes slot 14, row 2 column 4.
constexpr InsertButton kInsertButtons[] = {
    {14129, "SELECT", " SELECT "},           {14143, "*", " * "},
    {14130, "FROM", " FROM "},               {14131, "WHERE", " WHERE "},
    {14132, "LEFT JOIN", " LEFT JOIN  ON "}, {14133, "RIGHT JOIN", " RIGHT JOIN  ON "},
    {14134, "INNER JOIN", " INNER JOIN  ON "}, {14139, "IN", " IN () "},
    {14140, "NOT IN", " NOT IN () "},        {14141, "IS NULL", " IS NULL "},
    {14142, "IS NOT NULL", " IS NOT NULL "}, {14135, "ORDER BY", " ORDER BY "},
    {14137, "ASC", " ASC "},                 {14138, "DESC", " DESC "},
};

// Table filter values kept in tableFilter_ and cast to DbTableFilter for TablePassesFilter.
constexpr int kUserFilter = 1;
constexpr int kSystemFilter = -1;
constexpr int kAllFilter = 0;

}  // namespace

CDataSetEditorDlg::CDataSetEditorDlg(const QString& dataLinkFolder, const QString& dataSetFolder,
                                     const QString& dataSetPath, const QString& dataSetName, QWidget* parent)
    : QDialog(parent),
      dataLinkFolder_(dataLinkFolder),
      dataSetFolder_(dataSetFolder),
      dataSetPath_(dataSetPath),
      dataSetName_(dataSetName)
{
    setWindowTitle(QStringLiteral("数据集编辑"));
    SetControlId(this, 15053);
    BuildControls();
}

void CDataSetEditorDlg::BuildControls()
{
    // 当前数据集
    nameLabel_ = WithControlId(new QLabel(this), kNameLabelId);
    QPushButton* preview = MakeCommandButton(QStringLiteral("预览"), kPreviewId, this);
    QPushButton* save = MakeCommandButton(QStringLiteral("保存"), kSaveId, this);
    // Save As has a button but starts hidden; OnSave reaches OnSaveAs when the set has no name.
    QPushButton* saveAs = MakeCommandButton(QStringLiteral("另存为"), 15065, this);
    saveAs->hide();
    // Control id 2 for 取消; it runs reject, which reports Accepted after a save.
    QPushButton* cancel = MakeCommandButton(QStringLiteral("取消"), 2, this);
    connect(preview, &QPushButton::clicked, this, &CDataSetEditorDlg::OnPreview);
    connect(save, &QPushButton::clicked, this, &CDataSetEditorDlg::OnSave);
    connect(saveAs, &QPushButton::clicked, this, &CDataSetEditorDlg::OnSaveAs);
    connect(cancel, &QPushButton::clicked, this, &CDataSetEditorDlg::reject);
    auto* nameGroup = new QGroupBox(QStringLiteral("当前数据集"), this);
    auto* nameLayout = new QHBoxLayout(nameGroup);
    nameLayout->addWidget(nameLabel_, 1);
    for (QPushButton* button : {preview, save, saveAs, cancel}) nameLayout->addWidget(button);

    // 数据源
    dataLinks_ = WithControlId(new QComboBox(this), kDataLinkListId);
    QPushButton* reload = MakeCommandButton(QStringLiteral("刷新"), kReloadLinksId, this);
    QPushButton* newLink = MakeCommandButton(QStringLiteral("新建"), kNewLinkId, this);
    QPushButton* editLink = MakeCommandButton(QStringLiteral("编辑"), kEditLinkId, this);
    // Choosing a link lists its tables; LoadDataLinks and the other programmatic changes block
    // this signal.
    connect(dataLinks_, &QComboBox::currentIndexChanged, this, &CDataSetEditorDlg::OnDataLinkChosen);
    connect(reload, &QPushButton::clicked, this, &CDataSetEditorDlg::LoadDataLinks);
    connect(newLink, &QPushButton::clicked, this, &CDataSetEditorDlg::OnNewDataSource);
    connect(editLink, &QPushButton::clicked, this, &CDataSetEditorDlg::OnEditDataSource);
    auto* linkGroup = new QGroupBox(QStringLiteral("数据源"), this);
    auto* linkLayout = new QGridLayout(linkGroup);
    linkLayout->addWidget(dataLinks_, 0, 0, 1, 3);
    linkLayout->addWidget(reload, 1, 0);
    linkLayout->addWidget(newLink, 1, 1);
    linkLayout->addWidget(editLink, 1, 2);

    // 数据表
    tables_ = WithControlId(new QListWidget(this), kTableListId);
    tables_->setSelectionMode(QAbstractItemView::SingleSelection);
    userTables_ = WithControlId(new QRadioButton(QStringLiteral("用户"), this), kUserTablesId);
    systemTables_ = WithControlId(new QRadioButton(QStringLiteral("系统"), this), kSystemTablesId);
    allTables_ = WithControlId(new QRadioButton(QStringLiteral("全部"), this), kAllTablesId);
    auto* filters = new QButtonGroup(this);
    for (QRadioButton* radio : {userTables_, systemTables_, allTables_}) filters->addButton(radio);
    QPushButton* insertTable = MakeCommandButton(QStringLiteral("添加表到SQL"), kInsertTableId, this);
    connect(tables_, &QListWidget::itemSelectionChanged, this, &CDataSetEditorDlg::OnTableChosen);
    // Double-clicking a table inserts its name into the SQL, as the 添加表到SQL button does.
    connect(tables_, &QListWidget::itemDoubleClicked, this, &CDataSetEditorDlg::InsertSelectedTable);
    connect(userTables_, &QRadioButton::clicked, this, [this] { OnFilterChosen(kUserFilter); });
    connect(systemTables_, &QRadioButton::clicked, this, [this] { OnFilterChosen(kSystemFilter); });
    connect(allTables_, &QRadioButton::clicked, this, [this] { OnFilterChosen(kAllFilter); });
    connect(insertTable, &QPushButton::clicked, this, &CDataSetEditorDlg::InsertSelectedTable);
    auto* tableGroup = new QGroupBox(QStringLiteral("数据表"), this);
    auto* tableLayout = new QGridLayout(tableGroup);
    tableLayout->addWidget(tables_, 0, 0, 1, 3);
    tableLayout->addWidget(userTables_, 1, 0);
    tableLayout->addWidget(systemTables_, 1, 1);
    tableLayout->addWidget(allTables_, 1, 2);
    tableLayout->addWidget(insertTable, 2, 0, 1, 3);

    // 表字段
    fields_ = WithControlId(new QListWidget(this), kFieldListId);
    // Several fields may be picked; InsertSelectedFields puts them in list order.
    fields_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QPushButton* insertFields = MakeCommandButton(QStringLiteral("添加字段到SQL"), kInsertFieldsId, this);
    connect(fields_, &QListWidget::itemDoubleClicked, this, &CDataSetEditorDlg::InsertSelectedFields);
    connect(insertFields, &QPushButton::clicked, this, &CDataSetEditorDlg::InsertSelectedFields);
    auto* fieldGroup = new QGroupBox(QStringLiteral("表字段"), this);
    auto* fieldLayout = new QVBoxLayout(fieldGroup);
    fieldLayout->addWidget(fields_, 1);
    fieldLayout->addWidget(insertFields);

    // SQL
    sql_ = WithControlId(new QPlainTextEdit(this), kSqlEditId);
    sql_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* sqlGroup = new QGroupBox(QStringLiteral("SQL"), this);
    auto* sqlLayout = new QVBoxLayout(sqlGroup);
    auto* insertGrid = new QGridLayout;
    QPushButton* clearSql = MakeCommandButton(QStringLiteral("清空"), kClearSqlId, this);
    connect(clearSql, &QPushButton::clicked, sql_, &QPlainTextEdit::clear);
    int slot = 0;
    for (const InsertButton& entry : kInsertButtons) {
        QPushButton* button = MakeCommandButton(QString::fromLatin1(entry.caption), entry.id, this);
        const QString text = QString::fromLatin1(entry.text);
        // Each button captures its own text, so the slot needs no lookup in the table.
        connect(button, &QPushButton::clicked, this, [this, text] { InsertSql(text); });
        insertGrid->addWidget(button, slot / 5, slot % 5);
        ++slot;
    }
    insertGrid->addWidget(clearSql, slot / 5, slot % 5);
    sqlLayout->addLayout(insertGrid);
    sqlLayout->addWidget(sql_, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(linkGroup);
    left->addWidget(tableGroup, 1);
    left->addWidget(fieldGroup, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addWidget(sqlGroup, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameGroup);
    layout->addLayout(body, 1);
    resize(820, 600);
}

int CDataSetEditorDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CDataSetEditorDlg::OnInitDialog()
{
    // The filter is reset to 用户 on each exec, before any table list is built from tableFilter_.
    userTables_->setChecked(true);
    tableFilter_ = kUserFilter;
    LoadDataLinks();
    if (!dataSetName_.isEmpty()) nameLabel_->setText(dataSetName_);
    // The set is loaded after the links are listed, since loading selects its link by name among
    // them.
    if (!dataSetPath_.isEmpty()) LoadDataSet(dataSetPath_);
}

void CDataSetEditorDlg::reject()
{
    // After a successful save, cancelling or closing still ends with Accepted so the caller
    // reloads its list.
    if (saved_) {
        done(QDialog::Accepted);
        return;
    }
    QDialog::reject();
}

void CDataSetEditorDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter and Return reaching the dialog are swallowed, so they never press a default button or
    // close it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDataSetEditorDlg::LoadDataLinks()
{
    // Signals are blocked so refilling does not run OnDataLinkChosen; the combo ends with no
    // current item while the table and field lists keep their contents.
    const QSignalBlocker quiet(dataLinks_);
    dataLinks_->clear();
    dataLinks_->addItems(ListDataFileNames(dataLinkFolder_, kDataLinkSuffix));
    dataLinks_->setCurrentIndex(-1);
}

bool CDataSetEditorDlg::GetConnectionString(int index, QString& connectionText)
{
    QString path;
    // The link file must exist at the name's path; otherwise the user is offered removal of the
    // item and false is returned.
    if (DataFilePath(dataLinkFolder_, dataLinks_->itemText(index), kDataLinkSuffix, path) && DataLinkFile::Exists(path)) {
        connectionText = DataLinkFile::ConnectionText(path);
        return true;
    }
    OfferToRemoveDataLink(index);
    return false;
}

void CDataSetEditorDlg::OfferToRemoveDataLink(int index)
{
    if (!UserFeedback::Current().ask(QStringLiteral("选中的数据源不存在，是否从列表中移除此项？"), this)) return;
    const QSignalBlocker quiet(dataLinks_);
    // Removing the current item would move the current index to another item; resetting to -1
    // leaves none chosen, with signals blocked so no tables are reloaded.
    const bool wasCurrent = dataLinks_->currentIndex() == index;
    dataLinks_->removeItem(index);
    if (wasCurrent) dataLinks_->setCurrentIndex(-1);
}

bool CDataSetEditorDlg::GetSelectedConnectionString(QString& connectionText)
{
    const int index = dataLinks_->currentIndex();
    if (index < 0) {
        UserFeedback::Tell(QStringLiteral("请选择一个数据源！"), this);
        return false;
    }
    return GetConnectionString(index, connectionText);
}

void CDataSetEditorDlg::LoadDataSet(const QString& path)
{
    DataSetFile dataSet;
    const DataSetFile::Status status = DataSetFile::Load(path, dataSet);
    if (status == DataSetFile::Status::NotRegularFile) return UserFeedback::Tell(NotRegularFileMessage(path), this);
    if (status == DataSetFile::Status::Unreadable) return UserFeedback::Tell(QStringLiteral("读取数据集文件出错！"), this);
    // Any other non-Ok status is dropped silently, leaving the link choice and SQL as they were.
    if (status != DataSetFile::Status::Ok) return;
    if (dataSet.dataSourceIsText) {
        // A missing link clears the selection; otherwise only a link whose name differs from its
        // path's file name is looked up in the combo box.
        const DataSetFile::DataLink link = dataSet.ResolveDataLink();
        if (link.missing) {
            UserFeedback::Tell(QStringLiteral("注意：当前数据集所绑定的数据源不存在！"), this);
            const QSignalBlocker quiet(dataLinks_);
            dataLinks_->setCurrentIndex(-1);
        } else if (link.name != QFileInfo(link.path).fileName()) {
            // The item of the whole name, so that "A" never selects "AB".
            const int index = dataLinks_->findText(link.name, Qt::MatchFixedString);
            if (index >= 0) {
                {
                    const QSignalBlocker quiet(dataLinks_);
                    dataLinks_->setCurrentIndex(index);
                }
                QString connectionText;
                if (GetConnectionString(index, connectionText)) LoadTables(connectionText);
            }
        }
    }
    // The SQL is set even when the link is missing, so the text is still there to edit.
    if (dataSet.sqlIsText) sql_->setPlainText(dataSet.sql);
}

void CDataSetEditorDlg::LoadTables(const QString& connectionText)
{
    // Both lists are emptied first, so an open or listing failure leaves them empty after the
    // error message.
    fields_->clear();
    tables_->clear();
    // BusyCursor is held for the rest of the method, covering the connection and the listing.
    const BusyCursor busy;
    DbConnection connection;
    std::vector<DbTable> tables;
    if (!connection.Open(connectionText) || !connection.ListTables(tables))
        return UserFeedback::Tell(connection.LastError(), this);
    for (const DbTable& table : tables) {
        if (TablePassesFilter(static_cast<DbTableFilter>(tableFilter_), table.type)) tables_->addItem(table.name);
    }
}

void CDataSetEditorDlg::LoadFields(const QString& connectionText, const QString& table)
{
    fields_->clear();
    // "*" is always the first entry, even when the table cannot be read.
    fields_->addItem(QStringLiteral("*"));
    const BusyCursor busy;
    DbConnection connection;
    if (!connection.Open(connectionText)) return UserFeedback::Tell(connection.LastError(), this);
    const std::unique_ptr<DbRecordset> rows =
        connection.Execute(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(connection.QuoteIdentifier(table)));
    if (!rows) return UserFeedback::Tell(connection.LastError(), this);
    for (const DbColumn& column : rows->Columns()) {
        // Only columns whose type a data set accepts are listed.
        if (IsDataSetFieldType(column.type)) fields_->addItem(column.name);
    }
}

void CDataSetEditorDlg::OnDataLinkChosen()
{
    const int index = dataLinks_->currentIndex();
    if (index < 0) {
        fields_->clear();
        tables_->clear();
        return;
    }
    QString connectionText;
    if (GetConnectionString(index, connectionText)) LoadTables(connectionText);
}

void CDataSetEditorDlg::OnTableChosen()
{
    const QList<QListWidgetItem*> selected = tables_->selectedItems();
    if (selected.isEmpty()) {
        fields_->clear();
        return;
    }
    // Only the first selected table is used; the list allows a single selection.
    const QString table = selected.first()->text();
    QString connectionText;
    // Fields need the current link's connection; GetSelectedConnectionString tells the user when
    // none is chosen.
    if (GetSelectedConnectionString(connectionText)) LoadFields(connectionText, table);
}

void CDataSetEditorDlg::OnFilterChosen(int filter)
{
    // Compares by sign range, so a repeated click on the checked filter reloads nothing, e.g.
    // tableFilter_ 1 and a click on 用户 gives current true and returns.
    const bool current = filter == kUserFilter     ? tableFilter_ >= 1
                         : filter == kSystemFilter ? tableFilter_ < 0
                                                   : tableFilter_ == 0;
    if (current) return;
    tableFilter_ = filter;
    // A changed filter relists the current link's tables at once; with no link the lists are just
    // emptied.
    const int index = dataLinks_->currentIndex();
    if (index < 0) {
        fields_->clear();
        tables_->clear();
        return;
    }
    QString connectionText;
    if (GetConnectionString(index, connectionText)) LoadTables(connectionText);
}

void CDataSetEditorDlg::InsertSql(const QString& text)
{
    QTextCursor cursor = sql_->textCursor();
    // The text replaces any selection at the cursor, and the cursor ends after it.
    cursor.insertText(text);
    sql_->setTextCursor(cursor);
}

void CDataSetEditorDlg::InsertSelectedTable()
{
    const QList<QListWidgetItem*> selected = tables_->selectedItems();
    if (!selected.isEmpty()) InsertSql(selected.first()->text());
}

void CDataSetEditorDlg::InsertSelectedFields()
{
    std::vector<int> rows;
    for (const QListWidgetItem* item : fields_->selectedItems()) rows.push_back(fields_->row(item));
    if (rows.empty()) return;
    // selectedItems comes in selection order; sorting the rows gives list order, e.g. picking C
    // then A inserts "A,C" with no spaces.
    std::sort(rows.begin(), rows.end());
    QStringList names;
    for (const int row : rows) names.append(fields_->item(row)->text());
    InsertSql(names.join(QLatin1Char(',')));
}

// Runs the SQL itself to learn its column types; a failure at any step is told to the user and
// returns false with fields unchanged.
bool CDataSetEditorDlg::CollectFields(QString& connectionText, QString& sql, FieldTypeMap& fields)
{
    if (!GetSelectedConnectionString(connectionText)) return false;
    sql = sql_->toPlainText();
    if (sql.isEmpty()) {
        UserFeedback::Tell(QStringLiteral("SQL不能为空！"), this);
        return false;
    }
    const BusyCursor busy;
    DbConnection connection;
    if (!connection.Open(connectionText)) {
        UserFeedback::Tell(connection.LastError(), this);
        return false;
    }
    const std::unique_ptr<DbRecordset> rows = connection.Execute(sql);
    if (!rows) {
        UserFeedback::Tell(connection.LastError(), this);
        return false;
    }
    fields = CollectFieldTypes(rows->Columns());
    return true;
}

bool CDataSetEditorDlg::MakeFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir()) return true;
    // A file or dangling link in the folder's place is removed before mkpath; a failed removal
    // returns false.
    if ((info.exists() || info.isSymLink()) && !QFile::remove(folder)) return false;
    return QDir().mkpath(folder);
}

// Returns 1 on success and 0 after telling the user of a failure; callers compare with 1.
int CDataSetEditorDlg::SaveDataSet(const QString& connectionText, const QString& sql, const FieldTypeMap& fields,
                                   const QString& name)
{
    DataSetFile dataSet;
    // The data source stored is the link path derived from the connection text.
    DataLinkFile::PathFromConnectionText(connectionText, dataSet.dataSource);
    dataSet.sql = sql;
    dataSet.fields = fields;
    if (!MakeFolder(dataSetFolder_)) {
        UserFeedback::Tell(QStringLiteral("保存失败：创建数据集目录失败！"), this);
        return 0;
    }
    QString path;
    // A name that yields no path is reported as a write failure.
    if (!DataFilePath(dataSetFolder_, name, kDataSetSuffix, path) || !dataSet.Save(path)) {
        UserFeedback::Tell(QStringLiteral("操作失败：写入数据出错！"), this);
        return 0;
    }
    return 1;
}

void CDataSetEditorDlg::OnSave()
{
    const QString name = nameLabel_->text();
    // A set with no name yet, as after 添加, goes through Save As to ask for one.
    if (name.isEmpty()) return OnSaveAs();
    QString connectionText;
    QString sql;
    FieldTypeMap fields;
    // saved_ is set only after both collecting and writing succeed; the dialog stays open.
    if (CollectFields(connectionText, sql, fields) && SaveDataSet(connectionText, sql, fields, name) == 1) saved_ = true;
}

void CDataSetEditorDlg::OnSaveAs()
{
    QString connectionText;
    QString sql;
    FieldTypeMap fields;
    if (!CollectFields(connectionText, sql, fields)) return;
    CFileNameDlg prompt(QString(), this);
    // takenNames_ holds what SetTakenNames received from the list dialog.
    prompt.SetTakenNames(takenNames_);
    if (prompt.exec() != QDialog::Accepted) return;
    if (SaveDataSet(connectionText, sql, fields, prompt.Name()) != 1) return;
    nameLabel_->setText(prompt.Name());
    saved_ = true;
    // Save As closes the dialog as Accepted once the file is written.
    done(QDialog::Accepted);
}

void CDataSetEditorDlg::OnPreview()
{
    QString connectionText;
    if (!GetSelectedConnectionString(connectionText)) return;
    const QString sql = sql_->toPlainText();
    if (sql.isEmpty()) return UserFeedback::Tell(QStringLiteral("SQL不能为空！"), this);
    CDataSetPreviewDlg preview(connectionText, sql, this);
    // The preview runs the editor's current SQL, saved or not.
    preview.exec();
}

void CDataSetEditorDlg::OnNewDataSource()
{
    QString connectionString;
    // An empty connection string is treated as cancelled.
    if (!OdbcLinkDialog::PromptNew(this, connectionString) || connectionString.isEmpty()) return;
    QStringList taken;
    // The combo's names go to the name prompt as taken names.
    for (int i = 0; i < dataLinks_->count(); ++i) taken.append(dataLinks_->itemText(i));
    CFileNameDlg prompt(QString(), this);
    prompt.SetTakenNames(taken);
    if (prompt.exec() != QDialog::Accepted) return;
    if (!MakeFolder(dataLinkFolder_)) return UserFeedback::Tell(QStringLiteral("保存失败：创建数据源目录失败！"), this);
    QString path;
    if (!DataFilePath(dataLinkFolder_, prompt.Name(), kDataLinkSuffix, path) ||
        !DataLinkFile::Write(path, connectionString)) {
        return UserFeedback::Tell(QStringLiteral("保存失败：写入数据源配置文件出错。"), this);
    }
    // The new item is appended with signals blocked and the old index restored, so the current
    // link and its tables stay.
    const QSignalBlocker quiet(dataLinks_);
    const int current = dataLinks_->currentIndex();
    dataLinks_->addItem(prompt.Name());
    dataLinks_->setCurrentIndex(current);
}

void CDataSetEditorDlg::OnEditDataSource()
{
    const int index = dataLinks_->currentIndex();
    if (index < 0) return UserFeedback::Tell(QStringLiteral("请选择一个数据源！"), this);
    QString path;
    if (!DataFilePath(dataLinkFolder_, dataLinks_->itemText(index), kDataLinkSuffix, path) ||
        !DataLinkFile::Exists(path)) {
        OfferToRemoveDataLink(index);
        return;
    }
    QString read;
    // A read failure is reported, yet the link editor still opens.
    if (!DataLinkFile::ReadEditorText(path, read)) UserFeedback::Tell(QStringLiteral("读取数据源配置文件出错。"), this);
    // Confirmed unchanged, the file keeps its bytes.
    QString text = read;
    if (!OdbcLinkDialog::PromptEdit(this, text) || text == read) return;
    // A failed write is reported; the combo and lists are left as they are.
    if (!DataLinkFile::Write(path, text)) UserFeedback::Tell(QStringLiteral("保存失败：写入数据源配置文件出错。"), this);
}

}  // namespace morvak
