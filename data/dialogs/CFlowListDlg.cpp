/*
 * Shows the serial-number factors in a twelve-column list, lets the user create, edit, delete and
 * reload them, and hands the picked factor back on OK. Factors come from the local store through
 * DBFlowHelper, or, when localStore is 0, from a task run behind a CLoadingDlg whose reply arrives
 * later through OnServiceMessage. The flows member is the shared state: FillList rebuilds the rows
 * from it, and each row keeps its factor's position in flows as its row index, which accept, edit
 * and delete read back. Edits go through a modal CFlowEditDlg, and the list is read again after
 * each accepted one.
 */
#include "data/dialogs/CFlowListDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>
#include <memory>

#include "data/DBFlowHelper.h"
#include "data/DataServiceReplies.h"
#include "data/FlowNumbers.h"
#include "data/dialogs/CFlowEditDlg.h"
#include "data/dialogs/FlowServiceTasks.h"
#include "ui/CLoadingDlg.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/MarkedList.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// Header text and pixel width of one list column, in the same order in which RowTexts fills the
// cells.
struct FlowColumn {
    const char* header;
    int width;
};

constexpr FlowColumn kColumns[] = {
    {"#", 50},         {"名称", 100},     {"前缀", 50},      {"日期格式", 100}, {"日期偏移", 100}, {"中缀", 50},
    {"当前流水", 100}, {"流水长度", 60}, {"流水范围", 100}, {"流水步进", 100}, {"重置周期", 80}, {"后缀", 50},
};

// Empty when there is no offset or the unit lies outside 0 to 4; the range check guards the index
// into kUnits. Otherwise it gives the count with its unit, e.g. FDateOffset -1 with
// FDateOffsetType 2 gives "-1 日".
QString OffsetText(const FlowNO& flow)
{
    static const char* const kUnits[] = {"%1 年", "%1 月", "%1 日", "%1 时", "%1 分"};
    if (flow.FDateOffset == 0 || flow.FDateOffsetType < 0 || flow.FDateOffsetType > 4) return {};
    return QString::fromUtf8(kUnits[flow.FDateOffsetType]).arg(flow.FDateOffset);
}

// The reset period must equal one of 1, 2, 4, 8 or 16; anything else, such as 0 or 3, reads as no
// reset.
QString ResetText(int32_t type)
{
    switch (type) {
    case 1: return QStringLiteral("年");
    case 2: return QStringLiteral("月");
    case 4: return QStringLiteral("日");
    case 8: return QStringLiteral("时");
    case 16: return QStringLiteral("分");
    default: return QStringLiteral("不重置");
    }
}

}  // namespace

// Headers and widths both come from kColumns, so the list has as many columns as RowTexts has
// cells. A double-click maps the item to its row position and opens the editor on that row's
// factor.
CFlowListDlg::CFlowListDlg(int localStoreFlag)
    : QDialog(QApplication::activeWindow()), localStore(localStoreFlag), list_(new MarkedList(this)), bridge_(this)
{
    setWindowTitle(QStringLiteral("流水因子列表"));
    SetControlId(this, kDialogId);
    SetControlId(list_, kListId);
    QStringList headers;
    for (const FlowColumn& column : kColumns) headers << QString::fromUtf8(column.header);
    list_->setHeaderLabels(headers);
    for (int i = 0; i < int(std::size(kColumns)); ++i) list_->setColumnWidth(i, kColumns[i].width);
    // Without a stretched last section, each column keeps the width set from kColumns.
    list_->header()->setStretchLastSection(false);
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OnDblClkList(list_->indexOfTopLevelItem(item)); });

    auto* commands = new QHBoxLayout;
    // Each command button is built from this table: its text, its control id and the member it
    // calls when clicked.
    const struct {
        const char* text;
        int id;
        void (CFlowListDlg::*handler)();
    } buttons[] = {{"新建", kNewId, &CFlowListDlg::OnNew},
                   {"修改", kEditId, &CFlowListDlg::OnEdit},
                   {"删除", kDeleteId, &CFlowListDlg::OnDelete},
                   {"刷新", kRefreshId, &CFlowListDlg::RefreshList}};
    for (const auto& b : buttons) {
        QPushButton* button = MakeCommandButton(QString::fromUtf8(b.text), b.id, this);
        connect(button, &QPushButton::clicked, this, b.handler);
        commands->addWidget(button);
    }
    commands->addStretch(1);
    QDialogButtonBox* okCancel = MakeOkCancelButtons(this);
    commands->addWidget(okCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(commands);
    resize(705, 475);  // 470 × 292 dialog units
}

CFlowListDlg::~CFlowListDlg()
{
    bridge_.invalidate();
}

// RefreshList runs first; online, its busy dialog runs its own modal loop before this dialog's
// loop starts.
int CFlowListDlg::exec()
{
    RefreshList();
    return QDialog::exec();
}

QStringList CFlowListDlg::RowTexts(int number, const FlowNO& flow)
{
    // The range cell joins min and max, e.g. 1 and 99999 give "1 - 99999"; the offset and reset
    // cells come from OffsetText and ResetText.
    return {QString::number(number),
            flow.FName,
            flow.FPrefix,
            flow.FDateFormat,
            OffsetText(flow),
            flow.FInfix,
            QString::number(flow.FIndex),
            QString::number(flow.FIndexLength),
            QStringLiteral("%1 - %2").arg(flow.FIndexMin).arg(flow.FIndexMax),
            QString::number(flow.FIndexStep),
            ResetText(flow.FIndexType),
            flow.FSuffix};
}

void CFlowListDlg::RefreshList()
{
    // Online: the load runs as a task behind the modal busy dialog; the rows are filled later,
    // when WM_FLOW_LIST_REPLY reaches OnServiceMessage.
    if (localStore == 0) {
        // The task gets bridge_ and this as its owner, captured by value.
        const ServiceWindow owner{bridge_, this};
        CLoadingDlg busy([owner](void*) { return LoadFlowsTask(owner); }, nullptr,
                         QStringLiteral("正在加载流水因子列表..."), this);
        busy.exec();
        return;
    }
    // Local: when no store instance is returned, flows and the rows stay as they were.
    DBFlowHelper* store = DBFlowHelper::Instance();
    if (store == nullptr) return;
    store->ListFlows(flows);
    FillList();
}

void CFlowListDlg::OnServiceMessage(uint32_t message, HttpPostData* reply)
{
    if (message == WM_FLOW_CHANGED) {
        RefreshList();
        return;
    }
    // Only a list reply that carries data is read; other messages and a null reply are ignored.
    if (message != WM_FLOW_LIST_REPLY || reply == nullptr) return;
    const QStringList errors = ReadFlowListReply(reply->bytes, flows);
    // Each error from the reader is shown in turn, and the list is still refilled from whatever
    // flows holds afterwards.
    for (const QString& error : errors) UserFeedback::Current().message(error, this);
    FillList();
}

void CFlowListDlg::FillList()
{
    list_->clear();
    // Rows are numbered from 1, and each keeps i as its row index, so handlers reach the factor
    // through RowIndex rather than through the row's position.
    for (int i = 0; i < flows.size(); ++i) list_->AddRow(RowTexts(i + 1, flows[i]), i);
}

int CFlowListDlg::SelectRow()
{
    const int mark = list_->SelectionMark();
    // A mark beyond the last row counts as no mark.
    if (mark >= 0 && mark < list_->RowCount()) return mark;
    // With exactly one row, that row is marked and focused so the user can see which factor was
    // taken.
    if (list_->RowCount() == 1) {
        list_->SetSelectionMark(0);
        list_->setFocus();
        return 0;
    }
    UserFeedback::Current().message(QStringLiteral("请选中一条记录！"), this);
    return -1;
}

void CFlowListDlg::accept()
{
    // A refused selection leaves the dialog open; SelectRow has already told the user.
    const int row = SelectRow();
    if (row < 0) return;
    const FlowNO& flow = flows[list_->RowIndex(row)];
    QStringList samples;
    // One number is generated only as a sample; value(0) yields an empty text if none comes back.
    GenerateFlowNumbers(1, flow, samples);
    flowId = flow.FID;
    flowName = flow.FName;
    flowSample = samples.value(0);
    QDialog::accept();
}

void CFlowListDlg::OnNew()
{
    // The editor stores the factor itself; the list is read again only when it returns Accepted.
    CFlowEditDlg editor(localStore);
    if (editor.exec() == QDialog::Accepted) RefreshList();
}

void CFlowListDlg::OnEdit()
{
    const int row = SelectRow();
    if (row >= 0) EditFlow(list_->RowIndex(row));
}

void CFlowListDlg::OnDblClkList(int row)
{
    if (row >= 0 && row < list_->RowCount()) EditFlow(list_->RowIndex(row));
}

void CFlowListDlg::EditFlow(int index)
{
    // index is a position in flows, taken from a row's RowIndex, not a row number.
    CFlowEditDlg editor(localStore, flows[index]);
    if (editor.exec() == QDialog::Accepted) RefreshList();
}

void CFlowListDlg::OnDelete()
{
    const int row = SelectRow();
    if (row < 0) return;
    // A copy of the factor, taken from flows before the user is asked.
    const FlowNO flow = flows[list_->RowIndex(row)];
    if (!UserFeedback::Current().ask(QStringLiteral("您确定要删除 %1 ？").arg(flow.FName), this)) return;
    if (localStore != 0) {
        DBFlowHelper* store = DBFlowHelper::Instance();
        // Local: a missing store or a failed delete leaves the list unchanged, and no message is
        // shown here.
        if (store == nullptr || !store->DeleteFlow(flow.FID)) return;
        store->ListFlows(flows);
        FillList();
        return;
    }
    // Online: only FID and FName go into the request. The shared block lives as long as the task
    // holds it, and any WM_FLOW_CHANGED that follows reloads the list through OnServiceMessage.
    auto block = std::make_shared<FlowPostParams>();
    block->owner = {bridge_, this};
    block->flow.FID = flow.FID;
    block->flow.FName = flow.FName;
    CLoadingDlg busy([block](void*) { return DeleteFlowTask(*block); }, nullptr, QStringLiteral("正在删除流水因子..."),
                     this);
    busy.exec();
}

}  // namespace morvak
