/*
 * Shows data fields in groups, one tab per group, and lets the user pick one. Groups come from
 * local files or from an online request run under a busy dialog, whose reply arrives at
 * OnServiceMessage; in both cases the label's own fields come first as the group 默认. Choosing a
 * tab or searching refills the list sorted by name. Each row keeps its field's index in the group,
 * so accept can find the picked field and store its name in fieldName.
 */
#include "data/dialogs/CDataItemDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "data/DataFieldFile.h"
#include "data/DataServiceReplies.h"
#include "data/dialogs/ServiceRequestSteps.h"
#include "ui/CLoadingDlg.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/MarkedList.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

const char* const kLabelGroup = "默认";

// Locale-aware order, with ties broken by plain comparison so that distinct names never compare
// equal and the order stays fixed.
bool NameLess(const QString& a, const QString& b)
{
    const int order = QString::localeAwareCompare(a, b);
    return order != 0 ? order < 0 : a < b;
}

// GetDataFields on the busy dialog's worker; the reply is sent to the picker.
int LoadDataFieldsTask(const ServiceWindow& owner)
{
    HttpPostData reply;
    return RunServiceRequestSteps(
        {owner, WM_DATA_FIELD_REPLY, ServiceCompletion::Send, &reply, QStringLiteral("加载数据字段列表失败：网络异常！")},
        [&reply](DataServiceCredentials& c, const QString&) { return c.GetDataFields(reply.bytes); });
}

}  // namespace

CDataItemDlg::CDataItemDlg(int localStoreFlag, const DataFieldList* labelFields, const QString& name, QWidget* parent)
    : QDialog(parent),
      localStore(localStoreFlag),
      dataFields(labelFields),
      fieldName(name),
      tabs_(new QTabBar(this)),
      list_(new MarkedList(this)),
      search_(new QLineEdit(this)),
      bridge_(this)
{
    setWindowTitle(QStringLiteral("数据源列表"));
    SetControlId(this, kDialogId);
    SetControlId(tabs_, kTabId);
    SetControlId(list_, kListId);
    SetControlId(search_, kSearchEditId);
    tabs_->setExpanding(false);
    tabs_->setUsesScrollButtons(true);
    list_->setHeaderLabels({QStringLiteral("字段名称"), QStringLiteral("字段描述")});
    list_->setColumnWidth(0, 150);
    list_->setColumnWidth(1, 200);

    auto* search = new QPushButton(QStringLiteral("搜索"), this);
    SetControlId(search, kSearchId);
    search->setAutoDefault(false);
    connect(search, &QPushButton::clicked, this, [this] { ShowGroup(tabs_->currentIndex(), search_->text()); });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { ShowGroup(index, QString()); });

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(search);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(list_, 1);
    layout->addLayout(searchRow);
    layout->addWidget(MakeOkCancelButtons(this));
    resize(420, 400);
}

CDataItemDlg::~CDataItemDlg()
{
    // The bridge was handed to the busy dialog's task in LoadOnline; it is invalidated first
    // during destruction.
    bridge_.invalidate();
}

int CDataItemDlg::exec()
{
    // Groups are loaded just before the dialog is shown, so public fields such as localStore and
    // dataFields can be changed after construction.
    OnInitDialog();
    return QDialog::exec();
}

void CDataItemDlg::OnInitDialog()
{
    if (localStore != 0)
        LoadLocal();
    else
        LoadOnline();
}

void CDataItemDlg::LoadLocal()
{
    ResetGroups();
    DataFieldFile::LoadGroups(DataFieldFile::Folder(), groups);
    BuildTabs();
}

void CDataItemDlg::LoadOnline()
{
    const ServiceWindow owner{bridge_, this};
    CLoadingDlg busy([owner](void*) { return LoadDataFieldsTask(owner); }, nullptr,
                     QStringLiteral("正在获取数据字段列表..."), this);
    busy.exec();
}

void CDataItemDlg::OnServiceMessage(uint32_t message, HttpPostData* reply)
{
    // Other messages and a null reply are ignored.
    if (message != WM_DATA_FIELD_REPLY || reply == nullptr) return;
    ResetGroups();
    QString error;
    // On a parse failure the error is shown, but tabs are still built from whatever groups hold,
    // including the label group when there is one.
    if (!ReadDataFieldReply(reply->bytes, groups, error)) UserFeedback::Current().message(error, this);
    BuildTabs();
}

void CDataItemDlg::ResetGroups()
{
    {
        // Tabs are removed with signals blocked, so currentChanged does not refill the list from
        // groups that are about to be cleared.
        const QSignalBlocker blocker(tabs_);
        while (tabs_->count() > 0) tabs_->removeTab(0);
    }
    list_->clear();
    ClearDataFieldGroups(groups);
    if (dataFields == nullptr || dataFields->empty()) return;
    // The label's fields are copied because groups owns its fields and clears them on reset; null
    // entries are skipped.
    auto label = std::make_unique<DataFieldGroup>(QString::fromUtf8(kLabelGroup));
    for (const std::unique_ptr<DataField>& field : *dataFields)
        if (field) label->fields.push_back(std::make_unique<DataField>(*field));
    groups.push_back(std::move(label));
}

void CDataItemDlg::BuildTabs()
{
    {
        const QSignalBlocker blocker(tabs_);
        for (const std::unique_ptr<DataFieldGroup>& group : groups) tabs_->addTab(group->name);
        // With no groups, a lone 默认 tab is shown over an empty list.
        if (groups.empty()) tabs_->addTab(QString::fromUtf8(kLabelGroup));
    }
    ShowGroup(0, QString());
}

void CDataItemDlg::ShowGroup(int index, const QString& filter)
{
    list_->clear();
    {
        const QSignalBlocker blocker(tabs_);
        // Signals are blocked so that setting the tab does not call ShowGroup again and drop the
        // filter.
        tabs_->setCurrentIndex(index);
    }
    if (index < 0 || index >= int(groups.size())) return;
    const DataFieldList& fields = groups[size_t(index)]->fields;
    std::vector<int> shown;
    for (int i = 0; i < int(fields.size()); ++i) {
        const DataField& field = *fields[size_t(i)];
        // An empty filter shows every field; otherwise the filter must appear, case-sensitively,
        // in the name or caption.
        if (filter.isEmpty() || field.name.contains(filter) || field.caption.contains(filter)) shown.push_back(i);
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [&fields](int a, int b) { return NameLess(fields[size_t(a)]->name, fields[size_t(b)]->name); });
    // Each row keeps the field's index in the group, because sorting breaks the match between row
    // position and index.
    for (int i : shown) list_->AddRow({fields[size_t(i)]->name, fields[size_t(i)]->caption}, i);
}

void CDataItemDlg::accept()
{
    const int row = list_->SelectionMark();
    const int group = tabs_->currentIndex();
    // Without a selected row or a real group, as with the lone 默认 tab when there are no groups,
    // the dialog stays open.
    if (row < 0 || group < 0 || group >= int(groups.size())) {
        UserFeedback::Current().message(QStringLiteral("请选择一个字段！"), this);
        return;
    }
    fieldName = groups[size_t(group)]->fields[size_t(list_->RowIndex(row))]->name;
    QDialog::accept();
}

}  // namespace morvak
