/*
 * Edits one serial-number factor (FlowNO) and saves it either to the local store or through a
 * service call. The constructors fill the public F* members, and exec calls OnInitDialog, which
 * pushes them into the controls. GetFlow reads the controls into a FlowNO, and UpdatePreview
 * passes that FlowNO to GenerateFlowNumbers. accept runs Validate, then SaveLocal or SaveOnline
 * depending on `localStore`. The dialog closes on a successful local save, or when
 * OnServiceMessage receives WM_FLOW_CHANGED after the online save.
 */
#include "data/dialogs/CFlowEditDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <memory>

#include "data/DBFlowHelper.h"
#include "data/FlowNumbers.h"
#include "data/dialogs/CFlowDateDlg.h"
#include "data/dialogs/FlowServiceTasks.h"
#include "foundation/Guid.h"
#include "ui/CLoadingDlg.h"
#include "ui/ControlId.h"
#include "ui/DialogButtons.h"
#include "ui/GroupBoxOf.h"
#include "ui/ResourceTable.h"
#include "ui/Stepper.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// This is the upper bound of the offset, index, minimum and maximum boxes; the offset box also
// uses its negative.
constexpr int kIndexLimit = 999999999;
// The largest length is 9 digits: PowerOfTen(9) − 1 = 999999999, which equals kIndexLimit, so the
// maximum box can hold it.
constexpr int kMaxLength = 9;
constexpr int kSamples = 5;
constexpr int32_t kResetTypes[] = {0, 1, 2, 4, 8, 16};  // FIndexType of each reset-combo item
// Index 2 of the offset-unit combo is its third item, 日. It is used when the stored unit is out of
// range.
constexpr int kDayUnit = 2;

QSpinBox* NumberBox(int id, int min, int max, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    SetControlId(box, id);
    box->setRange(min, max);
    box->setGroupSeparatorShown(false);
    return box;
}

QLineEdit* LineEdit(int id, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    SetControlId(edit, id);
    return edit;
}

// This maps a stored FIndexType to a combo index. For example, type 4 gives index 3, and an
// unlisted type gives 0, the first item.
int ResetIndexOf(int32_t type)
{
    const auto* at = std::find(std::begin(kResetTypes), std::end(kResetTypes), type);
    return at == std::end(kResetTypes) ? 0 : int(at - std::begin(kResetTypes));
}

// The loop uses 64-bit arithmetic; for the lengths 0 to 9 used here, the result stays far below
// its limit.
int64_t PowerOfTen(int exponent)
{
    int64_t value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

}  // namespace

// The parent is whichever window is active at construction. The controls are built here but stay
// empty until exec.
CFlowEditDlg::CFlowEditDlg(int localStoreFlag) : QDialog(QApplication::activeWindow()), localStore(localStoreFlag), bridge_(this)
{
    BuildControls();
}

// The delegated constructor builds the controls first; the copied members reach them only when
// exec calls OnInitDialog.
CFlowEditDlg::CFlowEditDlg(int localStoreFlag, const FlowNO& flow) : CFlowEditDlg(localStoreFlag)
{
    FID = flow.FID;
    FName = flow.FName;
    FPrefix = flow.FPrefix;
    FDateFormat = flow.FDateFormat;
    FInfix = flow.FInfix;
    FSuffix = flow.FSuffix;
    FDateOffset = flow.FDateOffset;
    FDateOffsetType = flow.FDateOffsetType;
    FIndex = flow.FIndex;
    FIndexMin = flow.FIndexMin;
    FIndexMax = flow.FIndexMax;
    FIndexStep = flow.FIndexStep;
    FIndexLength = flow.FIndexLength;
    FIndexType = flow.FIndexType;
}

CFlowEditDlg::~CFlowEditDlg()
{
    // bridge_ is invalidated in the destructor; the save parameters block holds it as `owner`.
    bridge_.invalidate();
}

void CFlowEditDlg::BuildControls()
{
    setWindowTitle(QStringLiteral("编辑流水因子"));
    SetControlId(this, kDialogId);
    name_ = LineEdit(kNameId, this);
    prefix_ = LineEdit(kPrefixId, this);
    dateFormat_ = LineEdit(kDateFormatId, this);
    infix_ = LineEdit(kInfixId, this);
    suffix_ = LineEdit(kSuffixId, this);
    offset_ = NumberBox(kOffsetId, -kIndexLimit, kIndexLimit, this);
    index_ = NumberBox(kIndexId, 1, kIndexLimit, this);
    // The length box cannot be typed into and has no arrows. Only the stepper changes it, and
    // OnLengthDeltaPos also resets the range.
    length_ = NumberBox(kLengthId, 0, kMaxLength, this);
    length_->setReadOnly(true);  // changed only through its stepper
    length_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    minimum_ = NumberBox(kMinimumId, 0, kIndexLimit, this);
    maximum_ = NumberBox(kMaximumId, 0, kIndexLimit, this);
    // The step may be negative or zero.
    step_ = NumberBox(kStepId, -1000, 1000, this);
    lengthStepper_ = new Stepper(this);
    SetControlId(lengthStepper_, kLengthStepperId);
    offsetUnit_ = new QComboBox(this);
    SetControlId(offsetUnit_, kOffsetUnitId);
    reset_ = new QComboBox(this);
    SetControlId(reset_, kResetId);
    preview_ = new QLabel(this);
    SetControlId(preview_, kPreviewTextId);
    preview_->setAlignment(Qt::AlignCenter);
    picture_ = new QLabel(this);
    SetControlId(picture_, kPictureId);
    picture_->setFixedSize(270, 160);
    picture_->setScaledContents(true);
    connect(lengthStepper_, &Stepper::stepped, this, &CFlowEditDlg::OnLengthDeltaPos);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(dateFormat_, 1);
    const struct {
        const char* text;
        int id;
        const char* format;
    } dateButtons[] = {{"YYYY", kYearButtonId, "%Y"}, {"YYYYMM", kMonthButtonId, "%Y%m"}, {"YYYYMMDD", kDayButtonId, "%Y%m%d"}};
    for (const auto& b : dateButtons) {
        QPushButton* button = MakeCommandButton(QString::fromLatin1(b.text), b.id, this);
        const QString format = QString::fromLatin1(b.format);
        connect(button, &QPushButton::clicked, this, [this, format] { dateFormat_->setText(format); });
        dateRow->addWidget(button);
    }
    QPushButton* help = MakeCommandButton(QStringLiteral("帮助"), kDateHelpId, this);
    connect(help, &QPushButton::clicked, this, &CFlowEditDlg::OnDateHelp);
    dateRow->addWidget(help);

    auto* offsetRow = new QHBoxLayout;
    offsetRow->addWidget(offset_, 1);
    offsetRow->addWidget(offsetUnit_);
    auto* lengthRow = new QHBoxLayout;
    lengthRow->setSpacing(0);  // the arrows sit on their box
    lengthRow->addWidget(length_, 1);
    lengthRow->addWidget(lengthStepper_);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(minimum_, 1);
    rangeRow->addWidget(new QLabel(QStringLiteral("-"), this));
    rangeRow->addWidget(maximum_, 1);

    auto* form = new QGridLayout;
    int row = 0;
    // Each row puts a label in column 0 and either a single widget or a layout in column 1, then
    // moves on to the next row.
    const auto addRow = [&](const char* label, QWidget* widget, QLayout* layout) {
        form->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        if (widget) form->addWidget(widget, row, 1);
        if (layout) form->addLayout(layout, row, 1);
        ++row;
    };
    addRow("名称：", name_, nullptr);
    addRow("前缀：", prefix_, nullptr);
    addRow("日期格式：", nullptr, dateRow);
    addRow("日期偏移：", nullptr, offsetRow);
    addRow("中缀：", infix_, nullptr);
    addRow("当前流水：", index_, nullptr);
    addRow("流水长度：", nullptr, lengthRow);
    addRow("流水范围：", nullptr, rangeRow);
    addRow("流水步进：", step_, nullptr);
    addRow("后缀：", suffix_, nullptr);
    addRow("重置周期：", reset_, nullptr);

    QPushButton* preview = MakeCommandButton(QStringLiteral("预览"), kPreviewId, this);
    connect(preview, &QPushButton::clicked, this, &CFlowEditDlg::OnPreview);
    auto* side = new QVBoxLayout;
    side->addWidget(GroupBoxOf(QStringLiteral("说明"), picture_, this));
    side->addWidget(GroupBoxOf(QStringLiteral("结果预览"), preview_, this), 1);
    side->addWidget(preview, 0, Qt::AlignRight);

    auto* body = new QHBoxLayout;
    body->addLayout(form, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(MakeOkCancelButtons(this));
}

int CFlowEditDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CFlowEditDlg::OnInitDialog()
{
    picture_->setPixmap(QPixmap::fromImage(LoadPngResource(kPictureResource)));
    offset_->setValue(FDateOffset);
    index_->setValue(FIndex);
    step_->setValue(FIndexStep);
    minimum_->setValue(FIndexMin);
    maximum_->setValue(FIndexMax);
    length_->setValue(FIndexLength);
    // Both combos are cleared and refilled on every exec so items do not pile up. They must be
    // filled before their indexes are set below.
    offsetUnit_->clear();
    offsetUnit_->addItems({QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"), QStringLiteral("时"),
                           QStringLiteral("分")});
    reset_->clear();
    reset_->addItems({QStringLiteral("不重置"), QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"),
                      QStringLiteral("时"), QStringLiteral("分")});
    name_->setText(FName);
    prefix_->setText(FPrefix);
    dateFormat_->setText(FDateFormat);
    infix_->setText(FInfix);
    // A unit outside 0 to 4, such as 7, falls back to index 2.
    const bool knownUnit = FDateOffsetType >= 0 && FDateOffsetType < offsetUnit_->count();
    offsetUnit_->setCurrentIndex(knownUnit ? FDateOffsetType : kDayUnit);
    reset_->setCurrentIndex(ResetIndexOf(FIndexType));
    suffix_->setText(FSuffix);
    // The opening preview runs without Validate, so it shows whatever the stored values produce.
    UpdatePreview();
}

void CFlowEditDlg::GetFlow(FlowNO& flow)
{
    // The text fields go into both this dialog's members and `flow`. The numbers and the unit go
    // only into `flow`, and FID is left for the caller to set.
    FName = name_->text();
    FPrefix = prefix_->text();
    FDateFormat = dateFormat_->text();
    FInfix = infix_->text();
    FSuffix = suffix_->text();
    flow.FName = FName;
    flow.FPrefix = FPrefix;
    flow.FDateFormat = FDateFormat;
    flow.FInfix = FInfix;
    flow.FSuffix = FSuffix;
    flow.FDateOffset = offset_->value();
    flow.FDateOffsetType = offsetUnit_->currentIndex();
    flow.FIndex = index_->value();
    flow.FIndexMin = minimum_->value();
    flow.FIndexMax = maximum_->value();
    flow.FIndexStep = step_->value();
    flow.FIndexLength = length_->value();
    const int reset = reset_->currentIndex();
    // The reset index is mapped back through kResetTypes. For example, index 3 gives type 4, and
    // −1 (nothing selected) gives 0.
    flow.FIndexType = reset >= 0 && reset < int(std::size(kResetTypes)) ? kResetTypes[reset] : 0;
}

bool CFlowEditDlg::Validate(bool skipName)
{
    UserFeedback& feedback = UserFeedback::Current();
    const auto refuse = [&feedback](QWidget* edit, const QString& text) {
        feedback.balloon(edit, text);
        return false;
    };
    // The checks run in order, and the first failure shows a balloon on its control and stops.
    if (!skipName && name_->text().isEmpty()) return refuse(name_, QStringLiteral("名称不能为空！"));
    if (index_->text().isEmpty()) return refuse(index_, QStringLiteral("当前流水不能为空！"));
    if (length_->text().isEmpty()) return refuse(length_, QStringLiteral("流水长度不能为空！"));
    if (minimum_->text().isEmpty()) return refuse(minimum_, QStringLiteral("流水最小值不能为空！"));
    if (maximum_->text().isEmpty()) return refuse(maximum_, QStringLiteral("流水最大值不能为空！"));
    const int length = length_->value();
    // A length of 0 skips every range check. With length 3, the limit is 1000: a minimum or
    // maximum of 1000 is refused with 999 in the message, a maximum below the minimum is refused
    // on the minimum box, and the index must lie between the two.
    if (length > 0) {
        const int64_t limit = PowerOfTen(length);
        const int64_t minimum = minimum_->value();
        const int64_t maximum = maximum_->value();
        const int64_t index = index_->value();
        if (minimum >= limit) return refuse(minimum_, QStringLiteral("流水最小值不能大于%1！").arg(limit - 1));
        if (maximum >= limit) return refuse(maximum_, QStringLiteral("流水最大值不能大于%1！").arg(limit - 1));
        if (maximum < minimum) return refuse(minimum_, QStringLiteral("流水最小值不能超过最大值！"));
        if (index < minimum || index > maximum) return refuse(index_, QStringLiteral("当前流水超出范围！"));
    }
    if (reset_->currentIndex() < 0) {
        feedback.message(QStringLiteral("请选择重置周期！"), this);
        return false;
    }
    return true;
}

void CFlowEditDlg::UpdatePreview()
{
    FlowNO flow;
    GetFlow(flow);
    flow.FIndexType = 0;  // samples ignore the reset period
    QStringList texts;
    // GenerateFlowNumbers makes kSamples numbers, which are shown one per line.
    GenerateFlowNumbers(kSamples, flow, texts);
    QString shown;
    for (const QString& text : texts) shown += text + QLatin1Char('\n');
    preview_->setText(shown);
}

void CFlowEditDlg::OnPreview()
{
    // The name is not checked, so a factor can be previewed before it has a name.
    if (Validate(true)) UpdatePreview();
}

void CFlowEditDlg::OnDateHelp()
{
    CFlowDateDlg help(this);
    help.format = dateFormat_->text();
    // The date pattern comes back only when the help dialog is accepted; closing it keeps the edit
    // as it was.
    if (help.exec() == QDialog::Accepted) dateFormat_->setText(help.format);
}

void CFlowEditDlg::OnLengthDeltaPos(int delta)
{
    // Stepping also overwrites the range. For example, length 3 plus 1 gives 4, so the range
    // becomes 1 to 9999; length 0 sets both ends to 0.
    const int length = std::clamp(length_->value() + delta, 0, kMaxLength);
    length_->setValue(length);
    minimum_->setValue(length >= 1 ? 1 : 0);
    maximum_->setValue(length >= 1 ? int(PowerOfTen(length) - 1) : 0);
}

void CFlowEditDlg::accept()
{
    if (!Validate(false)) return;
    // A non-zero `localStore` saves to the local store; zero saves through the service.
    if (localStore != 0)
        SaveLocal();
    else
        SaveOnline();
}

void CFlowEditDlg::SaveLocal()
{
    DBFlowHelper* store = DBFlowHelper::Instance();
    // Without a local store the method returns silently, and the dialog stays open.
    if (store == nullptr) return;
    FlowNO flow;
    GetFlow(flow);
    UserFeedback& feedback = UserFeedback::Current();
    // A factor with an FID is updated. A new one gets a fresh GUID below.
    if (!FID.isEmpty()) {
        flow.FID = FID;
        bool found = false;
        const bool saved = store->UpdateFlow(flow, found);
        if (!saved || !found) {  // deleted meanwhile: the edits stay on screen
            feedback.message(saved ? QStringLiteral("该流水因子已不存在，无法保存！") : QStringLiteral("保存失败！"), this);
            return;
        }
        feedback.message(QStringLiteral("保存成功！"), this);
        QDialog::accept();
        return;
    }
    // The insert runs only when a GUID was made; the dialog closes only if the new factor was
    // stored.
    const bool created = NewGuidString(flow.FID) && store->InsertFlow(flow);
    feedback.message(created ? QStringLiteral("新建成功！") : QStringLiteral("新建失败！"), this);
    if (created) QDialog::accept();
}

void CFlowEditDlg::SaveOnline()
{
    // The lambda captures the block by shared_ptr, so the block lives as long as the closure, not
    // only as long as this call.
    auto block = std::make_shared<FlowPostParams>();
    block->owner = {bridge_, this};
    GetFlow(block->flow);
    if (!FID.isEmpty()) block->flow.FID = FID;
    CLoadingDlg busy([block](void*) { return SaveFlowTask(*block); }, nullptr, QStringLiteral("正在保存流水因子..."),
                     this);
    // The busy dialog runs modally while SaveFlowTask runs. This dialog closes only through
    // OnServiceMessage.
    busy.exec();
}

void CFlowEditDlg::OnServiceMessage(uint32_t message, HttpPostData*)
{
    // Any other message is ignored, and the dialog stays open with its edits.
    if (message == WM_FLOW_CHANGED) QDialog::accept();
}

}  // namespace morvak
