/*
 * Builds the GS1 element editor and moves the preset element in and out. exec calls OnInitDialog,
 * which fills the identifier table and field names and then shows code, type and value.
 * OnAiChanged refills the multiplier list whenever the mark moves, and UpdateDataControls enables
 * only the checked radio's control. accept turns the marked row and multiplier back into code and
 * stores type and value.
 */
#include "data/dialogs/CGsEditDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/FormatVariableStore.h"
#include "data/Gs1AiTable.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/MarkedList.h"
#include "ui/UserFeedback.h"

namespace morvak {

CGsEditDlg::CGsEditDlg(const FormatVariableStore& offered)
    : QDialog(QApplication::activeWindow()),
      variables(offered),
      ais_(WithControlId(new MarkedList(this), kAiListId)),
      multiplier_(WithControlId(new QComboBox(this), kMultiplierId)),
      fixedRadio_(WithControlId(new QRadioButton(QStringLiteral("固定值"), this), kFixedRadioId)),
      fixed_(WithControlId(new QLineEdit(this), kFixedEditId)),
      fieldRadio_(WithControlId(new QRadioButton(QStringLiteral("数据源"), this), kFieldRadioId)),
      field_(WithControlId(new QComboBox(this), kFieldComboId))
{
    setWindowTitle(QStringLiteral("添加标识"));
    SetControlId(this, kDialogId);
    ais_->setHeaderLabels({QStringLiteral("代码"), QStringLiteral("描述")});
    ais_->setColumnWidth(0, 50);
    ais_->setColumnWidth(1, 300);
    // The multiplier stays disabled until an identifier with a decimal digit is marked.
    multiplier_->setEnabled(false);
    field_->setEditable(true);
    // The combo is editable, but typed names are used only as text and are not added to the list.
    field_->setInsertPolicy(QComboBox::NoInsert);
    connect(ais_, &MarkedList::markChanged, this, &CGsEditDlg::OnAiChanged);
    connect(fixedRadio_, &QRadioButton::toggled, this, &CGsEditDlg::UpdateDataControls);
    connect(fieldRadio_, &QRadioButton::toggled, this, &CGsEditDlg::UpdateDataControls);

    auto* aiGroup = new QGroupBox(QStringLiteral("标识符"), this);
    auto* aiLayout = new QVBoxLayout(aiGroup);
    aiLayout->addWidget(ais_, 1);
    aiLayout->addWidget(multiplier_);

    auto* dataGroup = new QGroupBox(QStringLiteral("标识数据"), this);
    auto* dataLayout = new QGridLayout(dataGroup);
    dataLayout->addWidget(fixedRadio_, 0, 0);
    dataLayout->addWidget(fixed_, 0, 1);
    dataLayout->addWidget(fieldRadio_, 1, 0);
    dataLayout->addWidget(field_, 1, 1);
    dataLayout->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(aiGroup, 1);
    layout->addWidget(dataGroup);
    layout->addWidget(MakeOkCancelButtons(this));
    resize(420, 460);
}

int CGsEditDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CGsEditDlg::OnInitDialog()
{
    ais_->clear();
    for (int row = 0; row < Gs1AiTable::kRowCount; ++row)
        ais_->AddRow({Gs1AiTable::Code(row), Gs1AiTable::Description(row)}, row);
    field_->clear();
    field_->addItems(variables.Names());
    // No field is preselected; a preset value goes into the edit text further down.
    field_->setCurrentIndex(-1);

    int entry = 0;
    // An empty code skips the search and leaves no row marked (-1). FindCode also returns, through
    // entry, the multiplier index.
    const int row = code.isEmpty() ? -1 : Gs1AiTable::FindCode(code, entry);
    ais_->SetSelectionMark(row);
    if (row >= 0) {
        ais_->setFocus();
        // entry applies only to rows with a decimal digit; other rows have no multiplier.
        if (Gs1AiTable::HasDecimalDigit(row)) multiplier_->setCurrentIndex(entry);
    }

    // Any non-zero type selects the field radio. The value goes into the edit text even when it is
    // not one of the listed names.
    if (type != 0) {
        fieldRadio_->setChecked(true);
        field_->setEditText(value);
    } else {
        fixed_->setText(value);
        fixedRadio_->setChecked(true);
    }
    // Called directly so the enabled states are right whether or not a toggled signal fired.
    UpdateDataControls();
}

void CGsEditDlg::OnAiChanged(int row)
{
    multiplier_->clear();
    // With no mark (-1) the multiplier ends up empty and disabled.
    const bool withDigit = row >= 0 && Gs1AiTable::HasDecimalDigit(ais_->RowIndex(row));
    if (withDigit) {
        multiplier_->addItems(Gs1AiTable::MultiplierTexts());
        multiplier_->setCurrentIndex(0);
    }
    multiplier_->setEnabled(withDigit);
}

void CGsEditDlg::UpdateDataControls()
{
    fixed_->setEnabled(fixedRadio_->isChecked());
    field_->setEnabled(fieldRadio_->isChecked());
}

void CGsEditDlg::accept()
{
    UserFeedback& feedback = UserFeedback::Current();
    const int row = ais_->RowIndex(ais_->SelectionMark());
    if (row < 0) return feedback.message(QStringLiteral("请选择标识符！"), this);
    const QString chosen = Gs1AiTable::CodeWithMultiplier(row, multiplier_->currentIndex());
    // An empty result is refused as a missing multiplier.
    if (chosen.isEmpty()) return feedback.message(QStringLiteral("请选择乘数！"), this);
    // code is stored before the data checks, so if one of them refuses, code already holds the new
    // identifier while the dialog stays open.
    code = chosen;

    if (fixedRadio_->isChecked()) {
        if (fixed_->text().isEmpty()) return feedback.balloon(fixed_, QStringLiteral("内容不能为空！"));
        type = 0;
        value = fixed_->text();
        return QDialog::accept();
    }
    // If neither radio is checked, the user is asked to choose a data type.
    if (!fieldRadio_->isChecked()) return feedback.message(QStringLiteral("请选择数据类型！"), this);
    if (field_->currentText().isEmpty()) return feedback.message(QStringLiteral("请输入或选择数据源！"), this);
    type = 1;
    // The editable combo's currentText is whatever was typed, so any name is accepted, not only
    // listed ones.
    value = field_->currentText();
    QDialog::accept();
}

}  // namespace morvak
