#pragma once
// The data-binding controls of the bound wizards and their behaviour: "数据源" with the field name
// and picker, "格式串" with the format and its editor, "自动流水" with the serial factor, and the
// "预览可编辑" and "关键词" check boxes. The block creates the controls (the wizard lays them out),
// shows the values in OnInitDialog, runs the commands, and gives OnOK its checks in pieces, since
// each wizard orders them its own way.
//
//   binding_ = new BindingBlock(this, BindingBlock::TextWizard(), values.binding, localStore, fields);
//   binding_->SetContentBox(content_);
//   // OnInitDialog:  binding_->OnInitDialog();
//   // OnOK:          if (!binding_->TakeFactor() || !binding_->TakeDataSource()) return false;

#include <QObject>
#include <QString>

#include "data/DataField.h"
#include "designer/editors/BindingValues.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace morvak {

class WizardBase;

class BindingBlock : public QObject {
    Q_OBJECT
public:
    static constexpr int kPickerId = 14046;
    static constexpr int kFormatCheckId = 13212;
    static constexpr int kFormatBoxId = 15227;
    static constexpr int kFormatButtonId = 15228;
    static constexpr int kSerialCheckId = 15224;
    static constexpr int kFactorBoxId = 15225;
    static constexpr int kFactorButtonId = 15226;
    static constexpr int kPreviewEditableId = 15211;
    static constexpr int kKeywordId = 15220;

    struct Options {
        int dataSourceCheckId = 13203;
        int dataSourceBoxId = 13202;
        bool serial = true;   // "自动流水" and the factor
        bool keyword = true;  // "关键词"
        // "数据源" also enables the format button (when "格式串" is checked) and disables it.
        bool multiline = false;
        // An empty field name at OK: a balloon on the name box instead of a message box.
        bool nameBalloon = false;
        // Clearing "数据源" keeps the format at OK.
        bool keepFormatUnbound = false;
    };
    // The single-line text wizard's block; the multi-line one; the barcode wizards' (13220, 13222).
    static Options TextWizard() { return {}; }
    static Options MultilineWizard();
    static Options BarcodeWizard();

    // values must outlive the block; dataFields (may be null) is handed to the field picker.
    BindingBlock(WizardBase* wizard, const Options& options, BindingValues& values, int localStore,
                 const DataFieldList* dataFields);

    // The content box (a QLineEdit or QPlainTextEdit): the format editor's sample, the factor's
    // sample goes into it, and "自动流水" disables it.
    void SetContentBox(QWidget* box) { content_ = box; }
    // The wizard's content group: the data-source row, the content box and, below them, an empty
    // grid for the wizard's check boxes (returned in checks).
    QGroupBox* MakeContentGroup(const QString& title, QGridLayout*& checks) const;

    // Shows the binding: with a data source its controls are enabled and filled, otherwise they
    // keep their initial state (only "数据源" enabled).
    void OnInitDialog();

    bool IsBound() const;
    // "自动流水" checked without a factor: "请选择流水因子！" and false. Else autoSerial = the check.
    bool TakeFactor();
    // Bound: the field name (not empty) and the format ("格式串" checked: not empty and accepted
    // by CheckFormat; else empty), false after telling the user. Unbound: both emptied (the format
    // kept with keepFormatUnbound).
    bool TakeDataSource();

    QString ContentText() const;
    void SetContentText(const QString& text);

    QCheckBox* dataSourceCheck;
    QLineEdit* dataSourceBox;
    QPushButton* pickerButton;
    QCheckBox* formatCheck;
    QLineEdit* formatBox;
    QPushButton* formatButton;
    QCheckBox* serialCheck = nullptr;  // null without the factor
    QLineEdit* factorBox = nullptr;
    QPushButton* factorButton = nullptr;
    QCheckBox* previewEditableCheck;
    QCheckBox* keywordCheck = nullptr;  // null without the keyword

    int localStore;
    const DataFieldList* dataFields;

private:
    void OnDataSource();
    void OnFormatCheck();
    void OnSerialCheck();
    void OnPickField();
    void OnEditFormat();
    void OnChooseFactor();
    // The controls "数据源" switches.
    void EnableBound(bool enabled);

    WizardBase* wizard_;
    Options options_;
    BindingValues& values_;
    QWidget* content_ = nullptr;
};

}  // namespace morvak
