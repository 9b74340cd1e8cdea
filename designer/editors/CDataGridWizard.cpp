/*
 * Builds the data-grid wizard: a top area with data source, row rule, row height, font and border
 * controls, and below it a column list with add, edit, delete and move buttons. OnInitDialog
 * copies the public members into the controls, and the buttons edit the list rows in place. OnOK
 * rebuilds every public member from the controls once CheckInput passes. Each list row keeps its
 * column's alignment and weight packed in its row index, while the other column fields are read
 * back from the cell texts.
 */
#include "designer/editors/CDataGridWizard.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/editors/CFloatEdit.h"
#include "designer/editors/CGridEditorDlg.h"
#include "designer/editors/CountEdit.h"
#include "designer/editors/DialogFactory.h"
#include "designer/editors/FontGroup.h"
#include "ui/ColorButton.h"
#include "ui/ControlId.h"
#include "ui/GroupBoxOf.h"
#include "ui/MarkedList.h"
#include "ui/Stepper.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// Upper bound of the row-count edit, whose lower bound is 1.
constexpr int kMaxRowCount = 1000;
// Alignment and weight share one row index as align * 65536 + (weight & 0xFFFF): align 2 with
// weight 30 gives 131102, which ColumnAt splits back by division and masking; a weight above 65535
// keeps only its low 16 bits.
constexpr int kAlignUnit = 65536;
// Cell of the 自动换行 column; a column is multiline only when this cell reads 是.
constexpr int kMultilineColumn = 5;

// Alignment 1 is centre, 2 is right, and any other value shows as left.
QString AlignText(int32_t align)
{
    if (align == 1) return QStringLiteral("居中对齐");
    if (align == 2) return QStringLiteral("右对齐");
    return QStringLiteral("左对齐");
}

QPushButton* CommandButton(const QString& text, int id, QWidget* parent)
{
    auto* button = WithControlId(new QPushButton(text, parent), id);
    // Not auto-default, so focusing one of these buttons does not make Enter press it.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CDataGridWizard::CDataGridWizard(int localStore, const DataFieldList* dataFields, QWidget* parent)
    : WizardBase({kDialogId, QStringLiteral("动态表格"), Band::Painted, QStringLiteral("动态表格对象"),
                  QStringLiteral("定义动态表格对象的数据源、字体和样式。")},
                 parent),
      localStore(localStore),
      dataFields(dataFields),
      font(FontGroup::NewFont())
{
    Build();
}

// The stored font is kept so OnOK can convert the edited font back against it.
CDataGridWizard::CDataGridWizard(int localStore, const DataFieldList* dataFields, const DGrid& grid,
                                 QWidget* parent)
    : CDataGridWizard(localStore, dataFields, parent)
{
    rowHeight = grid.rowHeight;
    rowCount = grid.rowCount;
    rowCountType = grid.rowsFromData;
    lineWidth = grid.lineWidth;
    lineStyle = grid.lineStyle;
    lineColor = grid.lineColor;
    font = FontGroup::FromElement(grid.font);
    storedFont_ = grid.font;
    dataSource = grid.dataSource;
    columns = grid.columns;
}

void CDataGridWizard::Build()
{
    auto* top = new QHBoxLayout;
    Body()->addLayout(top);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    top->addLayout(left);
    top->addLayout(right);

    auto* basics = new QGroupBox(QStringLiteral("基本信息(&B)"), this);
    auto* basicsLayout = new QGridLayout(basics);
    dataSource_ = WithControlId(new QLineEdit(basics), kDataSourceId);
    auto* picker = CommandButton(QStringLiteral("选择(&S)..."), kPickerId, basics);
    basicsLayout->addWidget(new QLabel(QStringLiteral("数据源："), basics), 0, 0, 1, 2);
    basicsLayout->addWidget(dataSource_, 1, 0);
    basicsLayout->addWidget(picker, 1, 1);
    left->addWidget(basics);

    auto* rows = new QGroupBox(QStringLiteral("行数(&R)"), this);
    auto* rowsLayout = new QHBoxLayout(rows);
    fixedRows_ = WithControlId(new QRadioButton(QStringLiteral("固定行数"), rows), kFixedRowsId);
    maxRows_ = WithControlId(new QRadioButton(QStringLiteral("最大行数"), rows), kMaxRowsId);
    auto* rowKinds = new QButtonGroup(this);
    rowKinds->addButton(fixedRows_);
    rowKinds->addButton(maxRows_);
    rowCount_ = WithControlId(new CountEdit(1, kMaxRowCount, rows), kRowCountId);
    auto* rowStepper = WithControlId(new Stepper(rows), kRowCountSpinId);
    rowCount_->AttachStepper(rowStepper);
    rowsLayout->addWidget(fixedRows_);
    rowsLayout->addWidget(maxRows_);
    rowsLayout->addWidget(rowCount_, 1);
    rowsLayout->addWidget(rowStepper);
    left->addWidget(rows);

    // Each length group pairs a hundredths edit ranged 0 to 100000 (0 to 1000 mm) with its stepper
    // and a mm label, and stores the edit through the reference.
    auto lengthGroup = [this](const QString& title, int editId, int spinId, CFloatEdit*& edit) {
        auto* group = new QGroupBox(title, this);
        auto* row = new QHBoxLayout(group);
        Stepper* stepper = MakeStepper(spinId);
        edit = MakeHundredthsBox(editId, 0, 100000, stepper);
        row->addWidget(edit, 1);
        row->addWidget(stepper);
        row->addWidget(new QLabel(QStringLiteral("毫米"), group));
        return group;
    };
    left->addWidget(lengthGroup(QStringLiteral("行高(&H)"), kRowHeightId, kRowHeightSpinId, rowHeight_));

    fontGroup_ = new FontGroup(this, QStringLiteral("表体字体(&F)"), kFontBoxId, kFontChooseId);
    right->addWidget(fontGroup_);
    right->addWidget(lengthGroup(QStringLiteral("边框厚度(&T)"), kThicknessId, kThicknessSpinId, thickness_));
    color_ = WithControlId(new ColorButton(this), kColorId);
    right->addWidget(GroupBoxOf(QStringLiteral("边框颜色(&C)"), color_, this));
    style_ = WithControlId(new QComboBox(this), kStyleId);
    right->addWidget(GroupBoxOf(QStringLiteral("边框样式(&S)"), style_, this));

    Body()->addWidget(BuildColumns());
    connect(picker, &QPushButton::clicked, this, &CDataGridWizard::OnPick);
}

QWidget* CDataGridWizard::BuildColumns()
{
    auto* group = new QGroupBox(QStringLiteral("列集合(&L)"), this);
    auto* layout = new QHBoxLayout(group);
    list_ = WithControlId(new MarkedList(group), kColumnListId);
    list_->setHeaderLabels({QStringLiteral("列名"), QStringLiteral("内容"), QStringLiteral("数据源"),
                            QStringLiteral("对齐方式"), QStringLiteral("宽度权重"), QStringLiteral("自动换行")});
    // Six columns of 80 pixels each; the minimum width 6 * 80 + 4 = 484 keeps all of them visible.
    for (int column = 0; column < list_->columnCount(); ++column) list_->setColumnWidth(column, 80);
    list_->setMinimumWidth(6 * 80 + 4);
    layout->addWidget(list_, 1);
    auto* buttons = new QVBoxLayout;
    const std::pair<const char16_t*, int> commands[] = {
        {u"添加", kAddId}, {u"修改", kEditId}, {u"删除", kDeleteId}, {u"上移", kUpId}, {u"下移", kDownId}};
    // Buttons are made from the table and found again by control id to connect them; up and down
    // share OnMove with -1 and +1.
    for (const auto& [text, id] : commands) buttons->addWidget(CommandButton(QString::fromUtf16(text), id, group));
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(FindControl<QPushButton>(group, kAddId), &QPushButton::clicked, this, &CDataGridWizard::OnAdd);
    connect(FindControl<QPushButton>(group, kEditId), &QPushButton::clicked, this, &CDataGridWizard::OnEdit);
    connect(FindControl<QPushButton>(group, kDeleteId), &QPushButton::clicked, this, &CDataGridWizard::OnDelete);
    connect(FindControl<QPushButton>(group, kUpId), &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(FindControl<QPushButton>(group, kDownId), &QPushButton::clicked, this, [this] { OnMove(1); });
    return group;
}

void CDataGridWizard::OnInitDialog()
{
    dataSource_->setText(dataSource);
    fontGroup_->SetLogFont(font);
    rowCount_->SetPosition(rowCount);
    ShowHundredths(thickness_, lineWidth);
    color_->SetColor(lineColor);
    ShowHundredths(rowHeight_, rowHeight);
    // The style list is refilled on each call, and a stored style outside 0..1 is clamped: 5
    // selects 样式二 and -1 selects 样式一.
    style_->clear();
    style_->addItems({QStringLiteral("样式一"), QStringLiteral("样式二")});
    style_->setCurrentIndex(std::clamp(lineStyle, 0, style_->count() - 1));
    // A rowCountType other than 0 or 1 leaves both buttons unchecked, which CheckInput then
    // refuses.
    fixedRows_->setChecked(rowCountType == 0);
    maxRows_->setChecked(rowCountType == 1);
    list_->clear();
    // Rows are appended in the order of columns; AddRow returns the new row, which ShowColumn
    // fills.
    for (const DGridColumn& column : columns) ShowColumn(list_->AddRow({}, 0), column);
}

bool CDataGridWizard::CheckInput()
{
    // The first failing check stops the rest: empty source, too long a source, empty row count, no
    // row type, no columns.
    if (dataSource_->text().isEmpty()) {
        Balloon(dataSource_, QStringLiteral("数据源不能为空"));
        return false;
    }
    // The grid record keeps the name in a fixed field, and no other part of the file holds it.
    if (!DGrid::FieldNameFits(dataSource_->text())) {
        Balloon(dataSource_, DGrid::FieldNameTooLong());
        return false;
    }
    if (rowCount_->text().isEmpty()) {
        Balloon(rowCount_, QStringLiteral("行数不能为空"));
        return false;
    }
    if (!fixedRows_->isChecked() && !maxRows_->isChecked()) {
        Message(QStringLiteral("请选择行数类型"));
        return false;
    }
    if (list_->RowCount() == 0) {
        Message(QStringLiteral("列集合不能为空"));
        return false;
    }
    return true;
}

bool CDataGridWizard::OnOK()
{
    if (!CheckInput()) return false;
    // Members are overwritten only here, after every check passed, so a refused OK leaves them as
    // they were.
    rowCountType = maxRows_->isChecked() ? 1 : 0;
    rowCount = rowCount_->Position();
    lineColor = color_->GetColor();
    lineStyle = style_->currentIndex();
    lineWidth = thickness_->GetValue();
    rowHeight = rowHeight_->GetValue();
    dataSource = dataSource_->text();
    columns.clear();
    // Columns are rebuilt from the list rows in their displayed order, so moves and deletions take
    // effect here.
    for (int row = 0; row < list_->RowCount(); ++row) columns.push_back(ColumnAt(row));
    // An edited grid's font is converted against its stored font; a new grid's is converted
    // without one.
    font = storedFont_ ? FontGroup::ToElement(fontGroup_->LogFont(), *storedFont_)
                       : FontGroup::ToElement(fontGroup_->LogFont());
    return true;
}

void CDataGridWizard::ShowColumn(int row, const DGridColumn& column)
{
    QTreeWidgetItem* item = list_->topLevelItem(row);
    const QStringList texts = {column.Name,           column.Value,
                               column.DataSource,     AlignText(column.Align),
                               QString::number(column.Weight), column.Multiline ? QStringLiteral("是") : QStringLiteral("否")};
    for (int i = 0; i < texts.size(); ++i) item->setText(i, texts[i]);
    // ColumnAt reads alignment and weight from this packed index, not from the cells.
    list_->SetRowIndex(row, column.Align * kAlignUnit + (column.Weight & 0xFFFF));
}

DGridColumn CDataGridWizard::ColumnAt(int row) const
{
    const QTreeWidgetItem* item = list_->topLevelItem(row);
    const int data = list_->RowIndex(row);
    DGridColumn column;
    column.Name = item->text(0);
    column.Value = item->text(1);
    column.DataSource = item->text(2);
    column.Align = data / kAlignUnit;
    column.Weight = data & 0xFFFF;
    column.Multiline = item->text(kMultilineColumn) == QStringLiteral("是") ? 1 : 0;
    return column;
}

int CDataGridWizard::MarkedRow()
{
    const int row = list_->SelectionMark();
    // Only a mark inside the list counts; otherwise the user is told and -1 is returned, which
    // each caller checks before touching a row.
    if (row >= 0 && row < list_->RowCount()) return row;
    Message(QStringLiteral("请选择一个数据源！"));
    return -1;
}

bool CDataGridWizard::EditColumn(DGridColumn& column)
{
    CGridEditorDlg editor(this);
    editor.name = column.Name;
    editor.value = column.Value;
    editor.dataSource = column.DataSource;
    editor.align = column.Align;
    editor.weight = column.Weight;
    editor.multiline = column.Multiline;
    if (editor.exec() != QDialog::Accepted) return false;
    // Cancelling leaves column untouched; on acceptance all six fields are replaced, in the order
    // Name, Value, DataSource, Align, Weight, Multiline.
    column = {editor.name, editor.value, editor.dataSource, editor.align, editor.weight, editor.multiline};
    return true;
}

void CDataGridWizard::OnAdd()
{
    DGridColumn column;
    // A new column is appended at the end only when the editor is accepted.
    if (EditColumn(column)) ShowColumn(list_->AddRow({}, 0), column);
}

void CDataGridWizard::OnEdit()
{
    const int row = MarkedRow();
    if (row < 0) return;
    DGridColumn column = ColumnAt(row);
    // The row is rewritten in place only when the editor is accepted.
    if (EditColumn(column)) ShowColumn(row, column);
}

void CDataGridWizard::OnDelete()
{
    const int row = MarkedRow();
    if (row < 0) return;
    const QString question = QStringLiteral("您确定删除数据列[%1]？").arg(list_->topLevelItem(row)->text(0));
    // The question names the column from its first cell; the row is removed only on a yes.
    if (UserFeedback::Current().ask(question, this)) list_->RemoveRow(row);
}

void CDataGridWizard::OnMove(int by)
{
    const int row = MarkedRow();
    if (row < 0) return;
    // The neighbour is row + by, so row 3 with by -1 swaps with row 2; the mark is set only when
    // SwapRows reports success.
    if (list_->SwapRows(row, row + by)) list_->SetSelectionMark(row);
}

void CDataGridWizard::OnPick()
{
    QString name = dataSource_->text();
    // The picker starts from the typed name and writes the edit only when it returns true.
    if (Dialogs().PickDataField(localStore, dataFields, name, this)) dataSource_->setText(name);
}

}  // namespace morvak
