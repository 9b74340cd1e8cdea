#pragma once
// "编辑流水因子": creates or changes one serial-number factor, checks its values, previews five
// texts and stores it in "Flow.db" or at the online data service. Accepted means the factor was
// stored; the opener then reloads its list.
//
// The numbers are integer spin boxes named by their edit's id (the length's arrows are a Stepper
// of their own, 15232, so that a step also resets the range).

#include <QDialog>
#include <QString>
#include <cstdint>

#include "data/FlowNO.h"
#include "data/dialogs/ServiceWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace morvak {

class Stepper;

class CFlowEditDlg : public QDialog, public ServiceReplyReceiver {
    Q_OBJECT
public:
    static constexpr int kDialogId = 15214;
    static constexpr int kNameId = 15225;
    static constexpr int kPrefixId = 15226;
    static constexpr int kDateFormatId = 15227;
    static constexpr int kInfixId = 15228;
    static constexpr int kSuffixId = 15229;
    static constexpr int kIndexId = 15230;
    static constexpr int kLengthId = 15231;
    static constexpr int kLengthStepperId = 15232;
    static constexpr int kResetId = 15233;
    static constexpr int kPreviewTextId = 15234;
    static constexpr int kPreviewId = 15236;
    static constexpr int kOffsetId = 15237;
    static constexpr int kOffsetUnitId = 15239;
    static constexpr int kYearButtonId = 15240;
    static constexpr int kMonthButtonId = 15241;
    static constexpr int kDayButtonId = 15242;
    static constexpr int kDateHelpId = 15243;
    static constexpr int kMinimumId = 15244;
    static constexpr int kMaximumId = 15246;
    static constexpr int kStepId = 15248;
    static constexpr int kPictureId = 15250;
    static constexpr uint32_t kPictureResource = 13813;

    // A new factor (FID empty) or a copy of an existing one (its FUpdateTime is not taken). The
    // active window becomes the dialog's transient parent.
    explicit CFlowEditDlg(int localStore);
    CFlowEditDlg(int localStore, const FlowNO& flow);
    ~CFlowEditDlg() override;

    // Fills the controls from the values below and previews them, then runs the modal loop.
    int exec() override;
    // Validates and stores the factor; Accepted only once it is stored (online: once the service
    // has answered with WM_FLOW_CHANGED).
    void accept() override;
    // WM_FLOW_CHANGED: the service took the factor; ends with Accepted.
    void OnServiceMessage(uint32_t message, HttpPostData* reply) override;

    // The factor in the controls (the texts also into the members below); FID is not touched.
    void GetFlow(FlowNO& flow);
    // Checks the values in order and tells the user the first failure; skipName leaves the name out.
    bool Validate(bool skipName);
    // Five texts of the factor in the controls, without reset period and without committing.
    void UpdatePreview();

    int localStore;
    QString FID;
    QString FName;
    QString FPrefix;
    QString FDateFormat = QStringLiteral("%Y%m%d");
    QString FInfix;
    QString FSuffix;
    int32_t FDateOffset = 0;
    int32_t FDateOffsetType = 2;
    int32_t FIndex = 1;
    int32_t FIndexMin = 1;
    int32_t FIndexMax = 99999;
    int32_t FIndexStep = 1;
    int32_t FIndexLength = 5;
    int32_t FIndexType = 4;

private:
    void BuildControls();
    void OnInitDialog();
    void OnPreview();
    void OnDateHelp();
    // A step of the length: the range becomes 1 to the largest index of that many digits, or 0 - 0.
    void OnLengthDeltaPos(int delta);
    void SaveLocal();
    void SaveOnline();

    QLineEdit* name_;
    QLineEdit* prefix_;
    QLineEdit* dateFormat_;
    QLineEdit* infix_;
    QLineEdit* suffix_;
    QSpinBox* offset_;
    QSpinBox* index_;
    QSpinBox* length_;
    QSpinBox* minimum_;
    QSpinBox* maximum_;
    QSpinBox* step_;
    Stepper* lengthStepper_;
    QComboBox* offsetUnit_;
    QComboBox* reset_;
    QLabel* preview_;
    QLabel* picture_;
    UiBridge bridge_;
};

}  // namespace morvak
