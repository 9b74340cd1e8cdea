#pragma once
// "RFID向导": defines the label's RFID object: high frequency (a web address or text) or ultra-high
// frequency (EPC or user memory, hex or text), the lock flag and an optional data-field binding.
//
//   CRfidWizard wizard(1, &fields);
//   wizard.object.FromJson(paper.rfidText);
//   switch (wizard.exec()) { case QDialog::Accepted: ... wizard.object.ToJson(...);
//                            case CRfidWizard::kDeleteResult: ... remove the object ... }

#include <QString>
#include <map>

#include "data/DataField.h"
#include "designer/editors/BindingValues.h"
#include "designer/editors/WizardBase.h"
#include "model/design/DRfidObject.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTabBar;

namespace morvak {

class BindingBlock;

class CRfidWizard : public WizardBase {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15363;
    static constexpr int kTabsId = 15405;
    static constexpr int kKindLabelId = 15409;
    static constexpr int kKindId = 14055;
    static constexpr int kAreaId = 15410;
    static constexpr int kHexId = 15408;
    static constexpr int kContentId = 13221;
    static constexpr int kLockId = 15400;
    static constexpr int kDeleteId = 15399;
    // exec()'s result for "删除RFID控件" (the dialog's IDNO): the caller removes the object.
    static constexpr int kDeleteResult = 7;

    // A new object: every value 0 and every text empty, hex 1.
    CRfidWizard(int localStore, const DataFieldList* dataFields);

    DRfidObject object;  // set before exec(), read after Accepted
    // Field name → sample value, offered to the format editor after the bound field.
    std::map<QString, QString> otherFieldValues;

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    void BuildControls();
    void ShowTab(bool ultraHigh);
    bool TakeUltraHigh(const QString& content);
    bool TakeHighFrequency(const QString& content);

    BindingValues binding_;
    BindingBlock* block_;
    QTabBar* tabs_ = nullptr;
    QLabel* kindLabel_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* area_ = nullptr;
    QCheckBox* hex_ = nullptr;
    QPlainTextEdit* content_ = nullptr;
    QCheckBox* lock_ = nullptr;
};

}  // namespace morvak
