// The local preview's window: its controls, the stored options, the control events and the
// interface operations other than loading.

#include "addin/local/UILocalPreview.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>

#include "addin/local/LocalPreviewEvents.h"
#include "printing/jobs/PrintTargetSettings.h"
#include "printing/jobs/dialogs/PreviewControls.h"
#include "printing/jobs/dialogs/PreviewDialogs.h"
#include "printing/jobs/dialogs/PrintListActions.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "ui/UICheckBox.h"
#include "ui/UIImageButton.h"
#include "ui/UILabel.h"
#include "ui/UIManager.h"
#include "ui/UINumericUpDown.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// The colours store red in the low byte, as the RGB notes show: 0xCC5511 has red 0x11 (17), green
// 0x55 (85) and blue 0xCC (204).
constexpr uint32_t kColumnColor = 0xE1E1E1;    // RGB(225, 225, 225)
constexpr uint32_t kPanelColor = 0xF6F6F6;     // RGB(246, 246, 246)
constexpr uint32_t kSettingsColor = 0xFBFBFB;  // RGB(251, 251, 251)
constexpr uint32_t kStatusColor = 0xCC5511;    // RGB(17, 85, 204)
constexpr uint32_t kOptionColor = 0x646464;    // RGB(100, 100, 100)
constexpr int32_t kFontHeight = 12;

// A previewui text label at the small option font height; other parts of this file use it for the
// option captions and the status line.
UILabel* SmallText(UIControl* parent, UIBaseManager* manager, int32_t x, int32_t y, const char* utf8,
                   uint32_t color = kOptionColor, int32_t width = 80)
{
    UILabel* label = previewui::Text(parent, manager, x, y, utf8, color, width);
    label->labelFont.lfHeight = kFontHeight;
    return label;
}

}  // namespace

// A default dialog set is always present, so OnClick and RunDataEntry can use dialogs_ without
// checking it.
UILocalPreview::UILocalPreview(int32_t id, int32_t mode)
    : UILocalExample(id, mode), dialogs_(std::make_unique<PreviewDialogs>())
{
}

UILocalPreview::~UILocalPreview() = default;

bool UILocalPreview::CreateLocalUI(QWidget* host)
{
    // The base drops any tree built before; so do the shortcuts into it.
    printList = nullptr;
    totalLine = portLine = statusLine = keyOptionLabel = nullptr;
    dataSourceButton = listEditButton = printButton = cancelButton = changeButton = nullptr;
    intervalBox = copiesBox = serialCopiesBox = nullptr;
    defaultValueBox = autoCloseBox = uniqueKeyBox = nullptr;
    // On failure every shortcut stays null, which the handlers below test before they touch the
    // tree.
    if (!UILocalExample::CreateLocalUI(host)) return false;
    // The controls must exist before ReadStoredOptions writes into them, and Relayout then places
    // what was added.
    BuildControls();
    ReadStoredOptions();
    manager->Relayout();
    return true;
}

void UILocalPreview::BuildControls()
{
    // The column is docked to the left first, and the print list then fills the rest of the root.
    UIControl* column = previewui::Panel(root, manager, DockLeft, kColumnColor);
    column->width = 300;
    column->height = 500;
    BuildHead(column);
    BuildFoot(column);
    BuildSettings(column);
    printList = previewui::Add<UIBasePrint>(root, manager);
    printList->dock = DockFill;
    // Double clicks on a list item come back through OnDataItemDbClick.
    printList->itemDbClickListener = this;
}

void UILocalPreview::BuildHead(UIControl* column)
{
    UIControl* head = previewui::Panel(column, manager, DockTop, kPanelColor);
    head->height = 120;
    previewui::Text(head, manager, 20, 18, "打印");
    totalLine = SmallText(head, manager, 20, 46, "总计：未知", 0, 150);
    dataSourceButton =
        previewui::ImageButton(head, manager, kDataSourceButton, {20, 80, 120, 107}, 13449, 13450, 0, this);
    listEditButton = previewui::ImageButton(head, manager, kListEditButton, {20, 80, 130, 107}, 13494, 13495, 0, this);
    printButton = previewui::ImageButton(head, manager, kPrintButton, {180, 80, 230, 107}, 13387, 13388, 13386, this);
    cancelButton = previewui::ImageButton(head, manager, kCancelButton, {240, 80, 290, 107}, 13377, 13378, 0, this);
    dataSourceButton->visible = false;
    listEditButton->visible = false;
    // Printing stays off until print data has been loaded.
    printButton->SetEnabled(false);
}

void UILocalPreview::BuildFoot(UIControl* column)
{
    UIControl* foot = previewui::Panel(column, manager, DockBottom, kPanelColor);
    foot->height = 38;
    statusLine = SmallText(foot, manager, 10, 10, "请登录", kStatusColor, 280);
    statusLine->height = 18;
}

void UILocalPreview::BuildSettings(UIControl* column)
{
    UIControl* settings = previewui::Panel(column, manager, DockFill, kSettingsColor);
    SmallText(settings, manager, 20, 20, "目标打印端口");
    portLine = SmallText(settings, manager, 110, 20, "", kOptionColor, 180);
    portLine->height = 18;
    changeButton = previewui::ImageButton(settings, manager, kChangeButton, {110, 50, 167, 77}, 13392, 13393, 0, this);
    SmallText(settings, manager, 20, 108, "打印间隔(秒)");
    // Passing no listener means changes to the interval box are not reported to this object.
    intervalBox = previewui::NumberBox(settings, manager, 105, 100, 10, 0, nullptr);
    SmallText(settings, manager, 190, 108, "(0-10)");
    SmallText(settings, manager, 20, 158, "打印份数");
    // The ranges in the captions next to each box match the limits passed here: 0 to 10 for the
    // interval and 1 to 10000 for the copies.
    copiesBox = previewui::NumberBox(settings, manager, 105, 150, 10000, 1, this);
    SmallText(settings, manager, 190, 158, "(1-10000)");
    SmallText(settings, manager, 20, 208, "流水份数");
    serialCopiesBox = previewui::NumberBox(settings, manager, 105, 200, 10000, 1, this);
    SmallText(settings, manager, 190, 208, "(1-10000)");
    SmallText(settings, manager, 20, 255, "打印选项");
    defaultValueBox = previewui::CheckBox(settings, manager, 105, 250);
    // Of the three option boxes, only this one reports changes here, through OnCheckChanged.
    defaultValueBox->checkListener = this;
    SmallText(settings, manager, 130, 255, "数据源为空时打印默认值", kOptionColor, 170);
    autoCloseBox = previewui::CheckBox(settings, manager, 105, 280);
    SmallText(settings, manager, 130, 285, "打印后自动关闭", kOptionColor, 170);
    uniqueKeyBox = previewui::CheckBox(settings, manager, 105, 310);
    keyOptionLabel = SmallText(settings, manager, 130, 315, "关键词重复不打印", kOptionColor, 170);
    // The unique-key option and its caption start hidden.
    uniqueKeyBox->visible = false;
    keyOptionLabel->visible = false;
}

void UILocalPreview::ReadStoredOptions()
{
    // Every control comes from the same BuildControls call, so a null print list means none of
    // them exist yet.
    if (printList == nullptr) return;
    const PrintDefaults options = PrintSettings().ReadDefaults();
    portLine->SetText(options.printPort);
    intervalBox->value = options.printInterval;  // read as 1 when outside 0 to 10
    previewui::SetChecked(autoCloseBox, options.autoClose != 0);
    previewui::SetChecked(defaultValueBox, options.printDefaultValue != 0);
    // The list is repainted only when its mode actually changes.
    if (printList->defaultValueMode != (options.printDefaultValue != 0)) {
        printList->defaultValueMode = options.printDefaultValue != 0;
        printList->Invalidate();
    }
    previewui::SetChecked(uniqueKeyBox, options.uniqueKey != 0);
}

void UILocalPreview::SetDialogs(std::unique_ptr<PreviewDialogs> dialogs)
{
    // A null argument is ignored, so dialogs_ is never empty.
    if (dialogs) dialogs_ = std::move(dialogs);
}

QWidget* UILocalPreview::Host() const
{
    return manager != nullptr ? manager->Host() : nullptr;
}

void UILocalPreview::SetStatusText(const char16_t* text)
{
    // A null text clears the status line.
    if (statusLine != nullptr) statusLine->SetText(text != nullptr ? QString::fromUtf16(text) : QString());
}

void UILocalPreview::SetStatus(const char* utf8)
{
    if (statusLine != nullptr) statusLine->SetText(QString::fromUtf8(utf8));
}

const char16_t* UILocalPreview::GetStatusText()
{
    // Before the controls exist, this returns an empty string.
    return statusLine != nullptr ? TextOf(statusLine->Text()) : u"";
}

void UILocalPreview::ShowMessage(const char16_t* text)
{
    UserFeedback::Current().message(text != nullptr ? QString::fromUtf16(text) : QString(), Host());
}

void UILocalPreview::SetRootEnabled(bool enabled)
{
    if (root != nullptr) root->SetEnabled(enabled);
}

void UILocalPreview::RequestClose()
{
    // The close is posted rather than carried out, so it happens after the current handler, such
    // as a click, has returned; Qt takes ownership of the posted event.
    if (QWidget* host = Host()) QCoreApplication::postEvent(host, new QEvent(kPrintCloseEvent));
}

void UILocalPreview::BeginPrintRun()
{
    printRunning_ = true;
}

void UILocalPreview::EndPrintRun()
{
    printRunning_ = false;
    if (QWidget* host = Host()) QCoreApplication::postEvent(host, new QEvent(kPrintRunEndedEvent));
}

int32_t UILocalPreview::SelectPrintPort(const char16_t* name)
{
    const QString wanted = name != nullptr ? QString::fromUtf16(name) : QString();
    // Without an ini file there are no sections to match, so this fails early.
    if (wanted.isEmpty() || iniPath.isEmpty()) return -1;
    const PrintTargetSettings settings = PrintSettings();
    for (const QString& section : settings.SectionNames()) {
        // Sections match in any letter case: for example, "lpt1" matches a section "LPT1".
        if (section.compare(wanted, Qt::CaseInsensitive) != 0) continue;
        // The run prints to PrintPort with the section's own Type.
        if (!settings.SetCurrentTarget(section, QString())) return -1;
        if (portLine != nullptr) portLine->SetText(wanted);
        return 0;
    }
    return -1;
}

int32_t UILocalPreview::SetPrintCopies(int32_t copies)
{
    if (copies <= 0 || copiesBox == nullptr) return -1;
    // An out-of-range value such as 20000 leaves the box unchanged, but the call still returns 0.
    if (copies >= copiesBox->minimum && copies <= copiesBox->maximum) {
        copiesBox->value = copies;
        copiesBox->Invalidate();
    }
    // The list is resynchronised with whatever value the box now holds.
    OnValueChanged(copiesBox, copiesBox->GetValue());
    return 0;
}

void UILocalPreview::OnClick(UIControl* sender)
{
    if (sender == nullptr || printList == nullptr) return;
    switch (sender->id) {
    case kListEditButton:
        if (EditAllForms(*dialogs_, Host(), *printList)) printList->Invalidate();
        break;
    case kDataSourceButton:
        RunDataEntry();
        break;
    case kPrintButton:
        // Clicks while a run is in progress are ignored, so only one run happens at a time.
        if (!printRunning_) LocalPrintRun(*this, printContexts).Run();
        break;
    case kCancelButton:
        RequestClose();
        break;
    case kChangeButton: {
        QString chosen;
        // The dialog starts from the port currently shown, and the port line changes only when the
        // dialog returns true.
        if (dialogs_->RunPrintSetting(Host(), PrintSettings(), portLine->Text(), chosen)) portLine->SetText(chosen);
        break;
    }
    default:
        break;
    }
}

void UILocalPreview::RunDataEntry()
{
    QStringList names;
    printList->GetBoundFieldNames(names);
    std::string data;
    if (!dialogs_->RunDataEntry(Host(), names, data)) return;
    // Only data that parses is kept, so later changes to serial copies reparse the last good data.
    if (ParsePrintData(data, true) == 0) printDataText = std::move(data);
}

void UILocalPreview::OnCheckChanged(UIControl* sender, bool checked)
{
    // The list is repainted only for the default-value box, and only when its state actually
    // differs.
    if (sender != defaultValueBox || printList == nullptr || printList->defaultValueMode == checked) return;
    printList->defaultValueMode = checked;
    printList->Invalidate();
}

void UILocalPreview::OnValueChanged(UIControl* sender, int /*value*/)
{
    // The items are frozen while a print run is in progress.
    if (printList == nullptr || sender == nullptr || printRunning_) return;
    if (sender == copiesBox) {
        // Changing the copies only changes the list's factor: for example, a box value of 3 sets
        // copiesFactor to 3, and a value below 1 is treated as 1.
        const int32_t copies = std::max(copiesBox->GetValue(), 1);
        if (copies == printList->copiesFactor) return;
        printList->copiesFactor = copies;
        printList->Invalidate();
    } else if (sender == serialCopiesBox && !printDataText.empty()) {
        // Serial copies change the expanded records, so the stored data is parsed again.
        ParsePrintData(printDataText, true);
    }
}

void UILocalPreview::OnDataItemDbClick(UIControl* /*sender*/, int recordIndex)
{
    // Only the clicked record's forms are edited, and the list is repainted when the edit reports
    // a change.
    if (printList != nullptr && EditItemForms(*dialogs_, Host(), *printList, recordIndex)) printList->Invalidate();
}

}  // namespace morvak
