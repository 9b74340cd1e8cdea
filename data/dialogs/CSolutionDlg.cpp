/*
 * Edits and runs query solutions kept in one solution file. The left list shows the binding
 * section first, then each saved solution; clicking one loads its conditions and parameters into
 * two grids, and the inputs above each grid append rows. Field choices with their types, the
 * connection text and the SQL come from the data set that the file's binding names. Save writes
 * the grids under the current name or a new one, and Delete removes the selected section. OK runs
 * the on-screen solution and keeps the records only when the run starts, finds rows and reads
 * them.
 */
#include "data/dialogs/CSolutionDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/CompareRelations.h"
#include "data/DataSetFile.h"
#include "data/SolutionRun.h"
#include "data/ValueSet.h"
#include "data/dialogs/CArrayEditDlg.h"
#include "data/dialogs/CButtonListCtrl.h"
#include "data/dialogs/DataListIcon.h"
#include "foundation/PrintDataMembers.h"
#include "ui/BusyCursor.h"
#include "ui/CFileNameDlg.h"
#include "ui/UserFeedback.h"
#include "ui/ControlId.h"

namespace morvak {

namespace {

// Columns of the conditions grid; the row's field type rides on the first cell.
enum ConditionColumn { kLeftColumn, kFieldColumn, kRelationColumn, kValueColumn, kRightColumn, kConnectorColumn };
// Item data role on a row's first cell holding the field type; SolutionOnScreen reads it back, and
// a row without it gives type 0.
constexpr int kTypeRole = Qt::UserRole;
// The value column must be the grid's browse column, since AppendCondition's AddBrowseCell puts
// the "..." button there for set relations.
static_assert(kValueColumn == CButtonListCtrl::kBrowseColumn, "set values are edited through the browse cell");


// Widths go to columns from 0 in order; columns past the last width keep the default width.
void SetUpGrid(CButtonListCtrl* grid, const QStringList& headers, std::initializer_list<int> widths)
{
    grid->setColumnCount(static_cast<int>(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
    int column = 0;
    for (const int width : widths) grid->setColumnWidth(column++, width);
    grid->setShowGrid(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
}

void AppendRow(CButtonListCtrl* grid, const QStringList& texts)
{
    // Appends a row at the bottom, with one new item per text from column 0 rightward.
    const int row = grid->rowCount();
    grid->insertRow(row);
    for (int column = 0; column < texts.size(); ++column)
        grid->setItem(row, column, new QTableWidgetItem(texts[column]));
}

QString CellText(const CButtonListCtrl* grid, int row, int column)
{
    const QTableWidgetItem* cell = grid->item(row, column);
    // A cell that was never given an item reads as an empty string.
    return cell != nullptr ? cell->text() : QString();
}

void RemoveSelectedRows(CButtonListCtrl* grid)
{
    const QModelIndexList rows = grid->selectionModel()->selectedRows();
    // Visits the selected rows from the end of the list; with the grids' single selection that is
    // at most one row.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) grid->removeRow(it->row());
}

}  // namespace

// Order matters: the controls must exist before the lists are filled, and LoadBinding fills the
// field list the conditions need before the solution list is built.
CSolutionDlg::CSolutionDlg(const QString& solutionFile, QWidget* parent) : QDialog(parent), file_(solutionFile)
{
    setWindowTitle(QStringLiteral("条件过滤"));
    BuildControls();
    FillChoiceLists();
    LoadBinding();
    FillSolutionList();
}

void CSolutionDlg::BuildControls()
{
    // 查询方案
    solutions_ = WithControlId(new QListWidget(this), 15086);
    solutions_->setMovement(QListView::Static);
    solutions_->setResizeMode(QListView::Adjust);
    solutions_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Clicks on the list's viewport go through eventFilter, which loads a clicked solution or
    // clears the current one on a click in empty space.
    solutions_->viewport()->installEventFilter(this);
    auto* save = WithControlId(new QPushButton(QStringLiteral("保存"), this), 15089);
    auto* remove = WithControlId(new QPushButton(QStringLiteral("删除"), this), 15090);
    viewButton_ = WithControlId(new QToolButton(this), 15092);
    // Sets the view button's caption and the icon layout before the first show.
    ApplyViewCommand(kIconViewCommand);
    connect(save, &QPushButton::clicked, this, &CSolutionDlg::OnSave);
    connect(remove, &QPushButton::clicked, this, &CSolutionDlg::OnDelete);
    connect(viewButton_, &QToolButton::clicked, this, &CSolutionDlg::OnViewButton);
    auto* solutionGroup = new QGroupBox(QStringLiteral("查询方案"), this);
    auto* solutionLayout = new QVBoxLayout(solutionGroup);
    solutionLayout->addWidget(solutions_, 1);
    auto* solutionButtons = new QHBoxLayout;
    solutionButtons->addWidget(save);
    solutionButtons->addWidget(remove);
    solutionButtons->addWidget(viewButton_);
    solutionLayout->addLayout(solutionButtons);

    // 条件
    leftBracket_ = WithControlId(new QComboBox(this), 15071);
    field_ = WithControlId(new QComboBox(this), 15075);
    relation_ = WithControlId(new QComboBox(this), 15074);
    rightBracket_ = WithControlId(new QComboBox(this), 15072);
    connector_ = WithControlId(new QComboBox(this), 15073);
    value_ = WithControlId(new QLineEdit(this), 15077);
    setBox_ = WithControlId(new QLineEdit(this), 15095);
    setBox_->setEnabled(false);  // filled through "..." only
    browseSet_ = WithControlId(new QPushButton(QStringLiteral("..."), this), 14136);
    // The plain value edit shows first; the set box and its button appear only for set relations,
    // through OnRelationChosen.
    ShowSetBox(false);
    connect(field_, &QComboBox::currentIndexChanged, this, &CSolutionDlg::OnFieldChosen);
    connect(relation_, &QComboBox::currentIndexChanged, this, &CSolutionDlg::OnRelationChosen);
    connect(browseSet_, &QPushButton::clicked, this, &CSolutionDlg::OnBrowseSet);
    auto* addCondition = WithControlId(new QPushButton(QStringLiteral("加入"), this), 15079);
    auto* removeCondition = WithControlId(new QPushButton(QStringLiteral("删除"), this), 15080);
    auto* clearConditions = WithControlId(new QPushButton(QStringLiteral("清空"), this), 15081);
    currentLabel_ = WithControlId(new QLabel(this), 15085);
    conditions_ = WithControlId(new CButtonListCtrl(this), 15087);
    SetUpGrid(conditions_,
              {QStringLiteral("左括号"), QStringLiteral("查询项目"), QStringLiteral("比较关系"),
               QStringLiteral("比较值"), QStringLiteral("右括号"), QStringLiteral("逻辑连接")},
              {50, 85, 100, 130, 50, 60});
    // Every column but the value column goes to AddReadOnlyColumn; the value column is the browse
    // column checked above.
    for (const int column : {kLeftColumn, kFieldColumn, kRelationColumn, kRightColumn, kConnectorColumn})
        conditions_->AddReadOnlyColumn(column);
    // Every cell change runs CompactSetCell; code that writes cells itself blocks the grid's
    // signals to skip it.
    connect(conditions_, &QTableWidget::cellChanged, this, &CSolutionDlg::CompactSetCell);
    connect(addCondition, &QPushButton::clicked, this, &CSolutionDlg::OnAddCondition);
    connect(removeCondition, &QPushButton::clicked, this, [this] { RemoveSelectedRows(conditions_); });
    connect(clearConditions, &QPushButton::clicked, this, [this] { conditions_->setRowCount(0); });
    auto* conditionGroup = new QGroupBox(QStringLiteral("条件"), this);
    auto* conditionLayout = new QGridLayout(conditionGroup);
    // The null entry marks the value column, where the plain edit, the set box and its "..."
    // button share one cell of the grid layout.
    const std::pair<const char16_t*, QWidget*> inputs[] = {{u"左括号", leftBracket_},  {u"查询项目", field_},
                                                           {u"比较关系", relation_},   {u"比较值", nullptr},
                                                           {u"右括号", rightBracket_}, {u"逻辑连接", connector_}};
    int column = 0;
    for (const auto& [caption, input] : inputs) {
        conditionLayout->addWidget(new QLabel(QString::fromUtf16(caption), this), 0, column);
        if (input != nullptr) {
            conditionLayout->addWidget(input, 1, column);
        } else {
            auto* valueBox = new QHBoxLayout;
            valueBox->addWidget(value_);
            valueBox->addWidget(setBox_);
            valueBox->addWidget(browseSet_);
            conditionLayout->addLayout(valueBox, 1, column);
        }
        ++column;
    }
    auto* conditionButtons = new QHBoxLayout;
    conditionButtons->addWidget(new QLabel(QStringLiteral("当前方案："), this));
    conditionButtons->addWidget(currentLabel_, 1);
    conditionButtons->addWidget(addCondition);
    conditionButtons->addWidget(removeCondition);
    conditionButtons->addWidget(clearConditions);
    // column is 6 after the loop, so the button row and the grid span every input column.
    conditionLayout->addLayout(conditionButtons, 2, 0, 1, column);
    conditionLayout->addWidget(conditions_, 3, 0, 1, column);

    // 附加参数
    parameterName_ = WithControlId(new QComboBox(this), 15076);
    // Editable, so a parameter name need not be one of the two listed members.
    parameterName_->setEditable(true);
    parameterValue_ = WithControlId(new QLineEdit(this), 15078);
    auto* addParameter = WithControlId(new QPushButton(QStringLiteral("加入"), this), 15082);
    auto* removeParameter = WithControlId(new QPushButton(QStringLiteral("删除"), this), 15083);
    auto* clearParameters = WithControlId(new QPushButton(QStringLiteral("清空"), this), 15084);
    parameters_ = WithControlId(new CButtonListCtrl(this), 15088);
    SetUpGrid(parameters_, {QStringLiteral("参数名"), QStringLiteral("参数值")}, {75, 75});
    // Only the name column goes to AddReadOnlyColumn; parameter values stay editable in the grid.
    parameters_->AddReadOnlyColumn(0);
    connect(addParameter, &QPushButton::clicked, this, &CSolutionDlg::OnAddParameter);
    connect(removeParameter, &QPushButton::clicked, this, [this] { RemoveSelectedRows(parameters_); });
    connect(clearParameters, &QPushButton::clicked, this, [this] { parameters_->setRowCount(0); });
    auto* parameterGroup = new QGroupBox(QStringLiteral("附加参数"), this);
    auto* parameterLayout = new QGridLayout(parameterGroup);
    parameterLayout->addWidget(parameterName_, 0, 0);
    parameterLayout->addWidget(parameterValue_, 0, 1);
    auto* parameterButtons = new QHBoxLayout;
    parameterButtons->addWidget(addParameter);
    parameterButtons->addWidget(removeParameter);
    parameterButtons->addWidget(clearParameters);
    parameterLayout->addLayout(parameterButtons, 1, 0, 1, 2);
    parameterLayout->addWidget(parameters_, 2, 0, 1, 2);
    parameterLayout->addWidget(new QLabel(QStringLiteral("注意：附加参数会覆盖查询结果中的同名列"), this), 3, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = WithControlId(buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole), 1);
    auto* cancel = WithControlId(buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole), 2);
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    // OK calls the overridden accept, which runs the query and closes only when it succeeds.
    connect(buttons, &QDialogButtonBox::accepted, this, &CSolutionDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSolutionDlg::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(conditionGroup, 3);
    right->addWidget(parameterGroup, 2);
    auto* top = new QHBoxLayout;
    top->addWidget(solutionGroup, 1);
    top->addLayout(right, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);
    resize(900, 600);
}

void CSolutionDlg::FillChoiceLists()
{
    // Each list starts with an empty entry, so no bracket or no connector is a real choice;
    // setCurrentIndex(-1) then leaves every list with nothing chosen.
    const std::pair<QComboBox*, QStringList> lists[] = {
        {leftBracket_, {QString(), "(", "((", "(((", "(((("}},
        {rightBracket_, {QString(), ")", "))", ")))", "))))"}},
        {connector_, {QString(), QStringLiteral("与"), QStringLiteral("或")}},
        {parameterName_, {QString::fromUtf8(kCopiesMember), QString::fromUtf8(kSerialCopiesMember)}},
    };
    for (const auto& [list, entries] : lists) {
        list->addItems(entries);
        list->setCurrentIndex(-1);
    }
}

bool CSolutionDlg::LoadBinding()
{
    // State is reset first, so any early return leaves an empty field list, an empty binding,
    // empty connection text and empty SQL.
    field_->clear();
    binding_ = SolutionBinding();
    connectionText_.clear();
    sql_.clear();
    if (!file_.Exists()) return false;
    // The binding names the data set and holds the field mapping that accept hands to the run.
    binding_ = file_.ReadBinding();
    DataSetFile dataSet;
    const DataSetFile::Status status = DataSetFile::Load(binding_.dataSet, dataSet);
    // Only an unreadable data set is reported; other non-Ok statuses, or a data source or SQL not
    // held as text, return false silently.
    if (status == DataSetFile::Status::Unreadable) {
        UserFeedback::Tell(QStringLiteral("数据集信息读取出错！"), this);
        return false;
    }
    if (status != DataSetFile::Status::Ok || !dataSet.dataSourceIsText || !dataSet.sqlIsText) return false;
    const DataSetFile::DataLink link = dataSet.ResolveDataLink();
    if (link.missing) {
        UserFeedback::Tell(QStringLiteral("注意：当前数据集所绑定的数据源不存在！"), this);
        return false;
    }
    connectionText_ = link.connectionText;
    sql_ = dataSet.sql;
    {
        // Signals are blocked while filling so OnFieldChosen does not run once per item; it runs
        // once afterwards and, with nothing chosen, empties the relations.
        const QSignalBlocker quiet(field_);
        // Each field's type rides as the item's data, read back by OnFieldChosen and
        // OnAddCondition.
        for (const auto& [name, type] : dataSet.fields) field_->addItem(name, type);
        field_->setCurrentIndex(-1);
    }
    OnFieldChosen();
    return true;
}

void CSolutionDlg::FillSolutionList()
{
    solutions_->clear();
    // The binding section is always listed first, even when the file does not exist.
    AddSolutionItem(QString::fromUtf16(SolutionFile::kBindingSection));
    if (!file_.Exists()) return;
    for (const QString& name : file_.SolutionNames()) AddSolutionItem(name);
}

void CSolutionDlg::AddSolutionItem(const QString& name)
{
    // Every item gets the same data-list icon.
    solutions_->addItem(new QListWidgetItem(DataListIcon(), name));
}

void CSolutionDlg::ApplyViewCommand(int command)
{
    // Command 0, from a dismissed menu, falls through to the icon layout without changing the
    // caption.
    if (command == kListViewCommand) {
        viewButton_->setText(QStringLiteral("列表"));
        solutions_->setViewMode(QListView::ListMode);
        solutions_->setIconSize(QSize(16, 16));
        return;
    }
    if (command == kIconViewCommand) viewButton_->setText(QStringLiteral("图标"));
    solutions_->setViewMode(QListView::IconMode);
    solutions_->setIconSize(QSize(32, 32));
    // Movement is set back to Static because switching to icon mode makes QListView items freely
    // movable.
    solutions_->setMovement(QListView::Static);
}

void CSolutionDlg::OnViewButton()
{
    QMenu menu(this);
    QAction* icons = menu.addAction(QStringLiteral("图标"));
    QAction* list = menu.addAction(QStringLiteral("列表"));
    // The menu opens just below the button; exec returns null when it is dismissed.
    const QAction* chosen = menu.exec(viewButton_->mapToGlobal(QPoint(0, viewButton_->height())));
    ApplyViewCommand(chosen == icons ? kIconViewCommand : chosen == list ? kListViewCommand : 0);
}

bool CSolutionDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Only left-button releases on the list count; every event still passes on, since the filter
    // always returns the base class's answer.
    if (watched == solutions_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QListWidgetItem* item = solutions_->itemAt(mouse->position().toPoint());
            if (item != nullptr) {
                LoadSolution(item->text());
            } else {
                ClickBesideSolutions();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CSolutionDlg::ClickBesideSolutions()
{
    // Clears the current name and the conditions grid but leaves the parameters grid as it is, so
    // a following Save asks for a new name.
    currentName_.clear();
    currentLabel_->clear();
    conditions_->setRowCount(0);
}

void CSolutionDlg::LoadSolution(const QString& name)
{
    currentName_ = name;
    currentLabel_->setText(name);
    conditions_->setRowCount(0);
    parameters_->setRowCount(0);
    // The binding section holds no conditions, so choosing it leaves both grids empty under its
    // name, and Save then asks for a new name.
    if (SolutionFile::IsBindingSection(name) || !file_.Exists()) return;
    const QuerySolution solution = file_.Read(name);
    // Conditions and parameters are appended in the order the file returns them.
    for (const SolutionCondition& condition : solution.conditions) AppendCondition(condition);
    for (const SolutionParameter& parameter : solution.parameters) AppendParameter(parameter);
}

QuerySolution CSolutionDlg::SolutionOnScreen() const
{
    QuerySolution solution;
    for (int row = 0; row < conditions_->rowCount(); ++row) {
        // The field type is taken from the first cell's data role; a row with no first-cell item
        // gets type 0.
        const QTableWidgetItem* first = conditions_->item(row, kLeftColumn);
        solution.conditions.push_back(
            {CellText(conditions_, row, kLeftColumn), CellText(conditions_, row, kFieldColumn),
             CellText(conditions_, row, kRelationColumn), CellText(conditions_, row, kValueColumn),
             CellText(conditions_, row, kRightColumn), CellText(conditions_, row, kConnectorColumn),
             first != nullptr ? first->data(kTypeRole).toInt() : 0});
    }
    for (int row = 0; row < parameters_->rowCount(); ++row)
        solution.parameters.push_back({CellText(parameters_, row, 0), CellText(parameters_, row, 1)});
    return solution;
}

void CSolutionDlg::AppendCondition(const SolutionCondition& condition)
{
    // Signals are blocked so filling the cells does not trigger CompactSetCell.
    const QSignalBlocker quiet(conditions_);
    AppendRow(conditions_, {condition.leftBracket, condition.field, condition.relation, condition.value,
                            condition.rightBracket, condition.connector});
    const int row = conditions_->rowCount() - 1;
    conditions_->item(row, kLeftColumn)->setData(kTypeRole, condition.fieldType);
    // Set relations get a "..." browse cell on the value column, which the static_assert above
    // ties to the browse column.
    if (IsSetRelation(condition.relation)) conditions_->AddBrowseCell(row);
}

void CSolutionDlg::AppendParameter(const SolutionParameter& parameter)
{
    AppendRow(parameters_, {parameter.name, parameter.value});
}

// A set edited through the grid's "..." button is kept on one line, as it is stored.
void CSolutionDlg::CompactSetCell(int row, int column)
{
    // Only value cells of rows with a set relation are rewritten; text that does not parse as a
    // set stays as typed.
    if (column != kValueColumn || !IsSetRelation(CellText(conditions_, row, kRelationColumn))) return;
    QStringList elements;
    if (!ParseValueSet(CellText(conditions_, row, column), elements)) return;
    // Blocking the grid stops the rewrite from firing cellChanged and calling this again.
    const QSignalBlocker quiet(conditions_);
    conditions_->item(row, column)->setText(CompactValueSetText(elements));
}

void CSolutionDlg::OnFieldChosen()
{
    // Relations are refilled for the chosen field's type with signals blocked, and none is chosen
    // afterwards, so OnRelationChosen does not run and the value inputs keep their last state.
    const QSignalBlocker quiet(relation_);
    relation_->clear();
    if (field_->currentIndex() >= 0) relation_->addItems(RelationsForFieldType(field_->currentData().toInt()));
    relation_->setCurrentIndex(-1);
}

void CSolutionDlg::OnRelationChosen()
{
    const QString relation = relation_->currentText();
    // A null relation takes no value, so the plain edit is cleared and disabled; a set relation
    // switches to an emptied set box; any other relation brings back an empty, enabled plain edit.
    if (IsNullRelation(relation)) {
        value_->clear();
        value_->setEnabled(false);
        ShowSetBox(false);
    } else if (IsSetRelation(relation)) {
        setBox_->clear();
        ShowSetBox(true);
    } else {
        value_->clear();
        ShowSetBox(false);
        value_->setEnabled(true);
    }
}

void CSolutionDlg::ShowSetBox(bool shown)
{
    value_->setVisible(!shown);
    setBox_->setVisible(shown);
    browseSet_->setVisible(shown);
}

void CSolutionDlg::OnBrowseSet()
{
    CArrayEditDlg editor(this);
    editor.SetText(setBox_->text());
    if (editor.exec() != QDialog::Accepted) return;
    QStringList elements;
    // The parse result is not checked; whatever elements it leaves are written back on one line.
    ParseValueSet(editor.Text(), elements);
    setBox_->setText(CompactValueSetText(elements));
}

void CSolutionDlg::OnAddCondition()
{
    // Checks run in order: field, relation, then a value unless the relation is a null relation.
    // The first failure is told and nothing is added.
    if (field_->currentIndex() < 0) return UserFeedback::Tell(QStringLiteral("请选择查询项目！"), this);
    if (relation_->currentIndex() < 0) return UserFeedback::Tell(QStringLiteral("请选择比较关系！"), this);
    SolutionCondition condition;
    condition.relation = relation_->currentText();
    // A set relation takes its value from the set box; other relations take it from the plain
    // edit.
    if (IsSetRelation(condition.relation)) {
        condition.value = setBox_->text();
        if (condition.value.isEmpty()) return UserFeedback::Tell(QStringLiteral("请设置比较值！"), this);
    } else if (!IsNullRelation(condition.relation)) {
        condition.value = value_->text();
        if (condition.value.isEmpty()) return UserFeedback::Tell(QStringLiteral("请输入比较值！"), this);
    }
    condition.leftBracket = leftBracket_->currentText();
    condition.field = field_->currentText();
    condition.rightBracket = rightBracket_->currentText();
    condition.connector = connector_->currentText();
    // The type stored with the row is the chosen field's item data, as filled by LoadBinding.
    condition.fieldType = field_->currentData().toInt();
    AppendCondition(condition);
}

void CSolutionDlg::OnAddParameter()
{
    const QString name = parameterName_->currentText();
    if (name.isEmpty()) return UserFeedback::Tell(QStringLiteral("请输入或选择参数名！"), this);
    // Names must differ without regard to case, so "abc" clashes with an existing "ABC".
    for (int row = 0; row < parameters_->rowCount(); ++row) {
        if (CellText(parameters_, row, 0).compare(name, Qt::CaseInsensitive) == 0)
            return UserFeedback::Tell(QStringLiteral("参数名已存在！"), this);
    }
    // The duplicate check runs first, so a taken name is reported even when the value is empty.
    if (parameterValue_->text().isEmpty()) return UserFeedback::Tell(QStringLiteral("请输入参数值！"), this);
    AppendParameter({name, parameterValue_->text()});
}

bool CSolutionDlg::SaveSolution(const QString& name)
{
    // Writes both grids exactly as shown under name; a failed write is told and returns false.
    if (file_.Write(name, SolutionOnScreen())) return true;
    UserFeedback::Tell(QStringLiteral("保存失败：无法写入查询方案文件！"), this);
    return false;
}

// Section names match without regard to case and around spaces, so a name that differs from a
// taken one only so would overwrite it.
bool CSolutionDlg::AskNewName(QString& name)
{
    // The binding section's name is always taken, along with every name in the list.
    QStringList taken{QString::fromUtf16(SolutionFile::kBindingSection)};
    for (int row = 0; row < solutions_->count(); ++row) taken.append(solutions_->item(row)->text());
    CFileNameDlg dialog(QString(), this);
    dialog.SetTakenNames(taken, Qt::CaseInsensitive);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Spaces around the entered name are dropped before the empty and duplicate checks, so " a "
    // clashes with "A".
    name = dialog.Name().trimmed();
    if (name.isEmpty()) {
        UserFeedback::Tell(QStringLiteral("名称不能为空！"), this);
        return false;
    }
    if (taken.contains(name, Qt::CaseInsensitive)) {
        UserFeedback::Tell(QStringLiteral("名称已存在！"), this);
        return false;
    }
    return true;
}

void CSolutionDlg::OnSave()
{
    // A current solution other than the binding section is overwritten in place. Otherwise a new
    // name is asked for and added to the list only after the write succeeds; it does not become
    // current, so a second Save asks again.
    if (!currentName_.isEmpty() && !SolutionFile::IsBindingSection(currentName_)) {
        SaveSolution(currentName_);
        return;
    }
    QString name;
    if (AskNewName(name) && SaveSolution(name)) AddSolutionItem(name);
}

void CSolutionDlg::OnDelete()
{
    const QList<QListWidgetItem*> selected = solutions_->selectedItems();
    if (selected.isEmpty()) return;
    // Only the first selected item is deleted; with single selection it is the only one.
    QListWidgetItem* item = selected.first();
    const QString name = item->text();
    // The item leaves the list only after the user confirms and the file write succeeds.
    if (!UserFeedback::Current().ask(QStringLiteral("您确定要删除方案【%1】？").arg(name), this)) return;
    if (!file_.Delete(name)) return UserFeedback::Tell(QStringLiteral("删除失败：无法写入查询方案文件！"), this);
    delete item;
    // When the deleted solution was current, the name and label are cleared but the grids keep its
    // rows.
    if (currentName_ == name) {
        currentName_.clear();
        currentLabel_->clear();
    }
}

void CSolutionDlg::accept()
{
    // The grids are read before anything runs, so the query uses what is on screen, saved or not.
    const QuerySolution solution = SolutionOnScreen();
    SolutionRun run;
    bool started = false;
    {
        // Each BusyCursor lives only for its block, so the busy cursor is gone before any message
        // or question appears.
        const BusyCursor busy;
        started = run.Start(connectionText_, sql_, solution, binding_.fields);
    }
    if (!started) return UserFeedback::Tell(run.Error(), this);
    // An unresolved binding only warns; answering no keeps the dialog open and stores nothing.
    if (!run.BindingResolved() &&
        !UserFeedback::Current().ask(QStringLiteral("标签与绑定的数据源映射关系异常，是否继续？"), this))
        return;
    // An empty result is told and the dialog stays open.
    if (run.Empty()) return UserFeedback::Tell(QStringLiteral("查询不到相关数据！"), this);
    std::string records;
    bool read = false;
    {
        const BusyCursor busy;
        read = run.ReadRecords(records);
    }
    if (!read) return UserFeedback::Tell(run.Error(), this);
    // result_ is set only on this path, just before the dialog closes with Accepted.
    result_ = std::move(records);
    QDialog::accept();
}

}  // namespace morvak
