/*
 * Manages the data-set files of one folder in a dialog whose single QStandardItemModel feeds two
 * stacked views, a table and an icon list that share one selection model. exec computes the
 * data-link and data-set folders and fills the list before the modal loop, and every command reads
 * its row from the table's selection. Add and modify hand the file to CDataSetEditorDlg and reload
 * the list when it reports Accepted; delete removes the file and the row; preview opens
 * CDataSetPreviewDlg. In choose mode accept loads the chosen set's fields and closes.
 */
#include "data/dialogs/CDataSetDlg.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/DataFolders.h"
#include "data/DataLinkFile.h"
#include "data/DataSetFile.h"
#include "data/dialogs/CDataSetEditorDlg.h"
#include "data/dialogs/CDataSetPreviewDlg.h"
#include "data/dialogs/DataListIcon.h"
#include "foundation/SpecialFile.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// Column order of the model; kColumnCount sizes the model and bounds the loop in RowTexts.
enum DataSetColumn { kNameColumn, kDataLinkColumn, kSqlColumn, kColumnCount };

// Cells are read-only, so neither view can rename a data set in place.
QStandardItem* ReadOnlyCell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

}  // namespace

CDataSetDlg::CDataSetDlg(int mode, QWidget* parent)
    : QDialog(parent),
      mode_(mode),
      model_(new QStandardItemModel(0, kColumnCount, this)),
      reportView_(new QTableView(this)),
      iconView_(new QListView(this)),
      viewButton_(WithControlId(new QToolButton(this), kViewButtonId))
{
    setWindowTitle(QStringLiteral("数据集配置"));
    SetControlId(this, 15020);
    model_->setHorizontalHeaderLabels({QStringLiteral("数据集名称"), QStringLiteral("关联数据源"), QStringLiteral("SQL")});

    reportView_->setModel(model_);
    reportView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    reportView_->setSelectionMode(QAbstractItemView::SingleSelection);
    reportView_->setShowGrid(true);
    reportView_->setWordWrap(false);
    reportView_->setIconSize(QSize(16, 16));
    reportView_->verticalHeader()->hide();
    reportView_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    reportView_->setColumnWidth(kNameColumn, 100);
    reportView_->setColumnWidth(kDataLinkColumn, 100);
    reportView_->setColumnWidth(kSqlColumn, 480);
    iconView_->setModel(model_);
    // Both views share the table's selection model, so a pick made in icon mode is what
    // SelectedRow reads.
    iconView_->setSelectionModel(reportView_->selectionModel());
    iconView_->setViewMode(QListView::IconMode);
    iconView_->setMovement(QListView::Static);
    iconView_->setResizeMode(QListView::Adjust);
    iconView_->setIconSize(QSize(32, 32));
    iconView_->setSelectionBehavior(QAbstractItemView::SelectRows);  // the selection both views share
    iconView_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* views = WithControlId(new QStackedWidget(this), kListId);
    views->addWidget(reportView_);
    views->addWidget(iconView_);

    QPushButton* refresh = MakeCommandButton(QStringLiteral("刷新"), kRefreshId, this);
    QPushButton* add = MakeCommandButton(QStringLiteral("添加"), kAddId, this);
    QPushButton* modify = MakeCommandButton(QStringLiteral("修改"), kModifyId, this);
    QPushButton* remove = MakeCommandButton(QStringLiteral("删除"), kDeleteId, this);
    QPushButton* preview = MakeCommandButton(QStringLiteral("预览"), kPreviewId, this);
    connect(refresh, &QPushButton::clicked, this, &CDataSetDlg::LoadList);
    connect(add, &QPushButton::clicked, this, &CDataSetDlg::OnAdd);
    connect(modify, &QPushButton::clicked, this, &CDataSetDlg::OnModify);
    connect(remove, &QPushButton::clicked, this, &CDataSetDlg::OnDelete);
    connect(preview, &QPushButton::clicked, this, &CDataSetDlg::OnPreview);

    auto* viewMenu = new QMenu(QStringLiteral("查看"), this);
    viewMenu->addAction(QStringLiteral("图标"))->setData(kIconViewCommand);
    viewMenu->addAction(QStringLiteral("列表"))->setData(kReportViewCommand);
    connect(viewMenu, &QMenu::triggered, this, [this](QAction* action) { OnViewMode(action->data().toInt()); });
    viewButton_->setMenu(viewMenu);
    viewButton_->setPopupMode(QToolButton::InstantPopup);
    viewButton_->setText(QStringLiteral("列表"));

    QDialogButtonBox* buttons = MakeOkCancelButtons(this);
    // No OK/Cancel button is auto-default and 刷新 is the default button, so Enter presses 刷新 rather
    // than 确定.
    for (QAbstractButton* button : buttons->buttons()) static_cast<QPushButton*>(button)->setAutoDefault(false);
    buttons->setVisible(mode_ == kChooseMode);
    refresh->setAutoDefault(true);
    refresh->setDefault(true);

    auto* commands = new QHBoxLayout;
    for (QWidget* button : std::initializer_list<QWidget*>{refresh, add, modify, remove, preview, viewButton_})
        commands->addWidget(button);
    commands->addStretch();
    commands->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(views, 1);
    layout->addLayout(commands);
    resize(720, 420);
}

int CDataSetDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CDataSetDlg::accept()
{
    // Manage mode leaves accept empty, so no accept request closes the dialog there.
    if (mode_ == kChooseMode) OnChoose();
}

void CDataSetDlg::OnInitDialog()
{
    // The folders are computed on each exec and must be set before LoadList reads dataSetFolder_.
    dataLinkFolder_ = DataLinkFolder();
    dataSetFolder_ = DataSetFolder();
    LoadList();
}

void CDataSetDlg::LoadList()
{
    // Rows are dropped first, so a missing folder leaves an empty list rather than stale rows.
    model_->removeRows(0, model_->rowCount());
    if (!QFileInfo(dataSetFolder_).isDir()) return;
    for (const QString& name : ListDataFileNames(dataSetFolder_, kDataSetSuffix)) {
        QStandardItem* nameCell = ReadOnlyCell(name);
        nameCell->setIcon(DataListIcon());
        QStandardItem* linkCell = ReadOnlyCell(QString());
        QStandardItem* sqlCell = ReadOnlyCell(QString());
        QString path;
        DataSetFile dataSet;
        // A file that cannot be located or loaded still gets a row, with empty link and SQL cells.
        if (DataFilePath(dataSetFolder_, name, kDataSetSuffix, path) &&
            DataSetFile::Load(path, dataSet) == DataSetFile::Status::Ok) {
            // Only text values are shown; the link cell holds the link's name taken from its path.
            if (dataSet.dataSourceIsText) linkCell->setText(DataLinkFile::NameFromPath(dataSet.dataSource));
            if (dataSet.sqlIsText) sqlCell->setText(dataSet.sql);
        }
        model_->appendRow({nameCell, linkCell, sqlCell});
    }
}

int CDataSetDlg::SelectedRow() const
{
    const QModelIndexList cells = reportView_->selectionModel()->selectedIndexes();
    // Rows are selected whole, so the first selected cell's row is the selected row.
    return cells.isEmpty() ? -1 : cells.first().row();
}

void CDataSetDlg::SelectRow(int row)
{
    reportView_->selectRow(row);
}

int CDataSetDlg::RowCount() const
{
    return model_->rowCount();
}

QStringList CDataSetDlg::RowTexts(int row) const
{
    QStringList texts;
    for (int column = 0; column < kColumnCount; ++column) texts.append(model_->item(row, column)->text());
    return texts;
}

QString CDataSetDlg::RowName(int row) const
{
    return model_->item(row, kNameColumn)->text();
}

QStringList CDataSetDlg::RowNames() const
{
    QStringList names;
    for (int row = 0; row < model_->rowCount(); ++row) names.append(RowName(row));
    return names;
}

bool CDataSetDlg::RowFileExists(int row, QString& path)
{
    // True only when the path can be built and names a regular file; otherwise the user may drop
    // the row, and the caller stops either way.
    if (DataFilePath(dataSetFolder_, RowName(row), kDataSetSuffix, path) && QFileInfo(path).isFile()) return true;
    if (UserFeedback::Current().ask(QStringLiteral("选中的数据集不存在，是否从列表中移除此项？"), this))
        model_->removeRow(row);
    return false;
}

void CDataSetDlg::RunEditor(const QString& path, const QString& name)
{
    CDataSetEditorDlg editor(dataLinkFolder_, dataSetFolder_, path, name, this);
    // The names already listed are passed on to the name prompt of Save As.
    editor.SetTakenNames(RowNames());
    // The list is reloaded only on Accepted; the editor reports Accepted after any save, even when
    // then closed by 取消.
    if (editor.exec() == QDialog::Accepted) LoadList();
}

void CDataSetDlg::OnAdd()
{
    // An empty path and name start a new data set, which the editor then saves through Save As.
    RunEditor(QString(), QString());
}

void CDataSetDlg::OnModify()
{
    const int row = SelectedRow();
    QString path;
    if (row < 0 || !RowFileExists(row, path)) return;
    RunEditor(path, RowName(row));
}

void CDataSetDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0) return UserFeedback::Tell(QStringLiteral("请选中一个数据集！"), this);
    const QString name = RowName(row);
    if (!UserFeedback::Current().ask(QStringLiteral("您确定要删除数据集【%1】？").arg(name), this)) return;
    QString path;
    // A name that yields no path, or a file already gone, still removes the row; only a failed
    // QFile::remove on an existing entry keeps it.
    const bool named = DataFilePath(dataSetFolder_, name, kDataSetSuffix, path);
    // isSymLink covers a link whose target is gone, for which exists() reports false.
    const QFileInfo file(path);
    if (named && (file.exists() || file.isSymLink()) && !QFile::remove(path))
        return UserFeedback::Tell(QStringLiteral("删除失败！"), this);
    model_->removeRow(row);
}

void CDataSetDlg::OnPreview()
{
    const int row = SelectedRow();
    if (row < 0) return UserFeedback::Tell(QStringLiteral("请选择一个数据集！"), this);
    QString path;
    if (!RowFileExists(row, path)) return;
    DataSetFile dataSet;
    const DataSetFile::Status status = DataSetFile::Load(path, dataSet);
    if (status == DataSetFile::Status::NotRegularFile) return UserFeedback::Tell(NotRegularFileMessage(path), this);
    if (status == DataSetFile::Status::Unreadable) return UserFeedback::Tell(QStringLiteral("数据集信息读取出错！"), this);
    // Any other non-Ok status, or a data source or SQL that is not text, counts as a malformed
    // file.
    if (status != DataSetFile::Status::Ok || !dataSet.dataSourceIsText || !dataSet.sqlIsText)
        return UserFeedback::Tell(QStringLiteral("数据集配置格式不正确！"), this);
    // The data source is resolved to its connection text before the preview; a link file that is
    // gone stops here.
    const DataSetFile::DataLink link = dataSet.ResolveDataLink();
    if (link.missing) return UserFeedback::Tell(QStringLiteral("当前数据集所绑定的数据源不存在！"), this);
    if (dataSet.sql.isEmpty()) return UserFeedback::Tell(QStringLiteral("当前数据集的SQL不正确！"), this);
    CDataSetPreviewDlg preview(link.connectionText, dataSet.sql, this);
    preview.exec();
}

void CDataSetDlg::OnViewMode(int command)
{
    // After addWidget the stacked widget is the views' parent, so it is reached through
    // reportView_.
    auto* views = static_cast<QStackedWidget*>(reportView_->parentWidget());
    if (command == kIconViewCommand) {
        views->setCurrentWidget(iconView_);
        viewButton_->setText(QStringLiteral("图标"));
    } else if (command == kReportViewCommand) {
        views->setCurrentWidget(reportView_);
        viewButton_->setText(QStringLiteral("列表"));
    }
}

void CDataSetDlg::OnChoose()
{
    const int row = SelectedRow();
    if (row < 0) return UserFeedback::Tell(QStringLiteral("请选择一个数据集！"), this);
    QString path;
    if (!RowFileExists(row, path)) return;
    // Fields are cleared before loading, so a later choose that fails to load keeps none from an
    // earlier pick.
    fields_.clear();
    DataSetFile dataSet;
    const DataSetFile::Status status = DataSetFile::Load(path, dataSet);
    if (status == DataSetFile::Status::NotRegularFile) return UserFeedback::Tell(NotRegularFileMessage(path), this);
    if (status == DataSetFile::Status::Unreadable) return UserFeedback::Tell(QStringLiteral("数据集信息读取出错！"), this);
    // Unlike preview, any status other than the two read errors, including a malformed file, is
    // accepted with the fields as loaded.
    fields_ = dataSet.fields;
    chosenName_ = RowName(row);
    // QDialog::accept is called directly, since this class's accept would run OnChoose again.
    QDialog::accept();
}

}  // namespace morvak
