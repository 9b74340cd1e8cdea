/*
 * Builds the RFID dialog on WizardBase. A BindingBlock supplies the data-source and format rows. A
 * tab bar switches the page below between a high-frequency kind list and an ultra-high-frequency
 * area list with a hex box, and both pages share one content box and one lock box. OnInitDialog
 * copies object into binding_ and the controls. OnOK lets block_ take the data source, then checks
 * and writes the content through TakeHighFrequency or TakeUltraHigh, depending on the current tab.
 * Any refusal keeps the dialog open, and the delete button closes it with kDeleteResult without
 * going through OK.
 */
#include "designer/editors/CRfidWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>

#include "designer/editors/BindingBlock.h"
#include "ui/ControlId.h"

namespace morvak {

namespace {

// EPC limits for ultra-high frequency: 24 hex digits when hex is checked, 12 UTF-8 bytes
// otherwise; 24 hex digits encode the same 12 bytes.
constexpr int kMaxEpcDigits = 24;
constexpr int kMaxEpcBytes = 12;

// Starts from the barcode wizard's binding options and turns serial numbering and keywords off for
// RFID.
BindingBlock::Options RfidBinding()
{
    BindingBlock::Options options = BindingBlock::BarcodeWizard();
    options.serial = false;
    options.keyword = false;
    options.multiline = true;  // "数据源" also switches the format button with the format check
    return options;
}

// True when every character is 0-9, a-f or A-F; an empty text also gives true, so callers check
// for emptiness first.
bool IsHexText(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hex) return false;
    }
    return true;
}

// Anchored at both ends of the whole text (no match before a trailing newline); \S is Unicode-aware.
bool IsWebAddress(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([hH][tT][tT][pP]([sS]?):\/\/(\S+\.)+\S{2,})")),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text).hasMatch();
}

QComboBox* MakeList(int id, const QStringList& items, QWidget* parent)
{
    auto* list = WithControlId(new QComboBox(parent), id);
    list->addItems(items);
    // Starts with no selection; SelectIndex later picks the stored value.
    list->setCurrentIndex(-1);
    return list;
}

void SelectIndex(QComboBox* list, int index)
{
    // An index outside the list, such as a stored code the list lacks, leaves no selection, and
    // OnOK then refuses it with a message.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

}  // namespace

CRfidWizard::CRfidWizard(int localStore, const DataFieldList* dataFields)
    : WizardBase({kDialogId, QStringLiteral("RFID向导"), Band::Painted, QStringLiteral("RFID对象"),
                  QStringLiteral("定义RFID对象的数据源、格式串和内容。")},
                 nullptr),
      block_(new BindingBlock(this, RfidBinding(), binding_, localStore, dataFields))
{
    BuildControls();
}

void CRfidWizard::BuildControls()
{
    auto* basics = new QGroupBox(QStringLiteral("基本信息(&B)"), this);
    auto* grid = new QGridLayout(basics);
    grid->addWidget(block_->dataSourceCheck, 0, 0);
    grid->addWidget(block_->dataSourceBox, 0, 1);
    grid->addWidget(block_->pickerButton, 0, 2);
    grid->addWidget(block_->formatCheck, 1, 0);
    grid->addWidget(block_->formatBox, 1, 1);
    grid->addWidget(block_->formatButton, 1, 2);
    block_->previewEditableCheck->hide();  // RFID content is never edited in the preview
    Body()->addWidget(basics);

    tabs_ = WithControlId(new QTabBar(this), kTabsId);
    Body()->addWidget(tabs_);
    auto* page = new QGridLayout;
    kindLabel_ = WithControlId(new QLabel(QStringLiteral("类型："), this), kKindLabelId);
    kind_ = MakeList(kKindId, {QStringLiteral("网址"), QStringLiteral("文本")}, this);
    area_ = MakeList(kAreaId, {QStringLiteral("EPC"), QStringLiteral("用户")}, this);
    hex_ = WithControlId(new QCheckBox(QStringLiteral("十六进制"), this), kHexId);
    content_ = WithControlId(new QPlainTextEdit(this), kContentId);
    lock_ = WithControlId(new QCheckBox(QStringLiteral("写入后锁定内容"), this), kLockId);
    page->addWidget(kindLabel_, 0, 0);
    page->addWidget(kind_, 0, 1);
    // kind_ and area_ share one cell; ShowTab keeps exactly one of them visible.
    page->addWidget(area_, 0, 1);
    page->addWidget(hex_, 0, 2);
    page->addWidget(new QLabel(QStringLiteral("内容："), this), 1, 0, Qt::AlignTop);
    page->addWidget(content_, 1, 1, 1, 2);
    page->addWidget(lock_, 2, 1, 1, 2);
    Body()->addLayout(page);
    block_->SetContentBox(content_);
    area_->hide();
    hex_->hide();

    auto* deleteButton = WithControlId(new QPushButton(QStringLiteral("删除RFID控件"), this), kDeleteId);
    deleteButton->setAutoDefault(false);
    // Its text is longer than the buttons the style sizes for: keep the style's margins around it.
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin) + style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    deleteButton->setMinimumWidth(deleteButton->fontMetrics().horizontalAdvance(deleteButton->text()) + 2 * margin);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(deleteButton);
    bottom->addStretch(1);
    Body()->addLayout(bottom);
    // done() closes directly with kDeleteResult, so OnOK never runs and object keeps its values.
    connect(deleteButton, &QPushButton::clicked, this, [this] { done(kDeleteResult); });
    // Tab 1 is ultra-high frequency and tab 0 is high frequency.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { ShowTab(index == 1); });
}

void CRfidWizard::OnInitDialog()
{
    // Tabs are added only on the first run, so a repeated exec does not duplicate them.
    if (tabs_->count() == 0) {
        tabs_->addTab(QStringLiteral("高频"));
        tabs_->addTab(QStringLiteral("超高频"));
    }
    lock_->setChecked(object.readonly != 0);
    content_->setPlainText(object.text);
    // binding_, which block_ was constructed with, is filled before block_->OnInitDialog runs.
    binding_.dataSource = object.dataSource;
    binding_.formatKind = static_cast<uint8_t>(object.formatType);
    binding_.formatText = object.format;
    binding_.content = object.text;
    binding_.otherFieldValues = otherFieldValues;
    block_->OnInitDialog();
    SelectIndex(kind_, object.mimeType);
    SelectIndex(area_, object.areaType);
    hex_->setChecked(object.hex != 0);
    // Type 1 is ultra-high frequency. The explicit ShowTab also covers a tab bar that is already
    // at index 1, where setCurrentIndex emits no change.
    if (object.type == 1) {
        tabs_->setCurrentIndex(1);
        ShowTab(true);
    }
}

void CRfidWizard::ShowTab(bool ultraHigh)
{
    kind_->setVisible(!ultraHigh);
    area_->setVisible(ultraHigh);
    hex_->setVisible(ultraHigh);
    kindLabel_->setText(ultraHigh ? QStringLiteral("区域") : QStringLiteral("类型"));
}

bool CRfidWizard::OnOK()
{
    // The data source, format kind and format text are copied back even when TakeDataSource
    // refuses; only after that does OnOK return false.
    const bool taken = block_->TakeDataSource();
    object.dataSource = binding_.dataSource;
    object.formatType = binding_.formatKind;
    object.format = binding_.formatText;
    if (!taken) return false;
    const QString content = content_->toPlainText();
    // The current tab decides which content rules apply and which fields are written.
    const bool ok = tabs_->currentIndex() == 1 ? TakeUltraHigh(content) : TakeHighFrequency(content);
    if (!ok) return false;
    object.readonly = lock_->isChecked() ? 1 : 0;
    return true;
}

bool CRfidWizard::TakeUltraHigh(const QString& content)
{
    if (area_->currentIndex() < 0) {
        Message(QStringLiteral("请选择写入区域！"));
        return false;
    }
    if (content.isEmpty()) {
        Balloon(content_, QStringLiteral("内容不能为空"));
        return false;
    }
    object.text = content;
    object.hex = hex_->isChecked() ? 1 : 0;
    // Area 0 is EPC and 1 is user memory; the length limits apply to EPC only.
    const bool epc = area_->currentIndex() == 0;
    QString refusal;
    // Hex checks run in order and the first refusal wins. Example: "0A1" is odd and refused, and
    // "0G" is even but not hex. In EPC, 26 hex digits exceed 24. In text mode, a four-character
    // CJK string is 12 UTF-8 bytes and passes, while a fifth character makes 15 and is refused.
    if (object.hex) {
        if (content.size() % 2 != 0) {
            refusal = QStringLiteral("内容长度必须为偶数!");
        } else if (!IsHexText(content)) {
            refusal = QStringLiteral("内容包含无效的十六进制字符串!");
        } else if (epc && content.size() > kMaxEpcDigits) {
            refusal = QStringLiteral("内容长度不能大于24!");
        }
    } else if (epc && content.toUtf8().size() > kMaxEpcBytes) {
        refusal = QStringLiteral("内容字节长度不能大于12!");
    }
    if (!refusal.isEmpty()) {
        Balloon(content_, refusal);
        return false;
    }
    // Ultra-high frequency clears the kind code and sets type 1.
    object.areaType = area_->currentIndex();
    object.mimeType = 0;
    object.type = 1;
    return true;
}

bool CRfidWizard::TakeHighFrequency(const QString& content)
{
    if (kind_->currentIndex() < 0) {
        Message(QStringLiteral("请选择内容格式！"));
        return false;
    }
    if (content.isEmpty()) {
        Balloon(content_, QStringLiteral("内容不能为空"));
        return false;
    }
    object.text = content;
    // Kind 0 (web address) must match IsWebAddress; kind 1 (text) takes any non-empty content.
    if (kind_->currentIndex() == 0 && !IsWebAddress(content)) {
        Balloon(content_, QStringLiteral("内容格式不正确!"));
        return false;
    }
    // High frequency resets area and hex and sets type 0.
    object.mimeType = kind_->currentIndex();
    object.areaType = 0;
    object.hex = 0;
    object.type = 0;
    return true;
}

}  // namespace morvak
