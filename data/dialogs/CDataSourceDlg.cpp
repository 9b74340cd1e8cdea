/*
 * Manages the data-link files of one folder through a list: each row shows a file's name without
 * its suffix and its connection string with passwords masked, and carries an index into paths_,
 * the file paths in the order they were added. exec takes the folder and calls OnRefresh, which
 * rebuilds the list and paths_ together. Modify, delete and test act on the row under the
 * selection mark. Add and modify get the string from the replaceable promptNew and promptEdit
 * before writing the file; delete removes the file before the row.
 */
#include "data/dialogs/CDataSourceDlg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "data/ConnectionString.h"
#include "data/DataFolders.h"
#include "data/DataLinkFile.h"
#include "data/DbConnection.h"
#include "data/dialogs/OdbcLinkDialog.h"
#include "foundation/AppFolders.h"
#include "ui/BusyCursor.h"
#include "ui/CFileNameDlg.h"
#include "ui/ControlId.h"
#include "ui/MarkedList.h"
#include "ui/ResourceTable.h"
#include "ui/DialogButtons.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

constexpr uint32_t kRowBitmap = 13481;
// Pixels of this colour become transparent in the row icon.
constexpr QRgb kRowBitmapKey = qRgb(255, 0, 0);

QIcon RowIcon()
{
    const QImage image = WithTransparentKey(LoadBitmapResource(kRowBitmap), kRowBitmapKey);
    // Only the top-left 16×16 of the bitmap is used; a bitmap that fails to load gives an empty
    // icon.
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image.copy(0, 0, 16, 16)));
}

const QString kWriteFailed = QStringLiteral("保存失败：写入数据源配置文件出错。");

}  // namespace

CDataSourceDlg::CDataSourceDlg(QWidget* parent)
    : QDialog(parent),
      promptNew(&OdbcLinkDialog::PromptNew),
      promptEdit(&OdbcLinkDialog::PromptEdit),
      list_(WithControlId(new MarkedList(this), kListId))
{
    setWindowTitle(QStringLiteral("数据源配置"));
    SetControlId(this, kDialogId);
    list_->setHeaderLabels({QStringLiteral("数据源标志"), QStringLiteral("连接字符串")});
    list_->setColumnWidth(kNameColumn, 180);
    list_->setColumnWidth(kStringColumn, 500);
    list_->header()->setStretchLastSection(false);
    list_->setIconSize(QSize(16, 16));

    auto* commands = new QHBoxLayout;
    // Each entry becomes one button in the top row, in this order, with its handler connected to
    // clicked.
    const struct {
        const char* text;
        int id;
        void (CDataSourceDlg::*run)();
    } buttons[] = {
        {"刷新", kRefreshId, &CDataSourceDlg::OnRefresh}, {"添加", kAddId, &CDataSourceDlg::OnAdd},
        {"修改", kModifyId, &CDataSourceDlg::OnModify},   {"删除", kDeleteId, &CDataSourceDlg::OnDelete},
        {"测试连接", kTestId, &CDataSourceDlg::OnTest},
    };
    for (const auto& b : buttons) {
        QPushButton* button = MakeCommandButton(QString::fromUtf8(b.text), b.id, this);
        connect(button, &QPushButton::clicked, this, b.run);
        commands->addWidget(button);
    }
    commands->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addWidget(list_, 1);
    resize(720, 400);
}

int CDataSourceDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CDataSourceDlg::OnInitDialog()
{
    // The folder is worked out again on every exec, not once in the constructor.
    folder_ = DataLinkFolder();
    OnRefresh();
}

void CDataSourceDlg::OnRefresh()
{
    // Both are cleared together because every row's index points into paths_.
    list_->clear();
    paths_.clear();
    QStringList files = ListDataFiles(folder_, kDataLinkSuffix, Qt::CaseInsensitive);
    // Sorting case-insensitively keeps the row order independent of the order the folder listing
    // returns.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    // Names are cut by the suffix's length, not by its text, so a suffix matched in any case is
    // removed: a four-character suffix turns "Sales.UDL" into "Sales".
    const qsizetype suffixLength = QLatin1String(kDataLinkSuffix).size();
    for (const QString& file : files) {
        const QString path = folder_ + QLatin1Char('/') + file;
        QStringList lines;
        DataLinkFile::ReadLines(path, lines);  // an unreadable file keeps its row, with no string
        AddRow(file.chopped(suffixLength), path, DataLinkFile::ListedString(lines));
    }
}

void CDataSourceDlg::AddRow(const QString& name, const QString& path, const QString& connectionString)
{
    // The stored index is paths_'s size before the append, and paths_ only grows until the next
    // refresh, so a row's index stays valid after other rows are removed.
    const int row = list_->AddRow({name, MaskConnectionPasswords(connectionString)}, int(paths_.size()));
    list_->topLevelItem(row)->setIcon(kNameColumn, RowIcon());
    paths_.append(path);
}

int CDataSourceDlg::MarkedRow()
{
    // The mark can be -1 or point past the last row; both count as no selection.
    const int row = list_->SelectionMark();
    if (row >= 0 && row < list_->RowCount()) return row;
    UserFeedback::Tell(QStringLiteral("请选择一个数据源！"), this);
    return -1;
}

QString CDataSourceDlg::RowName(int row) const
{
    return list_->topLevelItem(row)->text(kNameColumn);
}

const QString& CDataSourceDlg::RowPath(int row) const
{
    return paths_[list_->RowIndex(row)];
}

QStringList CDataSourceDlg::RowNames() const
{
    QStringList names;
    for (int row = 0; row < list_->RowCount(); ++row) names.append(RowName(row));
    return names;
}

bool CDataSourceDlg::RowFileExists(int row)
{
    if (DataLinkFile::Exists(RowPath(row))) return true;
    if (UserFeedback::Current().ask(QStringLiteral("选中的数据源不存在，是否从列表中移除此项？"), this))
        list_->RemoveRow(row);
    return false;
}

bool CDataSourceDlg::MakeFolder()
{
    // A non-folder at the path, whether a file or a symlink, even a dangling one, is removed
    // before mkpath runs; a failed removal or mkpath ends with the message.
    if (IsDirectory(folder_)) return true;
    const QFileInfo info(folder_);
    const bool made = (!info.exists() && !info.isSymLink()) || QFile::remove(folder_);
    if (made && QDir().mkpath(folder_)) return true;
    UserFeedback::Tell(QStringLiteral("保存失败：创建数据源目录失败！"), this);
    return false;
}

void CDataSourceDlg::OnAdd()
{
    QString connectionString;
    // An empty string counts as a cancel, so no empty data link is written.
    if (!promptNew(this, connectionString) || connectionString.isEmpty()) return;
    CFileNameDlg names(QString(), this);
    // Names are compared case-insensitively, matching the case-insensitive folder listing.
    names.SetTakenNames(RowNames(), Qt::CaseInsensitive);
    if (names.exec() != QDialog::Accepted) return;
    // The folder is made only after a name is accepted, so a cancel leaves the disk untouched.
    if (!MakeFolder()) return;
    QString path;
    if (!DataFilePath(folder_, names.Name(), kDataLinkSuffix, path) || !DataLinkFile::Write(path, connectionString)) {
        UserFeedback::Tell(kWriteFailed, this);
        return;
    }
    // The new row goes to the end, out of sorted order until the next refresh.
    AddRow(names.Name(), path, connectionString);
}

void CDataSourceDlg::OnModify()
{
    const int row = MarkedRow();
    if (row < 0 || !RowFileExists(row)) return;
    const QString path = RowPath(row);
    QString read;
    // A read failure is reported, but editing still goes on, starting from the text as read.
    if (!DataLinkFile::ReadEditorText(path, read)) UserFeedback::Tell(QStringLiteral("读取数据源配置文件出错。"), this);
    QString connectionString = read;
    // Confirmed unchanged, the file keeps its bytes.
    if (!promptEdit(this, connectionString) || connectionString == read) return;
    if (!DataLinkFile::Write(path, connectionString)) {
        UserFeedback::Tell(kWriteFailed, this);
        return;
    }
    // Only the string column changes; the row's name and path stay as they were.
    list_->topLevelItem(row)->setText(kStringColumn, MaskConnectionPasswords(connectionString));
}

void CDataSourceDlg::OnDelete()
{
    const int row = MarkedRow();
    if (row < 0) return;
    if (!UserFeedback::Current().ask(QStringLiteral("您确定删除数据源[%1]？").arg(RowName(row)), this)) return;
    const QString& path = RowPath(row);
    const QFileInfo info(path);
    // Nothing at the path means nothing to delete, so only the row goes; a dangling symlink still
    // counts as something and is removed.
    if ((info.exists() || info.isSymLink()) && !QFile::remove(path)) {
        UserFeedback::Tell(QStringLiteral("删除数据源文件失败！"), this);
        return;
    }
    list_->RemoveRow(row);
}

void CDataSourceDlg::OnTest()
{
    const int row = MarkedRow();
    if (row < 0) return;
    const QString path = RowPath(row);  // the row may go below; the test goes on
    // The result is ignored: the row may be removed on request, yet the test still runs on the
    // path kept above.
    RowFileExists(row);
    DbConnection connection;
    bool opened = false;
    {
        const BusyCursor busy;
        // The connection is closed inside the busy scope, so the normal cursor is back before the
        // message appears.
        opened = connection.Open(DataLinkFile::ConnectionText(path));
        connection.Close();
    }
    if (opened) {
        UserFeedback::Tell(QStringLiteral("连接成功！"), this);
    } else {
        UserFeedback::Tell(QStringLiteral("连接失败！\n") + connection.LastError(), this);
    }
}

}  // namespace morvak
