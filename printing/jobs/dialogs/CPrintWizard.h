#pragma once
// The print wizard "打印": prints the label open in the designer once, filled with its own default
// record (a whole sheet of them), to the current print target, to a ".prn" file of printer
// commands, or to a BMP picture. Printing is synchronous; nothing is logged. Failures show one
// message and leave the dialog open with its settings.
//
//   CPrintWizard wizard(&canvas, title);
//   if (wizard.exec() == QDialog::Accepted) ...  // printed, and "打印后关闭" was checked

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/PortSettings.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace morvak {

class PrintTargetSettings;
class UIBaseCanvas;
class VRLContext;

class CPrintWizard : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 13335;
    enum : int {
        kTargetLabel = 13271,
        kQuantityBox = 13233,
        kPrinterRadio = 13265,
        kFileRadio = 13266,
        kPictureRadio = 13267,
        kCloseCheck = 13231,
        kSettingsButton = 13235,
        kPrintButton = 1,
        kCloseButton = 2,
    };
    enum PrintType : int32_t { kToTarget = 0, kToPrnFile = 1, kToPicture = 2 };

    // A save dialog: filter as Qt takes it, the proposed path; false on cancel.
    using SaveFileChooser = std::function<bool(QWidget* parent, const QString& filter, const QString& proposed,
                                               QString& path)>;
    // The print-target dialog: true with the chosen target on OK.
    using TargetChooser = std::function<bool(QWidget* parent, int32_t restrictFlag, const QString& current,
                                             QString& chosen)>;

    // canvas: the label being designed, not owned; title: the proposed name of saved files.
    CPrintWizard(UIBaseCanvas* canvas, const QString& title, QWidget* parent = nullptr);
    ~CPrintWizard() override;

    int32_t quantity = 1;
    int32_t restrictFlag = 0;
    // The label file's path when the label lies in the user labels; handed to the print service.
    QString labelPath;

    void SetSaveFileChooser(SaveFileChooser chooser) { saveFile_ = std::move(chooser); }
    void SetTargetChooser(TargetChooser chooser) { chooseTarget_ = std::move(chooser); }
    // Time-outs and device roots for port output.
    void SetPortSettings(const PortSettings& settings) { portSettings_ = settings; }

    // Reads the output choice, the close flag and the current target from the ini.
    void OnInitDialog();
    int exec() override;
    // "打印": stores the choices, prints; ends with Accepted after a success when "打印后关闭" is
    // checked. A label with a code that cannot be drawn prints nothing and says why.
    void OnOK();
    // "设置": the print-target dialog.
    void OnSettings();

    const QString& TargetName() const { return targetName_; }
    // The print data: the default record, or an array of one per label of the sheet; styled JSON.
    static std::string DefaultPrintData(const VRLContext& context, int32_t rows, int32_t columns);

    void accept() override { OnOK(); }

private:
    bool PrintToPrnFile();
    bool PrintToPicture();
    bool PrintToTarget();
    bool PrintToKind(const PrintTargetSettings& settings, const QString& kind, const QString& section,
                     VRLContext& context, const std::string& data);
    bool PrintPdf(const QString& folder, VRLContext& context, const std::string& data);
    // The canvas as label-file bytes; false after "VRL编码失败！", or the writer's refusal of a label
    // that is too large.
    bool EncodeLabel(std::vector<uint8_t>& bytes);
    // Loads bytes; false after the context's message.
    bool LoadContext(VRLContext& context, const std::vector<uint8_t>& bytes, int32_t dpi, int32_t initParams);
    std::string SheetData(const VRLContext& context) const;
    bool ChooseFile(const QString& filter, const QString& suffix, QString& path);
    // Shows the context's message unless code is 0.
    bool Succeeded(int32_t code, const VRLContext& context);
    void Fail(const QString& text);

    UIBaseCanvas* canvas_;
    QString title_;
    QString targetName_;
    PortSettings portSettings_;
    SaveFileChooser saveFile_;
    TargetChooser chooseTarget_;
    QLabel* targetLabel_;
    QSpinBox* quantityBox_;
    QRadioButton* printerRadio_;
    QRadioButton* fileRadio_;
    QRadioButton* pictureRadio_;
    QCheckBox* closeCheck_;
};

}  // namespace morvak
