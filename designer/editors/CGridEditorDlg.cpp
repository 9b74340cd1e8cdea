/*
 * Edits one data-grid column in a modal dialog whose public fields carry the values in and out.
 * exec copies the fields into the controls before the modal loop runs. accept calls TakeControls,
 * which checks the required inputs and writes the fields back only when every check passes, so a
 * refused or cancelled dialog leaves the fields as they were set.
 */
#include "designer/editors/CGridEditorDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/editors/CountEdit.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/Stepper.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// The weight edit's upper bound; its lower bound is 1.
constexpr int kMaxWeight = 10000;

}  // namespace

CGridEditorDlg::CGridEditorDlg(QWidget* parent)
    : QDialog(parent),
      name_(WithControlId(new QLineEdit(this), kNameId)),
      value_(WithControlId(new QLineEdit(this), kValueId)),
      dataSource_(WithControlId(new QLineEdit(this), kDataSourceId)),
      left_(WithControlId(new QRadioButton(QStringLiteral("左对齐"), this), kLeftId)),
      right_(WithControlId(new QRadioButton(QStringLiteral("右对齐"), this), kRightId)),
      centre_(WithControlId(new QRadioButton(QStringLiteral("水平居中"), this), kCentreId)),
      weight_(WithControlId(new CountEdit(1, kMaxWeight, this), kWeightId)),
      multiline_(WithControlId(new QCheckBox(QStringLiteral("自动换行"), this), kMultilineId))
{
    setWindowTitle(QStringLiteral("数据列编辑"));
    SetControlId(this, kDialogId);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("列名："), name_);
    form->addRow(QStringLiteral("内容："), value_);
    form->addRow(QStringLiteral("数据源："), dataSource_);
    auto* aligns = new QHBoxLayout;
    // The group is exclusive by default, so checking one alignment radio unchecks the other two.
    auto* alignGroup = new QButtonGroup(this);
    for (QRadioButton* radio : {left_, right_, centre_}) {
        alignGroup->addButton(radio);
        aligns->addWidget(radio);
    }
    form->addRow(QStringLiteral("对齐方式："), aligns);
    auto* weightRow = new QHBoxLayout;
    auto* stepper = WithControlId(new Stepper(this), kWeightSpinId);
    weight_->AttachStepper(stepper);
    weightRow->addWidget(weight_, 1);
    weightRow->addWidget(stepper);
    form->addRow(QStringLiteral("宽度权重："), weightRow);
    form->addRow(QStringLiteral("选项："), multiline_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(MakeOkCancelButtons(this));
}

int CGridEditorDlg::exec()
{
    name_->setText(name);
    value_->setText(value);
    dataSource_->setText(dataSource);
    weight_->SetPosition(weight);
    (align == 1 ? centre_ : align == 2 ? right_ : left_)->setChecked(true);
    multiline_->setChecked(multiline != 0);
    return QDialog::exec();
}

void CGridEditorDlg::accept()
{
    if (TakeControls()) QDialog::accept();
}

bool CGridEditorDlg::TakeControls()
{
    // The edits are checked in this order. The first empty one gets focus and a balloon, and no
    // field is written.
    const std::pair<QLineEdit*, const char16_t*> required[] = {
        {name_, u"列名不能为空！"}, {dataSource_, u"数据源不能为空！"}, {weight_, u"宽度权重不能为空！"}};
    for (const auto& [edit, text] : required) {
        if (!edit->text().isEmpty()) continue;
        edit->setFocus();
        UserFeedback::Current().balloon(edit, QString::fromUtf16(text));
        return false;
    }
    if (!left_->isChecked() && !right_->isChecked() && !centre_->isChecked()) {
        UserFeedback::Current().message(QStringLiteral("请选择对齐方式！"), this);
        return false;
    }
    // The inverse of exec's mapping: left gives 0, right gives 2 and centre gives 1.
    align = left_->isChecked() ? 0 : right_->isChecked() ? 2 : 1;
    multiline = multiline_->isChecked() ? 1 : 0;
    name = name_->text();
    value = value_->text();
    dataSource = dataSource_->text();
    weight = weight_->Position();
    return true;
}

}  // namespace morvak
