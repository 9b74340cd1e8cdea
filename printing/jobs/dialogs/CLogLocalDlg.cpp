/*
 * Local print log browser: the label tree mirrors the user's label folder. Choosing a label, or
 * pressing 查询, reads the label's id from its file, opens the log database that LogDatabasePath
 * gives for that id, and lists the rows matching the dates and filter. Query records the label's
 * id and path, which Reprint and ClearLog then work on. Reprint packs the selected rows and the
 * label file's bytes into a PrintRequest for the preview runner.
 */
#include "printing/jobs/dialogs/CLogLocalDlg.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTreeWidget>
#include <string>

#include "foundation/AppFolders.h"
#include "model/design/LabelFileCopy.h"
#include "platform/DataRoot.h"
#include "printing/jobs/SQLiteHelper.h"
#include "printing/jobs/dialogs/CQDKPreviewPro.h"
#include "ui/LabelLibrary.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

void RunPreview(const PrintRequest& request, QWidget* parent)
{
    CQDKPreviewPro window(0, request, parent);
    window.exec();
}

int64_t StartOfDay(const QDate& date)
{
    // Local midnight of the date, in seconds since the epoch; both ends of the range are passed in
    // this form.
    return QDateTime(date, QTime(0, 0)).toSecsSinceEpoch();
}

bool IsFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

}  // namespace

// The preview runner defaults to a modal CQDKPreviewPro and can be replaced through
// SetPreviewRunner.
CLogLocalDlg::CLogLocalDlg(QWidget* parent) : CLogDlg(parent), runPreview_(RunPreview)
{
    SetTreeImages(tree_, kLabelTreeImages);
}

CLogLocalDlg::~CLogLocalDlg() = default;

void CLogLocalDlg::FillLabelTree()
{
    // Items map to paths only while they exist: the map goes before the items do.
    itemMap_.clear();
    tree_->clear();
    const QString folder = QDir(DataRoot()).filePath(QStringLiteral("Files/") + kUserLabelsFolder);
    QTreeWidgetItem* root = AddTreeItem(tree_, nullptr, UserLabelsRootText(), 1, 0);
    itemMap_[root] = folder;
    if (IsDirectory(folder)) FillCategoryTree(itemMap_, tree_, root, folder, false, QString());
    // Making the root current fires currentItemChanged, which reaches OnLabelSelected. The root's
    // path is the folder, not a file, so no query runs.
    tree_->setCurrentItem(root);
    root->setExpanded(true);
}

QString CLogLocalDlg::LabelFile(QTreeWidgetItem* item) const
{
    // Items whose ItemData is 0 give no file, as do items missing from itemMap_.
    if (item == nullptr || ItemData(item) == 0) return {};
    return itemMap_.value(item);
}

void CLogLocalDlg::OnLabelSelected(QTreeWidgetItem* item)
{
    const QString path = LabelFile(item);
    // Unlike OnQuery, selecting a folder or a missing file shows no message.
    if (!path.isEmpty() && IsFile(path)) Query(path);
}

void CLogLocalDlg::OnQuery()
{
    const QString path = LabelFile(tree_->currentItem());
    if (path.isEmpty()) {
        UserFeedback::Current().message(QStringLiteral("请选择一张标签！"), this);
        return;
    }
    if (!IsFile(path)) {
        UserFeedback::Current().message(QStringLiteral("标签文件不存在！"), this);
        return;
    }
    Query(path);
}

void CLogLocalDlg::Query(const QString& labelPath)
{
    QString labelId;
    if (!ReadLabelId(labelPath, labelId)) {
        UserFeedback::Current().message(QStringLiteral("获取标签编号失败！"), this);
        return;
    }
    // The label is remembered before the date check, so a refused range still leaves Reprint and
    // ClearLog working on this label.
    labelId_ = labelId;
    labelPath_ = labelPath;
    const QDate from = from_->date();
    const QDate to = to_->date();
    if (from > to) {
        UserFeedback::Current().message(QStringLiteral("开始日期不能大于截止日期！"), this);
        return;
    }
    QString logPath;
    // Without a log path the query ends silently, and the list keeps its previous rows.
    if (!LogDatabasePath(labelId_, logPath)) return;
    SQLiteHelper* log = SQLiteHelper::GetInstance(logPath);
    if (log != nullptr &&
        log->QueryLogs(filterMode_->currentIndex(), filterEdit_->text(), StartOfDay(from), StartOfDay(to), rows_)) {
        FillList();
    }
}

void CLogLocalDlg::Reprint()
{
    std::string data;
    // The selection is checked first, so with no row selected the user sees only that message, not
    // a label read error.
    if (!SelectedEntriesJson(data)) return;
    PrintRequest request;
    request.source = 1;
    request.labelRef = labelId_;
    request.printData = std::move(data);
    request.reprint = true;
    QFile file(labelPath_);
    if (labelPath_.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        UserFeedback::Current().message(QStringLiteral("标签读取失败！"), this);
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        UserFeedback::Current().message(QStringLiteral("标签读取失败！"), this);
        return;
    }
    request.labelBytes.assign(bytes.begin(), bytes.end());
    runPreview_(request, this);
}

void CLogLocalDlg::ClearLog()
{
    // Nothing has been queried: there is no log to clear.
    if (labelId_.isEmpty()) return;
    if (!UserFeedback::Current().ask(QStringLiteral("日志清空后不可恢复，是否继续？"), this)) return;
    QString logPath;
    // A label that has no log file yet ends here without a message.
    if (!LogDatabasePath(labelId_, logPath) || !IsFile(logPath)) return;
    SQLiteHelper* log = SQLiteHelper::GetInstance(logPath);
    if (log == nullptr || !log->ClearLogs()) {
        UserFeedback::Current().message(QStringLiteral("操作失败！"), this);
        return;
    }
    // Only a successful clear empties rows_ and the list; after a failure both keep their rows.
    rows_.Clear();
    list_->clear();
}

}  // namespace morvak
