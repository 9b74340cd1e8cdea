/*
 * Base of the print log browser: it builds the label tree, the date and filter row, the command
 * row and the four-column result list, and wires their signals to virtual handlers a derived class
 * supplies. A derived query fills rows_ and calls FillList, which rebuilds the list in the order
 * newestFirst_ selects. Each row keeps its stored print data on the data column under
 * kStoredDataRole, so reprinting and the detail dialog read the stored text rather than the
 * one-line display form. OnInitDialog runs from exec, once, because the constructor cannot reach
 * the derived FillLabelTree.
 */
#include "printing/jobs/dialogs/CLogDlg.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <json/value.h>

#include "foundation/JsonParse.h"
#include "foundation/JsonStyledWriter.h"
#include "printing/jobs/dialogs/CLogDetailDlg.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

constexpr int kStoredDataRole = Qt::UserRole;  // the print content as stored, on its data column

// The stored JSON on one line: its line breaks and indents are layout only (strings never span lines).
QString OneLine(const QString& json)
{
    // Trimming each part also removes a trailing \r, so "{\r\n  \"a\": 1\r\n}" becomes "{ \"a\": 1
    // }".
    QStringList lines = json.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines) line = line.trimmed();
    return lines.join(QLatin1Char(' '));
}

}  // namespace

// Both dates start at today, so an untouched range covers the current day only. The filter modes,
// the sort radio and the tree are filled later by OnInitDialog.
CLogDlg::CLogDlg(QWidget* parent)
    : QDialog(parent), tree_(WithControlId(new QTreeWidget, kLabelTree)),
      from_(WithControlId(new QDateEdit(QDate::currentDate()), kFromDate)),
      to_(WithControlId(new QDateEdit(QDate::currentDate()), kToDate)),
      filterMode_(WithControlId(new QComboBox, kFilterMode)), filterEdit_(WithControlId(new QLineEdit, kFilterEdit)),
      ascending_(WithControlId(new QRadioButton(QStringLiteral("按时间升序排列")), kAscendingRadio)),
      descending_(WithControlId(new QRadioButton(QStringLiteral("按时间降序排列")), kDescendingRadio)),
      list_(WithControlId(new QTreeWidget, kLogList))
{
    setWindowTitle(QStringLiteral("打印日志"));
    SetControlId(this, kDialogId);
    tree_->setHeaderHidden(true);
    from_->setCalendarPopup(true);
    to_->setCalendarPopup(true);
    BuildList();

    auto* right = new QVBoxLayout;
    right->addWidget(BuildFilterRow());
    right->addWidget(BuildCommandRow());
    right->addWidget(list_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addLayout(right, 3);
    resize(1020, 440);

    // Enter in the filter edit queries; no button is the default, so the dialog stays open.
    connect(filterEdit_, &QLineEdit::returnPressed, this, [this] { OnQuery(); });
    // clicked fires only on user clicks, not on setChecked, so OnInitDialog checking the ascending
    // radio does not rebuild the list.
    connect(ascending_, &QRadioButton::clicked, this, &CLogDlg::SortAscending);
    connect(descending_, &QRadioButton::clicked, this, &CLogDlg::SortDescending);
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { OnListDblClk(list_->indexOfTopLevelItem(item)); });
    // This also fires when FillLabelTree makes the root current, so filling the tree already
    // reaches OnLabelSelected.
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem*) { OnLabelSelected(item); });
}

CLogDlg::~CLogDlg()
{
    // The children go after the derived dialog: they must not call its operations any more.
    tree_->disconnect(this);
    list_->disconnect(this);
}

QWidget* CLogDlg::BuildFilterRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("打印日期：")));
    layout->addWidget(from_);
    layout->addWidget(new QLabel(QStringLiteral("-")));
    layout->addWidget(to_);
    layout->addWidget(filterMode_);
    layout->addWidget(filterEdit_, 1);
    return row;
}

QWidget* CLogDlg::BuildCommandRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton* query = MakeCommandButton(QStringLiteral("查询"), kQueryButton, row);
    QPushButton* reprint = MakeCommandButton(QStringLiteral("标签补打"), kReprintButton, row);
    QPushButton* clear = MakeCommandButton(QStringLiteral("清除日志"), kClearButton, row);
    connect(query, &QPushButton::clicked, this, [this] { OnQuery(); });
    connect(reprint, &QPushButton::clicked, this, [this] { Reprint(); });
    connect(clear, &QPushButton::clicked, this, [this] { ClearLog(); });
    for (QWidget* w : {static_cast<QWidget*>(query), static_cast<QWidget*>(reprint), static_cast<QWidget*>(clear),
                       static_cast<QWidget*>(ascending_), static_cast<QWidget*>(descending_)}) {
        layout->addWidget(w);
    }
    layout->addStretch(1);
    return row;
}

void CLogDlg::BuildList()
{
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setHeaderLabels(
        {QStringLiteral("打印时间"), QStringLiteral("打印份数"), QStringLiteral("关键词"), QStringLiteral("打印内容")});
    list_->setUniformRowHeights(true);
    const int widths[] = {80, 80, 100, 380};
    for (int i = 0; i < 4; ++i) list_->setColumnWidth(i, widths[i]);
    // The time column is widened to fit the full sample timestamp plus 16 pixels, and never
    // shrinks below its 80-pixel default.
    const int timeWidth = list_->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 16;
    list_->setColumnWidth(kTimeColumn, std::max(widths[kTimeColumn], timeWidth));
}

void CLogDlg::OnInitDialog()
{
    // exec may run more than once. The flag keeps the filter modes from being added twice and the
    // tree from being rebuilt on each run.
    if (initialised_) return;
    initialised_ = true;
    filterMode_->addItems({QStringLiteral("关键词"), QStringLiteral("打印内容")});
    filterMode_->setCurrentIndex(0);
    ascending_->setChecked(true);
    FillLabelTree();
}

int CLogDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CLogDlg::SortAscending()
{
    // Clicking the radio that is already in effect changes nothing, so the list is not rebuilt.
    if (!newestFirst_) return;
    newestFirst_ = false;
    FillList();
}

void CLogDlg::SortDescending()
{
    if (newestFirst_) return;
    newestFirst_ = true;
    FillList();
}

void CLogDlg::FillList()
{
    // The whole list is rebuilt from rows_ each time, so any earlier selection is lost.
    list_->clear();
    const std::size_t count = rows_.size();
    QList<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < count; ++i) {
        // Descending order reads rows_ from its end: with 3 rows, i=0 takes rows_[2] and i=2 takes
        // rows_[0].
        const PrintLogRow& row = rows_[newestFirst_ ? count - 1 - i : i];
        auto* item = new QTreeWidgetItem(QStringList{row.FTimeStr, QString::number(row.FAmount), row.FKey, OneLine(row.FData)});
        // The visible column holds the one-line form, while this role keeps the stored text
        // unchanged for SelectedEntriesJson and the detail dialog.
        item->setData(kDataColumn, kStoredDataRole, row.FData);
        items.append(item);
    }
    list_->addTopLevelItems(items);
}

bool CLogDlg::SelectedEntriesJson(std::string& out)
{
    Json::Value entries(Json::arrayValue);
    // any counts selected rows, not parsed ones. A selection made only of non-JSON rows still
    // returns true, with an empty array.
    bool any = false;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        if (!item->isSelected()) continue;
        any = true;
        const std::string data = item->data(kDataColumn, kStoredDataRole).toString().toStdString();
        Json::Value value;
        if (ParseJson(data, value)) entries.append(value);
    }
    if (!any) {
        UserFeedback::Current().message(QStringLiteral("请至少选中一条日志！"), this);
        return false;
    }
    out = JsonStyledWriter::Write(entries);
    return true;
}

void CLogDlg::OnListDblClk(int row)
{
    // A double click on an item that is not top-level gives -1 from indexOfTopLevelItem, and this
    // range check rejects it.
    if (row < 0 || row >= list_->topLevelItemCount()) return;
    // The detail dialog is modal and lives on the stack, so it is gone once the double-click
    // handler returns.
    CLogDetailDlg detail(list_->topLevelItem(row)->data(kDataColumn, kStoredDataRole).toString().toStdString(), this);
    detail.exec();
}

}  // namespace morvak
