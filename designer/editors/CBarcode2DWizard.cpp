/*
 * Implements the 2-D barcode wizard on BarcodeWizardBase with a multi-line content box. It adds
 * "固定大小" to the data-check grid and a logo frame with a chooser to the side column. The element
 * constructor delegates to the plain one, then copies the element's fields into settings and
 * flags, which OnInitDialog puts on screen. The type button runs CBarcode2DEditor on the settings.
 * A chosen logo is decoded, kept in loadedLogo_ and painted over its frame. OnOK requires content
 * before the common checks.
 */
#include "designer/editors/CBarcode2DWizard.h"
#include "designer/editors/DialogFactory.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/editors/CBarcode2DEditor.h"
#include "model/design/DBarcode2D.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"

namespace morvak {

namespace {

std::vector<uint8_t> PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

}  // namespace

CBarcode2DWizard::CBarcode2DWizard(int localStore, const DataFieldList* dataFields)
    : BarcodeWizardBase({kDialogId, QStringLiteral("二维码向导"), QStringLiteral("二维码对象"),
                         QStringLiteral("定义二维码对象的内容和样式。"), QStringLiteral("字体颜色(&C)"), kTypeButtonId,
                         false},
                        MultilineContentBox(nullptr), localStore, dataFields)
{
    // Placed at row 1, column 1 of the grid that DataChecks returns.
    fixedSize_ = WithControlId(new QCheckBox(QStringLiteral("固定大小"), this), kFixedSizeId);
    DataChecks()->addWidget(fixedSize_, 1, 1);

    auto* logoGroup = new QGroupBox(QStringLiteral("LOGO图片(&L)"), this);
    auto* logoLayout = new QVBoxLayout(logoGroup);
    logoFrame_ = WithControlId(new QFrame(logoGroup), kLogoFrameId);
    logoFrame_->setFrameShape(QFrame::Box);
    // A fixed 96×96 square gives paintEvent a known rectangle to scale the logo into.
    logoFrame_->setFixedSize(96, 96);
    logoLayout->addWidget(logoFrame_, 0, Qt::AlignHCenter);
    QPushButton* choose = MakeCommandButton(QStringLiteral("选择(&D)..."), kLogoButtonId, logoGroup);
    logoLayout->addWidget(choose);
    SideColumn()->addWidget(logoGroup);
    SideColumn()->addStretch(1);

    connect(TypeButton(), &QPushButton::clicked, this, &CBarcode2DWizard::OnEditType);
    connect(choose, &QPushButton::clicked, this, &CBarcode2DWizard::OnChooseLogo);
}

CBarcode2DWizard::CBarcode2DWizard(int localStore, const DataFieldList* dataFields, const DBarcode2D& element)
    : CBarcode2DWizard(localStore, dataFields)
{
    CopyCommon(element);
    settings.symbology = element.typeName;
    settings.printAsGraphics = element.printAsGraphic;
    settings.moduleWidth = element.moduleWidth;
    settings.moduleHeight = element.moduleHeight;
    settings.qrLevel = element.errorLevel;
    settings.qrVersion = element.version;
    settings.qrMask = element.mask;
    printable = element.printable;
    autoExtent = element.autoExtent;
    fixedSize = element.fixedSize;
    // The element's logo is only pointed to; loadedLogo_ stays null, so TakeLoadedLogo yields null
    // unless a new picture is loaded later.
    logo = element.logo;
}

CBarcode2DWizard::~CBarcode2DWizard() = default;

void CBarcode2DWizard::OnInitDialog()
{
    // Empty content leaves the box as it was built.
    if (!binding.content.isEmpty()) binding_->SetContentText(binding.content);
    fixedSize_->setChecked(fixedSize);
    InitCommon(settings.symbology);
}

void CBarcode2DWizard::OnEditType()
{
    // The editor works on its own copy, so a cancelled run leaves settings untouched.
    CBarcode2DEditor editor(settings, this);
    if (editor.exec() != QDialog::Accepted) return;
    const Barcode2DSettings& chosen = editor.values;
    settings = chosen;
    const bool pdf417 = chosen.symbology.compare(QStringLiteral("PDF 417"), Qt::CaseInsensitive) == 0;
    // For QR Code and Data Matrix the height mirrors the width; e.g. width 4 stores height 4.
    settings.moduleHeight = pdf417 ? chosen.moduleHeight : chosen.moduleWidth;
    ShowSymbology(settings.symbology);
}

void CBarcode2DWizard::OnChooseLogo()
{
    const QString path = Dialogs().ChoosePictureFile(this);
    // An empty path means nothing was chosen, and the current logo stays.
    if (!path.isEmpty()) LoadLogo(path);
}

bool CBarcode2DWizard::LoadLogo(const QString& path)
{
    // The reader keeps its allocation limit, so a picture that claims a huge size is refused.
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        Message(QStringLiteral("图片加载失败！"));
        return false;
    }
    if (!PictureFits(image)) return false;
    auto picture = std::make_unique<Picture>();
    picture->png = PngBytes(image);
    picture->image = std::move(image);
    // Assigning frees any picture loaded earlier; logo is repointed right after, so it never
    // refers to the freed one.
    loadedLogo_ = std::move(picture);
    logo = loadedLogo_.get();
    // Schedules a repaint so paintEvent draws the new picture.
    update();
    return true;
}

void CBarcode2DWizard::paintEvent(QPaintEvent* event)
{
    WizardBase::paintEvent(event);
    if (!logo || logo->image.isNull()) return;
    QPainter painter(this);
    // The frame's top-left is mapped into wizard coordinates; drawImage then stretches the picture
    // to the 96×96 frame without keeping its aspect ratio.
    const QRect frame(logoFrame_->mapTo(this, QPoint(0, 0)), logoFrame_->size());
    painter.drawImage(frame, logo->image);
}

bool CBarcode2DWizard::OnOK()
{
    const QString text = binding_->ContentText();
    if (text.isEmpty()) {
        Balloon(content_, QStringLiteral("内容不能为空！"));
        return false;
    }
    binding.content = text;
    // binding.content is kept even when TakeCommon fails; fixedSize is stored only after every
    // check has passed.
    if (!TakeCommon()) return false;
    fixedSize = fixedSize_->isChecked();
    return true;
}

}  // namespace morvak
