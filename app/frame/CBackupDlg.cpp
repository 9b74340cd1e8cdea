/*
 * Builds and runs the cloud label list dialog. The constructor lays out a three-column list with
 * refresh, delete, open and cancel buttons, and exec loads the list before the modal loop starts.
 * Each command reads the machine id, builds a CloudRequest that carries the bridge and this
 * dialog, and runs a worker under CLoadingDlg. Answers come back through OnServiceMessage, which
 * either refills the list or opens the fetched file. FillList keeps rows and labels_ in step by
 * storing each row's index into labels_, and ChosenLabel reads that index back.
 */
#include "app/frame/CBackupDlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

#include "app/shell/CloudBodies.h"
#include "app/shell/CloudReply.h"
#include "app/shell/CloudRequest.h"
#include "app/shell/CloudStoreSettings.h"
#include "app/shell/CloudWorkers.h"
#include "foundation/AppFolders.h"
#include "ui/CLoadingDlg.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/MarkedList.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// Column table giving the header text (name, size, upload time), starting width and header
// alignment; an entry's position is its column number, and FillList relies on column 1 being the
// size.
const struct {
    const char* header;
    int width;
    Qt::Alignment alignment;
} kColumns[] = {{"标签名称", 170, Qt::AlignLeft}, {"文件大小", 120, Qt::AlignRight}, {"上传时间", 150, Qt::AlignLeft}};

// A name that can become a file of the fetch folder: not empty, ".", or "..", and without "/",
// "\" or control characters.
bool IsFetchableName(const QString& name)
{
    // Rejecting "." and ".." stops the fetch path from naming the fetch folder itself or its
    // parent.
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    // Any separator or control character rejects the name, so it stays one path component: "tag1"
    // passes, "a/b" fails.
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) return false;
    return true;
}

}  // namespace

// list_ has the dialog as its parent, and bridge_ is tied to this dialog, which every request is
// handed.
CBackupDlg::CBackupDlg(cloud::CloudFrame& frame, QWidget* parent)
    : QDialog(parent), frame_(frame), list_(new MarkedList(this)), bridge_(this)
{
    setWindowTitle(QStringLiteral("云端标签列表"));
    SetControlId(this, kDialogId);
    SetControlId(list_, kListId);
    QStringList headers;
    for (const auto& column : kColumns) headers << QString::fromUtf8(column.header);
    list_->setHeaderLabels(headers);
    // Without stretch the fixed widths set below hold: 170 + 120 + 150 = 440 pixels within the
    // 474-pixel dialog.
    list_->header()->setStretchLastSection(false);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        list_->setColumnWidth(i, kColumns[i].width);
        list_->headerItem()->setTextAlignment(i, kColumns[i].alignment | Qt::AlignVCenter);
    }
    // Grid lines, and the selection drawn the same when the list has no focus.
    list_->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d8d8d8; "
                                        "border-bottom: 1px solid #d8d8d8; }"));
    QPalette palette = list_->palette();
    // Copying the active highlight colours into the inactive group keeps the chosen row visible
    // after focus moves to a button such as Open.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    list_->setPalette(palette);

    auto* open = WithControlId(new QPushButton(QStringLiteral("打开"), this), kOpenId);
    open->setDefault(true);
    // Cancel is not auto-default and Open is the default, so Enter triggers Open.
    auto* cancel = WithControlId(new QPushButton(QStringLiteral("取消"), this), 2);
    cancel->setAutoDefault(false);
    QPushButton* refresh = MakeCommandButton(QStringLiteral("刷新"), kRefreshId, this);
    QPushButton* remove = MakeCommandButton(QStringLiteral("删除"), kDeleteId, this);
    connect(open, &QPushButton::clicked, this, &CBackupDlg::OnOpen);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(refresh, &QPushButton::clicked, this, &CBackupDlg::OnRefresh);
    connect(remove, &QPushButton::clicked, this, &CBackupDlg::OnDelete);

    auto* commands = new QHBoxLayout;
    commands->addWidget(refresh);
    commands->addWidget(remove);
    commands->addStretch(1);
    commands->addWidget(open);
    commands->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(commands);
    resize(474, 302);  // 316 × 186 dialog units
}

CBackupDlg::~CBackupDlg()
{
    // The bridge is invalidated first, while the dialog is still whole, because every request was
    // given it.
    bridge_.invalidate();
}

int CBackupDlg::exec()
{
    // The list is requested before the modal loop so it is filled when the dialog appears; an
    // empty machine id leaves it empty.
    OnRefresh();
    return QDialog::exec();
}

void CBackupDlg::OnRefresh()
{
    const QString machineId = cloud::CloudMachineId();
    // Without a machine id nothing is sent and the list stays as it was, with no message.
    if (machineId.isEmpty()) return;
    // The request lives on this stack frame and is passed by address while the busy dialog runs
    // the worker; list requests carry no file path.
    cloud::CloudRequest request{{bridge_, this}, cloud::CloudForm(machineId), {}, cloud::CloudEndpoint()};
    CLoadingDlg(&cloud::ListCloudLabelsWorker, &request, QStringLiteral("正在加载云端标签列表..."), this).exec();
}

const cloud::CBackupInfo* CBackupDlg::ChosenLabel(int& row)
{
    // A selection mark of -1 (none) or past the last row tells the user and yields null.
    row = list_->SelectionMark();
    if (row < 0 || row >= list_->RowCount()) {
        UserFeedback::Tell(QStringLiteral("请选择一张标签！"), this);
        return nullptr;
    }
    // The row's stored index is checked against labels_, so a row without a valid index yields
    // null silently.
    const int index = list_->RowIndex(row);
    return index >= 0 && index < int(labels_.size()) ? &labels_[size_t(index)] : nullptr;
}

void CBackupDlg::OnOpen()
{
    int row = -1;
    const cloud::CBackupInfo* label = ChosenLabel(row);
    if (!label) return;
    const QString machineId = cloud::CloudMachineId();
    if (machineId.isEmpty()) return;
    // The form names the chosen label by its FID on top of the machine id.
    const std::string form = cloud::CloudForm(machineId, &label->FID);
    const QString folder = cloud::FetchFolder();
    // mkdir creates only the last level, so the folder's parent must already exist.
    if (!IsDirectory(folder) && !QDir().mkdir(folder)) {
        UserFeedback::Tell(QStringLiteral("无法创建缓存目录！"), this);
        return;
    }
    // The file name is the label name from column 0 joined directly to the folder, plus ".vrl":
    // name "Box" gives folder + "Box.vrl".
    const QString name = list_->topLevelItem(row)->text(0);
    if (!IsFetchableName(name)) {
        UserFeedback::Tell(QStringLiteral("获取标签文件失败：创建缓存文件出错！"), this);
        return;
    }
    cloud::CloudRequest request{{bridge_, this}, form, folder + name + QStringLiteral(".vrl"), cloud::CloudEndpoint()};
    CLoadingDlg(&cloud::FetchCloudLabelWorker, &request, QStringLiteral("正在下载标签..."), this).exec();
}

void CBackupDlg::OnDelete()
{
    int row = -1;
    const cloud::CBackupInfo* label = ChosenLabel(row);
    if (!label) return;
    const QString machineId = cloud::CloudMachineId();
    if (machineId.isEmpty()) return;
    const QString question =
        QStringLiteral("您确定要删除云端标签[") + list_->topLevelItem(row)->text(0) + QStringLiteral("]吗？");
    // If the user declines, no request is sent.
    if (!UserFeedback::Current().ask(question, this)) return;
    cloud::CloudRequest request{{bridge_, this}, cloud::CloudForm(machineId, &label->FID), {}, cloud::CloudEndpoint()};
    CLoadingDlg(&cloud::RemoveCloudLabelWorker, &request, QStringLiteral("正在删除云端标签..."), this).exec();
}

void CBackupDlg::OnServiceMessage(uint32_t message, HttpPostData* reply)
{
    // A null reply is ignored whatever the message.
    if (!reply) return;
    switch (message) {
    case cloud::UM_CLOUD_LIST_REPLY: OnListReply(*reply, cloud::kListPrefix); break;
    // A delete reply goes through the same path as a list reply and differs only in the prefix
    // checked, so a reply that carries list data refills the list.
    case cloud::UM_CLOUD_DELETE_REPLY: OnListReply(*reply, cloud::kDeletePrefix); break;
    case cloud::UM_CLOUD_FILE_READY:
        // An empty path opens nothing and leaves the dialog open.
        if (reply->text.isEmpty()) return;
        frame_.OpenFetchedLabel(reply->text);
        accept();
        break;
    default: break;
    }
}

void CBackupDlg::OnListReply(const HttpPostData& reply, const QString& prefix)
{
    // A std::exception from checking or filling becomes the read-error message, and FillList may
    // stop partway.
    try {
        Json::Value root;
        if (!cloud::CheckCloudReply(reply.bytes, prefix, root, this)) return;
        if (cloud::HasListData(root)) FillList(root["data"]);
    } catch (const std::exception&) {
        UserFeedback::Tell(cloud::kReadException, this);
    }
}

void CBackupDlg::FillList(const Json::Value& data)
{
    // Both are emptied together so the stored indexes start again from 0.
    list_->clear();
    labels_.clear();
    for (const Json::Value& entry : cloud::ListEntries(data)) {
        cloud::CBackupInfo info;
        // Unreadable entries get no row and no slot: for entries A ok, B bad, C ok, labels_ holds
        // {A, C} and the rows store 0 and 1.
        if (!cloud::ReadBackupInfo(entry, info)) continue;
        labels_.push_back(info);
        const int row = list_->AddRow({info.FName, info.sizeText, info.uploadTime}, int(labels_.size()) - 1);
        // Each size cell is right-aligned to match its header.
        list_->topLevelItem(row)->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

}  // namespace morvak
