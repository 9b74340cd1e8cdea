/*
 * Builds the single-line text wizard: TextWizardBase plus an edit-kind group (plain text,
 * drop-down list, date) and a Define button that edits the definition of the checked kind. The
 * element constructor copies binding flags and sends the element's editOptions into the list or
 * date definition according to editType. The kind radios are enabled only when the field has a
 * data source and is preview-editable, and Define only when list or date is checked. On OK a bound
 * field goes through TakeEditKind, the keyword, the factor and the data source, and any of these
 * can keep the dialog open; an unbound field has its binding flags cleared.
 */
#include "designer/editors/CLabelWizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/editors/DialogFactory.h"
#include "model/design/DLabelSingleline.h"
#include "ui/ControlId.h"

namespace morvak {

CLabelWizard::CLabelWizard(int localStore, const DataFieldList* dataFields, QWidget* parent)
    : TextWizardBase({kDialogId, QStringLiteral("单行文本向导"), kContentId, false, BindingBlock::TextWizard()},
                     localStore, dataFields, parent)
{
    BuildEditKinds();
}

CLabelWizard::CLabelWizard(int localStore, const DataFieldList* dataFields, const DLabelSingleline& element,
                           QWidget* parent)
    : CLabelWizard(localStore, dataFields, parent)
{
    CopyLooks(element);
    binding.autoSerial = element.autoSerial;
    binding.keyword = element.keyword;
    binding.flowId = element.serialFactorId;
    binding.flowName = element.serialFactorName;
    editKind = element.editType;
    // Only the definition matching the element's kind is filled; the other stays empty, so
    // switching kinds needs Define before OK accepts.
    if (editKind == 1) listDefinition = element.editOptions;
    if (editKind == 2) dateDefinition = element.editOptions;
}

void CLabelWizard::BuildEditKinds()
{
    auto* group = new QGroupBox(QStringLiteral("编辑类型(&E)"), this);
    auto* layout = new QGridLayout(group);
    auto* kinds = new QButtonGroup(this);
    plainText_ = WithControlId(new QRadioButton(QStringLiteral("普通文本"), group), kPlainTextId);
    list_ = WithControlId(new QRadioButton(QStringLiteral("下拉列表"), group), kListId);
    date_ = WithControlId(new QRadioButton(QStringLiteral("日期选择"), group), kDateId);
    int column = 0;
    for (QRadioButton* radio : {plainText_, list_, date_}) {
        // Disabled until OnInitDialog or OnPreviewEditable finds the field preview-editable.
        radio->setEnabled(false);
        kinds->addButton(radio);
        layout->addWidget(radio, 0, column++);
    }
    define_ = WithControlId(new QPushButton(QStringLiteral("定义(&D)..."), group), kDefineId);
    // Not auto-default, so focusing the button does not make Enter open the definition dialog.
    define_->setAutoDefault(false);
    define_->setEnabled(false);
    layout->addWidget(define_, 1, 2);
    SideColumn()->insertWidget(0, group);
    SideColumn()->addStretch(1);

    // Ticking or unticking preview-editable turns the three kind radios on or off.
    connect(binding_->previewEditableCheck, &QCheckBox::clicked, this, &CLabelWizard::OnPreviewEditable);
    // Define has nothing to edit for plain text, so only list and date enable it.
    connect(plainText_, &QRadioButton::clicked, this, [this] { define_->setEnabled(false); });
    connect(list_, &QRadioButton::clicked, this, [this] { define_->setEnabled(true); });
    connect(date_, &QRadioButton::clicked, this, [this] { define_->setEnabled(true); });
    connect(define_, &QPushButton::clicked, this, &CLabelWizard::OnDefine);
}

void CLabelWizard::OnInitDialog()
{
    InitLooks();
    if (binding_->keywordCheck) binding_->keywordCheck->setChecked(binding.keyword);
    binding_->OnInitDialog();
    // With no data source or no preview editing, plain text is shown and the radios and Define
    // keep their disabled state from BuildEditKinds.
    if (binding.dataSource.isEmpty() || !binding.previewEditable) {
        plainText_->setChecked(true);
        return;
    }
    binding_->previewEditableCheck->setChecked(true);
    for (QRadioButton* radio : {plainText_, list_, date_}) radio->setEnabled(true);
    (editKind == 1 ? list_ : editKind == 2 ? date_ : plainText_)->setChecked(true);
    // Kinds other than 1 and 2 were shown as plain text above, so Define stays off for them.
    define_->setEnabled(editKind == 1 || editKind == 2);
}

void CLabelWizard::OnPreviewEditable()
{
    const bool checked = binding_->previewEditableCheck->isChecked();
    for (QRadioButton* radio : {plainText_, list_, date_}) radio->setEnabled(checked);
    // Define needs both the preview-editable tick and a list or date choice.
    define_->setEnabled(checked && !plainText_->isChecked() && (list_->isChecked() || date_->isChecked()));
}

// Edits the checked kind's definition string in place; with plain text checked nothing opens.
void CLabelWizard::OnDefine()
{
    if (list_->isChecked()) {
        Dialogs().EditListDefinition(listDefinition, this);
    } else if (date_->isChecked()) {
        Dialogs().EditDateDefinition(dateDefinition, this);
    }
}

// When preview editing is off, only previewEditable changes and editKind and editData keep their
// values. For example, list checked with an empty listDefinition shows a message and returns
// false; with a non-empty one editKind becomes 1 and editData a copy of it.
bool CLabelWizard::TakeEditKind()
{
    if (!binding_->previewEditableCheck->isChecked()) {
        binding.previewEditable = false;
        return true;
    }
    if (list_->isChecked() || date_->isChecked()) {
        const uint8_t kind = list_->isChecked() ? 1 : 2;
        const QString& definition = kind == 1 ? listDefinition : dateDefinition;
        // Refused so that a list or date kind is never stored without its definition.
        if (definition.isEmpty()) {
            Message(QStringLiteral("请定义编辑类型！"));
            return false;
        }
        editKind = kind;
        editData = definition;
    } else {
        editKind = 0;
        editData.clear();
    }
    binding.previewEditable = true;
    return true;
}

// The bound path validates in order (edit kind, keyword, factor, data source), and each step can
// return false before the colours and font are taken.
bool CLabelWizard::OnOK()
{
    TakeLooks();
    if (binding_->IsBound()) {
        if (!TakeEditKind()) return false;
        binding.keyword = binding_->keywordCheck->isChecked();
        // Short-circuit: TakeDataSource is not called when TakeFactor refuses.
        if (!binding_->TakeFactor() || !binding_->TakeDataSource()) return false;
    } else {
        binding.previewEditable = false;
        binding.keyword = false;
        binding.autoSerial = false;
        // Unbound, the data source result is not checked, so OK always accepts here.
        binding_->TakeDataSource();
        editData.clear();
    }
    TakeColorsAndFont();
    return true;
}

}  // namespace morvak
