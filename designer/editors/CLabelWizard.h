#pragma once
// "单行文本向导": creates or edits a single-line text. Besides what every text wizard has, it marks
// the bound field as the record's keyword, takes it from a serial-number factor, and says how the
// field is entered by hand when it is preview-editable: as free text, from a drop-down list or as
// a date. The drop-down and date definitions are held apart, so switching kinds keeps both.
//
//   CLabelWizard wizard(1, &fields, element, host);
//   wizard.binding.otherFieldValues = ...;
//   if (wizard.exec() == QDialog::Accepted) ... read the values ...

#include <QString>
#include <cstdint>

#include "designer/editors/TextWizardBase.h"

class QPushButton;
class QRadioButton;

namespace morvak {

class DLabelSingleline;

class CLabelWizard : public TextWizardBase {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13250;
    static constexpr int kContentId = 13204;
    static constexpr int kPlainTextId = 15272;
    static constexpr int kListId = 15273;
    static constexpr int kDateId = 15274;
    static constexpr int kDefineId = 15271;

    CLabelWizard(int localStore, const DataFieldList* dataFields, QWidget* parent);
    // The element's values; its edit data goes into the definition of its edit kind.
    CLabelWizard(int localStore, const DataFieldList* dataFields, const DLabelSingleline& element, QWidget* parent);

    uint8_t editKind = 0;  // editType: 0 plain text, 1 drop-down list, 2 date
    QString listDefinition;
    QString dateDefinition;
    QString editData;  // editOptions

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void BuildEditKinds();
    void OnPreviewEditable();
    void OnDefine();
    // The preview-editable step of OK: the checked kind and its definition; false without one.
    bool TakeEditKind();

    QRadioButton* plainText_ = nullptr;
    QRadioButton* list_ = nullptr;
    QRadioButton* date_ = nullptr;
    QPushButton* define_ = nullptr;
};

}  // namespace morvak
