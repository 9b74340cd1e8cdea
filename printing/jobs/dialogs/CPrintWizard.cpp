/*
 * Implements the print dialog. exec reloads the stored defaults before each showing, and OK stores
 * the choices and then prints to a ".prn" file, a BMP picture or the current target. For a target,
 * the canvas is encoded to label bytes and loaded into a VRLContext with a dpi and init parameter.
 * The print data is the default record as JSON, and the call is routed by target kind to a port,
 * driver, Narvo, service or PDF output. The file and target choosers are std::function members
 * that default to the dialog helpers below and can be replaced by setters. Each failure goes
 * through Fail as one message and returns false, which keeps the dialog open.
 */
#include "printing/jobs/dialogs/CPrintWizard.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <json/value.h>

#include "foundation/AppFolders.h"
#include "foundation/DataService.h"
#include "foundation/JsonStyledWriter.h"
#include "model/design/LabelWriter.h"
#include "platform/BitmapCodec.h"
#include "platform/NarvoAddinState.h"
#include "platform/SaveFileCommit.h"
#include "printing/engine/LabelRendering.h"
#include "printing/engine/NarvoOutput.h"
#include "printing/engine/PortOutput.h"
#include "printing/engine/VRLContext.h"
#include "printing/engine/driver/DriverOutput.h"
#include "printing/jobs/FileChannelParams.h"
#include "printing/jobs/PdfImageWriter.h"
#include "printing/jobs/PrintContextSettings.h"
#include "printing/jobs/PrintTargetSettings.h"
#include "printing/jobs/dialogs/CPrintSetting.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/UIBaseCanvas.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// On cancel getSaveFileName returns an empty path, which becomes false.
bool RunSaveDialog(QWidget* parent, const QString& filter, const QString& proposed, QString& path)
{
    path = QFileDialog::getSaveFileName(parent, QString(), proposed, filter);
    return !path.isEmpty();
}

// restrictFlag is reduced to a bool for the target dialog; only zero versus nonzero matters.
bool RunTargetDialog(QWidget* parent, int32_t restrictFlag, const QString& current, QString& chosen)
{
    CPrintSetting dialog(0, current, restrictFlag != 0, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    chosen = dialog.PortName();
    return true;
}

}  // namespace

// Each control is created with its control id already set, and the layouts below give the controls
// their parents.
CPrintWizard::CPrintWizard(UIBaseCanvas* canvas, const QString& title, QWidget* parent)
    : QDialog(parent), canvas_(canvas), title_(title), saveFile_(RunSaveDialog), chooseTarget_(RunTargetDialog),
      targetLabel_(WithControlId(new QLabel, kTargetLabel)), quantityBox_(WithControlId(new QSpinBox, kQuantityBox)),
      printerRadio_(WithControlId(new QRadioButton(QStringLiteral("打印到打印机")), kPrinterRadio)),
      fileRadio_(WithControlId(new QRadioButton(QStringLiteral("打印到文件")), kFileRadio)),
      pictureRadio_(WithControlId(new QRadioButton(QStringLiteral("打印到图片")), kPictureRadio)),
      closeCheck_(WithControlId(new QCheckBox(QStringLiteral("打印后关闭")), kCloseCheck))
{
    setWindowTitle(QStringLiteral("打印"));
    SetControlId(this, kDialogId);
    // QSpinBox clamps setValue to this range. A quantity of 0 therefore shows as 1, and OnOK then
    // stores 1 back into quantity.
    quantityBox_->setRange(1, 100);

    auto* settings = MakeCommandButton(QStringLiteral("设置"), kSettingsButton, this);
    connect(settings, &QPushButton::clicked, this, &CPrintWizard::OnSettings);
    auto* target = new QHBoxLayout;
    target->addWidget(targetLabel_, 1);
    target->addWidget(settings);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("目标端口："), target);
    form->addRow(QStringLiteral("数量："), quantityBox_);

    auto* buttons = new QDialogButtonBox;
    QPushButton* print = buttons->addButton(QStringLiteral("打印"), QDialogButtonBox::AcceptRole);
    QPushButton* close = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    SetControlId(print, kPrintButton);
    SetControlId(close, kCloseButton);
    print->setDefault(true);
    // Print is connected to OnOK rather than accept, so a failed print leaves the dialog open.
    // accept() is also routed to OnOK.
    connect(buttons, &QDialogButtonBox::accepted, this, &CPrintWizard::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(printerRadio_);
    layout->addWidget(fileRadio_);
    layout->addWidget(pictureRadio_);
    layout->addWidget(closeCheck_);
    layout->addWidget(buttons);
}

CPrintWizard::~CPrintWizard() = default;

void CPrintWizard::OnInitDialog()
{
    // This runs on every exec, so a quantity set by the caller before exec shows up in the box.
    quantityBox_->setValue(quantity);
    const PrintDefaults defaults = PrintTargetSettings().ReadDefaults();
    targetName_ = defaults.printPort;
    targetLabel_->setText(targetName_);
    // Any printType other than file or picture checks the printer radio.
    QRadioButton* checked = defaults.printType == kToPrnFile   ? fileRadio_
                            : defaults.printType == kToPicture ? pictureRadio_
                                                               : printerRadio_;
    checked->setChecked(true);
    closeCheck_->setChecked(defaults.printedClose != 0);
}

int CPrintWizard::exec()
{
    // The controls are refreshed from the store before the dialog loop starts.
    OnInitDialog();
    return QDialog::exec();
}

void CPrintWizard::OnSettings()
{
    QString chosen;
    // restrictFlag is read at click time. On cancel both targetName_ and the label stay as they
    // were.
    if (!chooseTarget_(this, restrictFlag, targetName_, chosen)) return;
    targetName_ = chosen;
    targetLabel_->setText(targetName_);
}

void CPrintWizard::OnOK()
{
    // quantity is updated first because every print path reads it.
    quantity = quantityBox_->value();
    PrintDefaults options;
    options.printType = fileRadio_->isChecked() ? kToPrnFile : pictureRadio_->isChecked() ? kToPicture : kToTarget;
    options.printedClose = closeCheck_->isChecked() ? 1 : 0;
    // The choices are stored before printing, so they persist even when the print is refused or
    // fails.
    PrintTargetSettings().WriteWizardOptions(options);
    // The label prints whole or not at all, whatever the output.
    const QString refusal = canvas_ != nullptr ? canvas_->PrintRefusal() : QString();
    if (!refusal.isEmpty()) {
        Fail(refusal);
        return;
    }

    const bool printed = options.printType == kToPrnFile   ? PrintToPrnFile()
                         : options.printType == kToPicture ? PrintToPicture()
                                                           : PrintToTarget();
    if (!printed) return;
    // done(Accepted) ends exec with Accepted; otherwise the success message is shown and the
    // dialog stays open.
    if (options.printedClose != 0) {
        done(QDialog::Accepted);
    } else {
        UserFeedback::Current().message(QStringLiteral("打印成功！"), this);
    }
}

std::string CPrintWizard::DefaultPrintData(const VRLContext& context, int32_t rows, int32_t columns)
{
    Json::Value record(Json::objectValue);
    context.BuildDefaultRecord(record);
    // Any sheet with at most one row and one column gets a single record object rather than an
    // array.
    if (rows <= 1 && columns <= 1) return JsonStyledWriter::Write(record);
    Json::Value sheet(Json::arrayValue);
    // The product is taken in 64 bits, so large rows and columns cannot overflow int32. For rows 2
    // and columns 3 the array holds six copies of the record. A zero or negative product gives an
    // empty array.
    for (int64_t i = 0; i < int64_t{rows} * columns; ++i) sheet.append(record);
    return JsonStyledWriter::Write(sheet);
}

std::string CPrintWizard::SheetData(const VRLContext& context) const
{
    // canvas_ is dereferenced here without a check; both callers only reach this after EncodeLabel
    // succeeded, which requires a non-null canvas.
    return DefaultPrintData(context, canvas_->paper.rows, canvas_->paper.columns);
}

bool CPrintWizard::EncodeLabel(std::vector<uint8_t>& bytes)
{
    QString refusal;
    // A null canvas or a writer failure with no refusal text falls back to "VRL编码失败！".
    if (canvas_ != nullptr && WriteLabelBytes(canvas_->paper, canvas_->elements, bytes, &refusal)) return true;
    Fail(refusal.isEmpty() ? QStringLiteral("VRL编码失败！") : refusal);
    return false;
}

bool CPrintWizard::LoadContext(VRLContext& context, const std::vector<uint8_t>& bytes, int32_t dpi,
                               int32_t initParams)
{
    if (!Succeeded(context.LoadLabelBytes(bytes.data(), bytes.size(), dpi, initParams), context)) return false;
    // Print settings are applied from a fresh PrintTargetSettings, and only after the bytes loaded
    // without error.
    ApplyPrintSettings(context, PrintTargetSettings());
    return true;
}

bool CPrintWizard::Succeeded(int32_t code, const VRLContext& context)
{
    if (code == 0) return true;
    Fail(context.Message());
    return false;
}

void CPrintWizard::Fail(const QString& text)
{
    UserFeedback::Current().message(text, this);
}

bool CPrintWizard::ChooseFile(const QString& filter, const QString& suffix, QString& path)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The proposed file is title_ plus suffix in the Documents folder; a title of "Box" gives
    // Documents/Box.prn.
    return saveFile_(this, filter, QDir(documents).filePath(title_ + suffix), path);
}

bool CPrintWizard::PrintToPrnFile()
{
    std::vector<uint8_t> bytes;
    // The label is encoded before the save dialog, and canceling that dialog returns false without
    // a message.
    if (!EncodeLabel(bytes)) return false;
    QString path;
    if (!ChooseFile(QStringLiteral("文件 (*.prn)"), QStringLiteral(".prn"), path)) return false;
    VRLContext context;
    // The ".prn" path always loads with dpi 0 and initParams 1.
    if (!LoadContext(context, bytes, 0, 1)) return false;
    return Succeeded(morvak::PrintToFile(context, SheetData(context), quantity, path), context);
}

// This path uses no VRLContext: the canvas is rendered to PNG and then re-encoded as BMP.
bool CPrintWizard::PrintToPicture()
{
    std::vector<uint8_t> png;
    if (canvas_ == nullptr || !canvas_->RenderToPng(png)) {
        Fail(QStringLiteral("生成图片失败！"));
        return false;
    }
    QString path;
    if (!ChooseFile(QStringLiteral("位图 (*.bmp)"), QStringLiteral(".bmp"), path)) return false;
    // The file is offered as a bitmap, so the picture is stored as one.
    const QImage picture = DecodeImage(png);
    // QSaveFile writes to a separate file, so an existing file at path is only replaced once the
    // save is committed.
    QSaveFile file(path);
    // The checks short-circuit in order, and any failure gives the same message.
    if (picture.isNull() || !file.open(QIODevice::WriteOnly) || !picture.save(&file, "BMP") || !CommitSaveFile(file)) {
        Fail(QStringLiteral("打印到图片失败！"));
        return false;
    }
    return true;
}

bool CPrintWizard::PrintToTarget()
{
    const PrintTargetSettings settings;
    // The section comes from the stored defaults, not from targetName_.
    const QString section = settings.ReadDefaults().printPort;
    if (section.isEmpty()) {
        Fail(QStringLiteral("请设置打印端口！"));
        return false;
    }
    const QString kind = settings.CurrentKind();
    std::vector<uint8_t> bytes;
    if (!EncodeLabel(bytes)) return false;
    int32_t dpi = 0;
    int32_t initParams = 1;
    // Only LOCAL targets change the load parameters, and the dpi only changes when dpiConvert is
    // set. dpiConvert 1 with dpiValue 300 loads at 300; otherwise it loads at 0 with the target's
    // initParams.
    if (kind == QLatin1String(PrintTargetKind::Local)) {
        const LocalTarget local = settings.ReadLocal(section, 0);
        if (local.dpiConvert != 0) dpi = local.dpiValue;
        initParams = local.initParams;
    }
    VRLContext context;
    if (!LoadContext(context, bytes, dpi, initParams)) return false;
    return PrintToKind(settings, kind, section, context, SheetData(context));
}

bool CPrintWizard::PrintToKind(const PrintTargetSettings& settings, const QString& kind, const QString& section,
                               VRLContext& context, const std::string& data)
{
    // Kinds are compared exactly, without the upper-casing the port page applies.
    const auto is = [&](const char* name) { return kind == QLatin1String(name); };
    if (is(PrintTargetKind::Lpt)) {
        // For LPT the section name itself is passed as the port.
        return Succeeded(PrintToLpt(context, true, data, quantity, section, portSettings_), context);
    }
    if (is(PrintTargetKind::Com)) {
        const ComTarget com = settings.ReadCom(section);
        return Succeeded(PrintToCom(context, true, data, quantity, section, com.rate, static_cast<uint8_t>(com.byteSize),
                                    static_cast<uint8_t>(com.parity), static_cast<uint8_t>(com.stopBits),
                                    portSettings_),
                         context);
    }
    if (is(PrintTargetKind::Usb)) {
        // For USB only the device path is read from the section.
        return Succeeded(PrintToUsb(context, true, data, quantity, settings.ReadUsb(section).path, portSettings_),
                         context);
    }
    if (is(PrintTargetKind::Network)) {
        const NetworkTarget network = settings.ReadNetwork(section);
        return Succeeded(PrintToNetwork(context, true, data, quantity, network.address, network.port, portSettings_),
                         context);
    }
    if (is(PrintTargetKind::Local)) {
        const LocalTarget local = settings.ReadLocal(section, 0);
        return Succeeded(PrintToPrinter(context, true, data, quantity, section, local.langSet != 0,
                                        local.autoAdaptive != 0, local.singleColor != 0),
                         context);
    }
    if (is(PrintTargetKind::Narvo)) {
        const NarvoTarget narvo = settings.ReadNarvo(section, 0);
        return Succeeded(PrintToNarvo(context, data, quantity, narvo.printer, narvo.paper, narvo.chipClass,
                                      narvo.upChannel, NarvoAddinState::Instance()),
                         context);
    }
    if (is(PrintTargetKind::Service)) {
        const ServiceTarget service = settings.ReadService(section);
        std::string reply;
        QString message;
        // The service receives the bytes of the JSON text. Its result is checked for zero directly
        // because it has no context message.
        const PrintData printData{reinterpret_cast<const uint8_t*>(data.data()), data.size()};
        if (DataService::Instance().PrintToService(labelPath, service.id, service.printer, quantity, printData, reply,
                                                   message) == 0) {
            return true;
        }
        Fail(message);
        return false;
    }
    // For FILE only the folder is read from the section, and the output is always a PDF.
    if (is(PrintTargetKind::File)) return PrintPdf(settings.ReadFile(section).path, context, data);
    // A kind that matches none of the branches, including an empty one, ends here.
    Fail(QStringLiteral("打印端口不正确！"));
    return false;
}

bool CPrintWizard::PrintPdf(const QString& folder, VRLContext& context, const std::string& data)
{
    // The folder is checked again here because it may have been removed after the page stored it.
    if (folder.isEmpty() || !IsDirectory(folder)) {
        Fail(QStringLiteral("输出目录不存在！"));
        return false;
    }
    QImage label;
    // The label is drawn to a bitmap and encoded as JPEG, and that JPEG becomes the single PDF
    // page.
    if (!Succeeded(RenderLabelBitmap(context, true, data, label), context)) return false;
    std::vector<uint8_t> jpeg;
    if (!BitmapToJpegBytes(label, jpeg)) {
        Fail(QStringLiteral("图片转码失败！"));
        return false;
    }
    // Never replaces an earlier file: a second print within the same second takes the next name.
    const QString path = FileChannelParams::CreateStampedFile(folder, QStringLiteral(".pdf"),
                                                              QDateTime::currentDateTime());
    PdfImageWriter writer;
    // An empty path means no free name could be made. encodeName turns the path into the local
    // 8-bit form the writer opens.
    if (path.isEmpty() || !writer.Open(QFile::encodeName(path).toStdString())) {
        Fail(QStringLiteral("创建PDF失败！"));
        return false;
    }
    // The page is sized from the bitmap's pixels at the paper's print dpi, and Finish must also
    // succeed for the file to count as saved.
    if (!writer.AddPage(label.width(), label.height(), context.Paper().printDpi, jpeg.data(), jpeg.size()) ||
        !writer.Finish()) {
        Fail(QStringLiteral("保存PDF文件失败！"));
        return false;
    }
    return true;
}

}  // namespace morvak
