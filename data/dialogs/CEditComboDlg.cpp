/*
 * Edits the rows of a drop-down definition. exec first calls OnInitDialog, which rebuilds the list
 * from `definition`, so the opener must set `definition` before exec. Add, clear, delete and the
 * up and down moves change only the on-screen rows of the MarkedList. Delete and the moves act on
 * the list's selection mark through RequireMarkedRow. Only accept turns the rows back into
 * `definition` through ComboInputDefinition::Write, so Cancel leaves the text untouched.
 */
#include "data/dialogs/CEditComboDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include "data/ComboInputDefinition.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/MarkedList.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

constexpr int kColumnWidth = 120;

}  // namespace

CEditComboDlg::CEditComboDlg(QWidget* parent)
    : QDialog(parent), text_(new QLineEdit(this)), value_(new QLineEdit(this)), list_(new MarkedList(this))
{
    setWindowTitle(QStringLiteral("编辑下拉列表项"));
    SetControlId(this, kDialogId);
    SetControlId(text_, kTextEditId);
    SetControlId(value_, kValueEditId);
    SetControlId(list_, kListId);
    list_->setHeaderLabels({QStringLiteral("文本"), QStringLiteral("值")});
    list_->setColumnWidth(0, kColumnWidth);
    list_->setColumnWidth(1, kColumnWidth);

    QPushButton* add = MakeCommandButton(QStringLiteral("添加"), kAddId, this);
    QPushButton* clear = MakeCommandButton(QStringLiteral("清空"), kClearId, this);
    QPushButton* remove = MakeCommandButton(QStringLiteral("删除"), kDeleteId, this);
    QPushButton* up = MakeCommandButton(QStringLiteral("上移"), kUpId, this);
    QPushButton* down = MakeCommandButton(QStringLiteral("下移"), kDownId, this);
    connect(add, &QPushButton::clicked, this, &CEditComboDlg::OnAdd);
    connect(clear, &QPushButton::clicked, this, &CEditComboDlg::OnClear);
    connect(remove, &QPushButton::clicked, this, &CEditComboDlg::OnDelete);
    connect(up, &QPushButton::clicked, this, [this] { MoveMarkedRow(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveMarkedRow(1); });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("文本"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("值"), this), 0, 1);
    grid->addWidget(text_, 1, 0);
    grid->addWidget(value_, 1, 1);
    grid->addWidget(add, 1, 2);
    grid->addWidget(list_, 2, 0, 1, 2);
    auto* commands = new QVBoxLayout;
    for (QPushButton* button : {clear, remove, up, down}) commands->addWidget(button);
    commands->addStretch();
    grid->addLayout(commands, 2, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(MakeOkCancelButtons(this));
}

int CEditComboDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CEditComboDlg::OnInitDialog()
{
    // The list is cleared first, so a second exec does not add rows on top of those from the last
    // run.
    list_->clear();
    // An empty definition skips Read and opens with no rows.
    if (definition.isEmpty()) return;
    // Rows are appended at RowCount, so they keep the order they have in the definition.
    for (const ComboInputItem& item : ComboInputDefinition::Read(definition).items)
        list_->AddRow({item.text, item.value}, list_->RowCount());
}

void CEditComboDlg::OnAdd()
{
    // Only the text is required. A row may have an empty value.
    if (text_->text().isEmpty()) {
        UserFeedback::Current().balloon(text_, QStringLiteral("文本不能为空"));
        return;
    }
    list_->AddRow({text_->text(), value_->text()}, list_->RowCount());
    // The edits are cleared only after a row is added; a refused add leaves the typing in place.
    text_->clear();
    value_->clear();
}

void CEditComboDlg::OnClear()
{
    // The list is cleared only when the user confirms the question.
    if (UserFeedback::Current().ask(QStringLiteral("您确定要清空列表吗？"), this)) list_->clear();
}

void CEditComboDlg::OnDelete()
{
    const int row = RequireMarkedRow();
    if (row < 0) return;
    const QTreeWidgetItem* item = list_->topLevelItem(row);
    // The question names the row as its text with its value in brackets, taken from columns 0 and
    // 1.
    const QString question = QStringLiteral("您确定要删除[%1(%2)]吗？").arg(item->text(0), item->text(1));
    if (UserFeedback::Current().ask(question, this)) list_->RemoveRow(row);
}

void CEditComboDlg::MoveMarkedRow(int step)
{
    const int row = RequireMarkedRow();
    if (row < 0) return;
    // For example, with row 2 marked and step −1, rows 2 and 1 swap and the mark moves to 1. If
    // SwapRows reports failure, the mark stays where it was.
    if (list_->SwapRows(row, row + step)) list_->SetSelectionMark(row + step);
}

int CEditComboDlg::RequireMarkedRow()
{
    const int row = list_->SelectionMark();
    if (row < 0) UserFeedback::Current().message(QStringLiteral("请选择一条记录"), this);
    return row;
}

void CEditComboDlg::accept()
{
    // An empty list is refused and the dialog stays open.
    if (list_->RowCount() == 0) {
        UserFeedback::Current().message(QStringLiteral("列表不能空！"), this);
        return;
    }
    ComboInputDefinition written;
    // Rows are written in their on-screen order, so moving rows up and down changes the order in
    // the saved definition.
    for (int row = 0; row < list_->RowCount(); ++row) {
        const QTreeWidgetItem* item = list_->topLevelItem(row);
        written.items.push_back({item->text(0), item->text(1)});
    }
    // `definition` is replaced only here, after the list has passed the empty check.
    definition = written.Write();
    QDialog::accept();
}

}  // namespace morvak
