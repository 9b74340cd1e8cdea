/*
 * Builds and drives the data-binding controls of a wizard: the data-source check, name box and
 * picker, the format check with its box and editor button, the preview-editable check, and
 * optionally the keyword and auto-serial checks with the factor chooser. It works on a
 * BindingValues record held by reference. OnInitDialog copies that record into the controls, the
 * click handlers keep the enabled states consistent, and TakeFactor and TakeDataSource validate
 * and write it back on OK. The content box comes from outside; MakeContentGroup places it.
 */
#include "designer/editors/BindingBlock.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "designer/editors/DialogFactory.h"
#include "designer/editors/WizardBase.h"
#include "foundation/ValueFormat.h"
#include "ui/ControlId.h"

namespace morvak {

namespace {

// Every check is disabled by default; only the data-source check is built enabled, and the others
// follow it.
QCheckBox* MakeCheck(const QString& text, int id, QWidget* parent, bool enabled = false)
{
    auto* check = WithControlId(new QCheckBox(text, parent), id);
    check->setEnabled(enabled);
    return check;
}

// Boxes start disabled. The format and factor boxes are read-only, so their text changes only
// through their dialogs.
QLineEdit* MakeBox(int id, QWidget* parent, bool readOnly)
{
    auto* box = WithControlId(new QLineEdit(parent), id);
    box->setReadOnly(readOnly);
    box->setEnabled(false);
    return box;
}

// Without auto-default, Enter does not press this button when it has focus.
QPushButton* MakeButton(const QString& text, int id, QWidget* parent)
{
    auto* button = WithControlId(new QPushButton(text, parent), id);
    button->setAutoDefault(false);
    button->setEnabled(false);
    return button;
}

}  // namespace

// Multiline wizards get no serial or keyword checks. With multiline set, OnDataSource also
// recomputes the format button.
BindingBlock::Options BindingBlock::MultilineWizard()
{
    Options options;
    options.serial = false;
    options.keyword = false;
    options.multiline = true;
    return options;
}

// Barcode wizards use their own ids for the data-source check and box, and report an empty name in
// a balloon.
BindingBlock::Options BindingBlock::BarcodeWizard()
{
    Options options;
    options.dataSourceCheckId = 13220;
    options.dataSourceBoxId = 13222;
    options.nameBalloon = true;
    return options;
}

BindingBlock::BindingBlock(WizardBase* wizard, const Options& options, BindingValues& values, int localStore,
                           const DataFieldList* dataFields)
    : QObject(wizard),
      dataSourceCheck(MakeCheck(QStringLiteral("数据源"), options.dataSourceCheckId, wizard, true)),
      dataSourceBox(MakeBox(options.dataSourceBoxId, wizard, false)),
      pickerButton(MakeButton(QStringLiteral("选择(&S)..."), kPickerId, wizard)),
      formatCheck(MakeCheck(QStringLiteral("格式串"), kFormatCheckId, wizard)),
      formatBox(MakeBox(kFormatBoxId, wizard, true)),
      formatButton(MakeButton(QStringLiteral("定义(&D)..."), kFormatButtonId, wizard)),
      previewEditableCheck(MakeCheck(QStringLiteral("预览可编辑"), kPreviewEditableId, wizard)),
      localStore(localStore),
      dataFields(dataFields),
      wizard_(wizard),
      options_(options),
      values_(values)
{
    // Serial and keyword controls exist only when the options ask for them; the rest of the code
    // tests them for null.
    if (options.serial) {
        serialCheck = MakeCheck(QStringLiteral("自动流水"), kSerialCheckId, wizard);
        factorBox = MakeBox(kFactorBoxId, wizard, true);
        factorButton = MakeButton(QStringLiteral("选择(&S)..."), kFactorButtonId, wizard);
        connect(serialCheck, &QCheckBox::clicked, this, &BindingBlock::OnSerialCheck);
        connect(factorButton, &QPushButton::clicked, this, &BindingBlock::OnChooseFactor);
    }
    if (options.keyword) keywordCheck = MakeCheck(QStringLiteral("关键词"), kKeywordId, wizard);
    connect(dataSourceCheck, &QCheckBox::clicked, this, &BindingBlock::OnDataSource);
    connect(formatCheck, &QCheckBox::clicked, this, &BindingBlock::OnFormatCheck);
    connect(pickerButton, &QPushButton::clicked, this, &BindingBlock::OnPickField);
    connect(formatButton, &QPushButton::clicked, this, &BindingBlock::OnEditFormat);
}

void BindingBlock::OnInitDialog()
{
    // With no data source the controls keep their construction state: unchecked and, except the
    // data-source check, disabled.
    if (values_.dataSource.isEmpty()) return;
    dataSourceCheck->setChecked(true);
    dataSourceBox->setText(values_.dataSource);
    dataSourceBox->setEnabled(true);
    pickerButton->setEnabled(true);
    formatCheck->setEnabled(true);
    previewEditableCheck->setEnabled(true);
    if (keywordCheck) keywordCheck->setEnabled(true);
    if (serialCheck) serialCheck->setEnabled(true);
    if (!values_.formatText.isEmpty()) {
        formatCheck->setChecked(true);
        formatBox->setText(values_.formatText);
        formatButton->setEnabled(true);
    }
    // With the auto serial on, the content box is disabled, because the chosen factor supplies its
    // text.
    if (serialCheck && values_.autoSerial) {
        serialCheck->setChecked(true);
        factorButton->setEnabled(true);
        factorBox->setText(values_.flowName);
        if (content_) content_->setEnabled(false);
    }
}

bool BindingBlock::IsBound() const
{
    return dataSourceCheck->isChecked();
}

bool BindingBlock::TakeFactor()
{
    if (!serialCheck) return true;
    // A checked auto serial needs a factor. Without one, the user is told and autoSerial keeps its
    // old value.
    if (serialCheck->isChecked() && values_.flowId.isEmpty()) {
        wizard_->Message(QStringLiteral("请选择流水因子！"));
        return false;
    }
    values_.autoSerial = serialCheck->isChecked();
    return true;
}

bool BindingBlock::TakeDataSource()
{
    if (!IsBound()) {
        values_.dataSource.clear();
        // Unbinding clears the format too, unless keepFormatUnbound is set.
        if (!options_.keepFormatUnbound) values_.formatText.clear();
        return true;
    }
    if (dataSourceBox->text().isEmpty()) {
        const QString text = QStringLiteral("数据源名称不能为空！");
        // Whether the empty-name error shows as a balloon or a message box depends on nameBalloon.
        if (options_.nameBalloon) {
            wizard_->Balloon(dataSourceBox, text);
        } else {
            wizard_->Message(text);
        }
        return false;
    }
    // The name is stored before the format is checked, so a format error still leaves the new name
    // in values_.
    values_.dataSource = dataSourceBox->text();
    if (!formatCheck->isChecked()) {
        values_.formatText.clear();
        return true;
    }
    if (formatBox->text().isEmpty()) {
        wizard_->Balloon(formatBox, QStringLiteral("格式串不能为空！"));
        return false;
    }
    values_.formatText = formatBox->text();
    // The stored format kind chooses the rules CheckFormat applies to the text.
    if (!CheckFormat(static_cast<FormatType>(values_.formatKind), values_.formatText)) {
        wizard_->Balloon(formatBox, QStringLiteral("格式串格式不正确！"));
        return false;
    }
    return true;
}

QString BindingBlock::ContentText() const
{
    if (auto* line = qobject_cast<QLineEdit*>(content_)) return line->text();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(content_)) return lines->toPlainText();
    // When the content box is neither kind, or null, the stored content stands in.
    return values_.content;
}

// Any other widget kind is ignored.
void BindingBlock::SetContentText(const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(content_)) {
        line->setText(text);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(content_)) {
        lines->setPlainText(text);
    }
}

// The format button is not listed here; its state follows the format check in OnFormatCheck.
void BindingBlock::EnableBound(bool enabled)
{
    dataSourceBox->setEnabled(enabled);
    pickerButton->setEnabled(enabled);
    formatCheck->setEnabled(enabled);
    previewEditableCheck->setEnabled(enabled);
    if (keywordCheck) keywordCheck->setEnabled(enabled);
    if (serialCheck) serialCheck->setEnabled(enabled);
}

void BindingBlock::OnDataSource()
{
    const bool checked = dataSourceCheck->isChecked();
    EnableBound(checked);
    // Only multiline wizards re-derive the format button here; the others leave it as it was.
    if (options_.multiline) formatButton->setEnabled(checked && formatCheck->isChecked());
}

void BindingBlock::OnFormatCheck()
{
    formatButton->setEnabled(formatCheck->isChecked());
}

void BindingBlock::OnSerialCheck()
{
    const bool checked = serialCheck->isChecked();
    factorButton->setEnabled(checked);
    if (content_) content_->setEnabled(!checked);
}

void BindingBlock::OnPickField()
{
    QString name = dataSourceBox->text();
    // The current name is passed in as the starting value and replaced only when the picker is
    // accepted.
    if (wizard_->Dialogs().PickDataField(localStore, dataFields, name, wizard_)) dataSourceBox->setText(name);
}

void BindingBlock::OnEditFormat()
{
    if (dataSourceBox->text().isEmpty()) {
        wizard_->Balloon(dataSourceBox, QStringLiteral("数据源名称不能为空！"));
        return;
    }
    // The bound field comes first, with the current content as its sample, followed by the other
    // fields' samples.
    FormatVariables variables{{dataSourceBox->text(), ContentText()}};
    for (const auto& [name, sample] : values_.otherFieldValues) variables.emplace_back(name, sample);
    uint8_t kind = values_.formatKind;
    QString text = values_.formatText;
    // The kind and text are copies, so a cancelled editor leaves values_ unchanged.
    if (!wizard_->Dialogs().EditFormat(localStore, variables, kind, text, wizard_)) return;
    values_.formatKind = kind;
    values_.formatText = text;
    formatBox->setText(text);
}

void BindingBlock::OnChooseFactor()
{
    FactorChoice choice;
    if (!wizard_->Dialogs().ChooseFactor(localStore, choice, wizard_)) return;
    values_.flowId = choice.id;
    values_.flowName = choice.name;
    factorBox->setText(choice.name);
    // The content box shows the factor's sample text.
    SetContentText(choice.sample);
}

// The caller receives the check grid through checks and fills it with its own check boxes;
// content_ must be set before this call, since it is placed here.
QGroupBox* BindingBlock::MakeContentGroup(const QString& title, QGridLayout*& checks) const
{
    auto* group = new QGroupBox(title, wizard_);
    auto* layout = new QVBoxLayout(group);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(dataSourceCheck);
    sourceRow->addWidget(dataSourceBox, 1);
    sourceRow->addWidget(pickerButton);
    layout->addLayout(sourceRow);
    layout->addWidget(content_);
    checks = new QGridLayout;
    layout->addLayout(checks);
    return group;
}

}  // namespace morvak
