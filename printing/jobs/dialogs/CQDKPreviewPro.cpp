/*
 * Implements the window's setup and its input plumbing. The constructor connects a 200 ms
 * repeating timer to the control manager and a one-frame single-shot timer to ShowProgress. exec
 * or OnInitDialog then builds the left panel (header, status bar, options) and the print list,
 * reads the saved options, and loads the request's label and data. Each Qt paint, key,
 * input-method, mouse and wheel event is turned into the manager's points, key codes and modifier
 * state and handed to it. While printing_ is set, reject and the frame's close are refused and key
 * presses skip the controls.
 */
#include "printing/jobs/dialogs/CQDKPreviewPro.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include "foundation/AppFolders.h"
#include "printing/jobs/PrintJobControl.h"
#include "printing/jobs/PrintTargetSettings.h"
#include "printing/jobs/dialogs/PreviewControls.h"
#include "printing/jobs/dialogs/PreviewDialogs.h"
#include "printing/jobs/dialogs/SerialNumberTakes.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "ui/UICheckBox.h"
#include "ui/UIImageButton.h"
#include "ui/UILabel.h"
#include "ui/UINumericUpDown.h"
#include "ui/UIRadioGroup.h"
#include "ui/VirtualKey.h"

namespace morvak {

namespace {

// Identifier passed to the manager with each tick of timer_, together with the manager's current
// tick.
constexpr uint32_t kTimerId = 1;
constexpr int kTimerMs = 200;
constexpr uint32_t kOptionTextColor = 0x646464;  // RGB(100, 100, 100)

// QPointF::toPoint rounds to the nearest integer, e.g. (10.6, 3.2) becomes (11, 3), which suits
// the manager's integer client coordinates.
Point ClientPoint(const QPointF& p)
{
    const QPoint rounded = p.toPoint();
    return Point{rounded.x(), rounded.y()};
}

// Keys the window hands to its controls first.
bool IsControlKey(int key)
{
    // Other keys reach the controls only through their text in keyPressEvent, and their releases
    // go straight to QDialog.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

}  // namespace

// The manager is built before root_ and is given it as rootControl in the body. The request is
// held by reference, so the caller's object must outlive the window. dialogs_ starts as a default
// PreviewDialogs that SetDialogs may replace.
CQDKPreviewPro::CQDKPreviewPro(int32_t mode, const PrintRequest& request, QWidget* parent)
    : QDialog(parent, Qt::Window),
      modeFlag_(mode),
      request_(request),
      manager_(this),
      root_(std::make_unique<UIControl>(&manager_)),
      dialogs_(std::make_unique<PreviewDialogs>()),
      bridge_(this)
{
    setWindowTitle(QString::fromUtf8("打印预览"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(840, 620);  // 560 × 381 dialog units
    manager_.rootControl = root_.get();
    timer_.setInterval(kTimerMs);
    connect(&timer_, &QTimer::timeout, this, [this] { manager_.OnTimer(kTimerId, manager_.CurrentTick()); });
    // Single-shot and one frame long: ShowProgressNextFrame starts it only when it is idle, so a
    // burst of job reports produces one list update.
    progressTimer_.setSingleShot(true);
    progressTimer_.setInterval(kFrameMs);
    connect(&progressTimer_, &QTimer::timeout, this, [this] { ShowProgress(); });
}

CQDKPreviewPro::~CQDKPreviewPro()
{
    // StopJob runs first so that a running job ends before the members it calls back into are
    // destroyed. Invalidating the bridge afterwards also covers windows where no job ran.
    StopJob();
    bridge_.invalidate();
    timer_.stop();
}

void CQDKPreviewPro::SetDialogs(std::unique_ptr<PreviewDialogs> dialogs)
{
    // A null argument keeps the current dialogs, so dialogs_ is never null.
    if (dialogs) dialogs_ = std::move(dialogs);
}

int CQDKPreviewPro::exec()
{
    // OnInitDialog returns at once on a second call, so a host that already called it loses
    // nothing.
    OnInitDialog();
    // Maximised through the state, not shown first: a window already visible when its loop starts
    // is not modal, and the frame behind would stay usable while labels print.
    setWindowState(windowState() | Qt::WindowMaximized);
    return QDialog::exec();
}

bool CQDKPreviewPro::OnInitDialog()
{
    if (initialised_) return true;
    initialised_ = true;
    // The tree stays disabled until LoadRequestLabel loads a label. A request without label bytes,
    // or with a label that fails to load, leaves it disabled.
    root_->SetEnabled(false);
    manager_.SetSize(width(), height());
    BuildControls();
    // ReadOptions, Print and the settings dialog all read the settings from this path, so it is
    // set before them.
    iniPath_ = GetAppIniPath();
    ReadOptions();
    // BuildHeader hid the data button; it shows only for a request with a nonzero source.
    if (request_.source != 0) dataButton_->visible = true;
    LoadRequestLabel();
    timer_.start();
    Relayout();
    return true;
}

void CQDKPreviewPro::BuildControls()
{
    // The 300 px left panel is added before the list, so the list fills whatever the panel leaves
    // of the root.
    UIControl* left = previewui::Panel(root_.get(), &manager_, DockLeft, 0xE1E1E1);
    left->width = 300;
    BuildHeader(left);
    BuildStatusBar(left);
    BuildOptions(left);
    printList_ = previewui::Add<UIBasePrint>(root_.get(), &manager_);
    printList_->dock = DockFill;
    // A double-click on an item calls OnDataItemDbClick, which edits that record's forms.
    printList_->itemDbClickListener = this;
}

UIControl* CQDKPreviewPro::BuildHeader(UIControl* panel)
{
    UIControl* header = previewui::Panel(panel, &manager_, DockTop, 0xF6F6F6);
    header->height = 120;
    header->margin = Edges{1, 0, 1, 1};
    previewui::Text(header, &manager_, 20, 18, "打印");
    totalLabel_ = previewui::Text(header, &manager_, 20, 46, "总计：未知", 0, 150);
    // Each button gets the id that OnClick dispatches on, a rectangle, image ids and this window
    // as its click listener.
    filterButton_ = previewui::ImageButton(header, &manager_, kFilterButton, {180, 20, 290, 47}, 13484, 13485, 0, this);
    dataButton_ = previewui::ImageButton(header, &manager_, kDataButton, {180, 50, 290, 77}, 13449, 13450, 0, this);
    batchButton_ = previewui::ImageButton(header, &manager_, kBatchButton, {20, 80, 130, 107}, 13494, 13495, 0, this);
    printButton_ =
        previewui::ImageButton(header, &manager_, kPrintButton, {180, 80, 230, 107}, 13387, 13388, 13386, this);
    closeButton_ = previewui::ImageButton(header, &manager_, kCloseButton, {240, 80, 290, 107}, 13377, 13378, 0, this);
    // Filter, data and batch start hidden and are revealed by a runnable solution, a nonzero
    // request source or the label's input fields. Print stays disabled until SetPrintRecords
    // succeeds.
    filterButton_->visible = false;
    dataButton_->visible = false;
    batchButton_->visible = false;
    printButton_->SetEnabled(false);
    return header;
}

void CQDKPreviewPro::BuildStatusBar(UIControl* panel)
{
    UIControl* bar = previewui::Panel(panel, &manager_, DockBottom, 0xF6F6F6);
    bar->height = 38;
    bar->margin = Edges{1, 1, 1, 0};
    statusLabel_ = previewui::Add<UILabel>(bar, &manager_);
    statusLabel_->dock = DockFill;
    statusLabel_->margin = Edges{10, 10, 10, 0};
    statusLabel_->textColor = 0xCC5511;  // RGB(17, 85, 204)
    statusLabel_->SetText(QString::fromUtf8("请登录"));
}

void CQDKPreviewPro::BuildOptions(UIControl* panel)
{
    UIControl* options = previewui::Add<UIRadioGroup>(panel, &manager_);
    options->dock = DockFill;
    options->backgroundColor = 0xFBFBFB;
    previewui::Text(options, &manager_, 20, 20, "目标打印端口", kOptionTextColor);
    portLabel_ = previewui::Text(options, &manager_, 110, 20, "", kOptionTextColor, 180);
    settingsButton_ =
        previewui::ImageButton(options, &manager_, kSettingsButton, {110, 50, 167, 77}, 13392, 13393, 0, this);
    previewui::Text(options, &manager_, 20, 108, "打印间隔(秒)", kOptionTextColor);
    // No value listener, so the interval matters only when Print reads it.
    intervalBox_ = previewui::NumberBox(options, &manager_, 105, 100, 10, 0, nullptr);
    previewui::Text(options, &manager_, 190, 108, "(0-10)", kOptionTextColor);
    previewui::Text(options, &manager_, 20, 158, "打印份数", kOptionTextColor);
    // This window listens, so a change updates the list's copies factor at once.
    copiesBox_ = previewui::NumberBox(options, &manager_, 105, 150, 10000, 1, this);
    previewui::Text(options, &manager_, 190, 158, "(1-10000)", kOptionTextColor);
    previewui::Text(options, &manager_, 20, 208, "流水份数", kOptionTextColor);
    // A change re-expands the loaded data with the new serial copies.
    serialCopiesBox_ = previewui::NumberBox(options, &manager_, 105, 200, 10000, 1, this);
    previewui::Text(options, &manager_, 190, 208, "(1-10000)", kOptionTextColor);
    previewui::Text(options, &manager_, 20, 255, "打印选项", kOptionTextColor);
    defaultValueCheck_ = previewui::CheckBox(options, &manager_, 105, 250);
    // Only this check has a listener; auto close and the keyword option are read when Print runs.
    defaultValueCheck_->checkListener = this;
    previewui::Text(options, &manager_, 130, 255, "数据源为空时打印默认值", kOptionTextColor, 170);
    autoCloseCheck_ = previewui::CheckBox(options, &manager_, 105, 280);
    previewui::Text(options, &manager_, 130, 285, "打印后自动关闭", kOptionTextColor, 170);
    uniqueKeyCheck_ = previewui::CheckBox(options, &manager_, 105, 310);
    keyOptionLabel_ = previewui::Text(options, &manager_, 130, 315, "关键词重复不打印", kOptionTextColor, 170);
    // Shown by LoadRequestLabel only when the loaded label has keyword fields.
    uniqueKeyCheck_->visible = false;
    keyOptionLabel_->visible = false;
}

void CQDKPreviewPro::ReadOptions()
{
    // Copies and serial copies are not among the saved values, so they keep the 1 they were built
    // with.
    const PrintDefaults options = PrintTargetSettings(iniPath_).ReadDefaults();
    portLabel_->SetText(options.printPort);
    intervalBox_->value = options.printInterval;
    previewui::SetChecked(autoCloseCheck_, options.autoClose != 0);
    previewui::SetChecked(defaultValueCheck_, options.printDefaultValue != 0);
    // The list's default-value mode mirrors the check box, and OnCheckChanged keeps the two in
    // step.
    printList_->defaultValueMode = options.printDefaultValue != 0;
    previewui::SetChecked(uniqueKeyCheck_, options.uniqueKey != 0);
}

void CQDKPreviewPro::LoadRequestLabel()
{
    if (request_.labelBytes.empty()) return;
    // Any nonzero result is a failure. The buttons stay hidden and the tree stays disabled.
    if (printList_->LoadLabel(request_.labelBytes.data(), request_.labelBytes.size(), request_.labelRef) != 0) {
        SetStatus("载入标签文件失败！");
        return;
    }
    batchButton_->visible = !printList_->InputFields().empty();
    uniqueKeyCheck_->visible = !printList_->KeywordFields().isEmpty();
    keyOptionLabel_->visible = uniqueKeyCheck_->visible;
    SetStatus("载入标签文件成功！");
    root_->SetEnabled(true);
    Relayout();
    // In designer mode, a label with a runnable solution shows the filter button and runs the
    // solution dialog at once. The request's own print data are then skipped even if that dialog
    // is cancelled.
    const QString solution = modeFlag_ != 0 ? RunnableSolution() : QString();
    if (!solution.isEmpty()) {
        filterButton_->visible = true;
        Relayout();
        std::string data;
        if (dialogs_->RunSolution(this, solution, data)) {
            LoadPrintData(std::move(data));
        }
        return;
    }
    if (!request_.printData.empty()) {
        // The reprint flag is set before loading so that expansion takes the logged-row path.
        SetReprint(request_.reprint);
        LoadPrintData(request_.printData);
    }
}

void CQDKPreviewPro::SetReprint(bool reprint)
{
    // Reprinted rows print once each, as logged: the list stops taking copies from the records and
    // serial copies are disabled. The data and solution dialogs clear the flag before loading new
    // data.
    reprint_ = reprint;
    printList_->copiesFromRecords = !reprint;
    serialCopiesBox_->SetEnabled(!reprint);
}

void CQDKPreviewPro::Relayout()
{
    manager_.Relayout();
}

QString CQDKPreviewPro::StatusText() const
{
    // Before BuildControls the label does not exist, so the result is empty.
    return statusLabel_ ? statusLabel_->Text() : QString();
}

UIImageButton* CQDKPreviewPro::Button(int32_t id) const
{
    // Linear search over the six buttons. Returns null for an unknown id or before the buttons are
    // built.
    for (UIImageButton* b : {dataButton_, filterButton_, batchButton_, printButton_, closeButton_, settingsButton_}) {
        if (b && b->id == id) return b;
    }
    return nullptr;
}

void CQDKPreviewPro::SetStatus(const QString& text)
{
    statusLabel_->SetText(text);
}

void CQDKPreviewPro::SetRootEnabled(bool enabled)
{
    root_->SetEnabled(enabled);
    // Invalidating everything repaints each control in its new enabled state.
    manager_.InvalidateAll();
}

void CQDKPreviewPro::reject()
{
    // While a job runs, Escape and the close button do nothing. Otherwise the bridge and timer are
    // shut down before the dialog closes.
    if (printing_) return;
    bridge_.invalidate();
    timer_.stop();
    QDialog::reject();
}

void CQDKPreviewPro::closeEvent(QCloseEvent* event)
{
    if (printing_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CQDKPreviewPro::paintEvent(QPaintEvent* event)
{
    // The elapsed time becomes lastPaintMs_, which stretches the progress interval: a 5 ms paint
    // gives max(16, 45) = 45 ms.
    QElapsedTimer clock;
    clock.start();
    // The controls are drawn off-screen first, then copied, so the window never flickers.
    QImage image(size() * devicePixelRatio(), QImage::Format_RGB32);
    // Allocated in device pixels and tagged with the ratio, so the manager paints in logical
    // coordinates.
    image.setDevicePixelRatio(devicePixelRatio());
    image.fill(Qt::white);
    {
        QPainter offscreen(&image);
        const QRect area = event->rect();
        // Converts Qt's x, y, width, height into left, top, right, bottom: (10, 20) with size
        // 30×40 becomes {10, 20, 40, 60}.
        const Rect clip{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
        manager_.Paint(offscreen, Rect{0, 0, width(), height()}, clip);
    }
    QPainter painter(this);
    // Only the area Qt asked for is copied to the screen.
    painter.setClipRect(event->rect());
    painter.drawImage(QPoint(0, 0), image);
    lastPaintMs_ = static_cast<int>(clock.elapsed());
}

void CQDKPreviewPro::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The manager learns the new size after Qt has applied it.
    manager_.SetSize(width(), height());
}

void CQDKPreviewPro::keyPressEvent(QKeyEvent* event)
{
    // Modifiers are refreshed on every event, so controls see the current Shift and Ctrl state.
    manager_.SetModifiers(event->modifiers());
    bool handled = false;
    // While printing, nothing reaches the controls; the key falls to QDialog, whose Escape ends in
    // reject, which refuses.
    if (printing_) {
        // The focused number box would otherwise reload the items the job is printing.
    } else if (IsControlKey(event->key())) {
        const uint32_t key = VirtualKeyFromQt(event->key(), event->modifiers());
        // Handled only when the key maps to a nonzero virtual key and a control accepts it.
        handled = key != 0 && manager_.OnKeyDown(key, ShiftStateFromQt(event->modifiers()));
    } else if (!event->text().isEmpty() && event->key() != Qt::Key_Escape) {
        for (const QChar c : event->text()) handled = manager_.OnChar(c.unicode()) || handled;
        // Digits and Backspace reach the focused number box as keys.
        const uint32_t key = VirtualKeyFromQt(event->key(), event->modifiers());
        if (key != 0) handled = manager_.OnKeyDown(key, ShiftStateFromQt(event->modifiers())) || handled;
    }
    if (!handled) QDialog::keyPressEvent(event);
}

void CQDKPreviewPro::keyReleaseEvent(QKeyEvent* event)
{
    manager_.SetModifiers(event->modifiers());
    bool handled = false;
    // Only the keys whose presses went to the controls send releases to them.
    if (IsControlKey(event->key())) {
        const uint32_t key = VirtualKeyFromQt(event->key(), event->modifiers());
        handled = key != 0 && manager_.OnKeyUp(key, ShiftStateFromQt(event->modifiers()));
    }
    if (!handled) QDialog::keyReleaseEvent(event);
}

void CQDKPreviewPro::inputMethodEvent(QInputMethodEvent* event)
{
    // Only committed text is forwarded; preedit text is never shown to the controls.
    for (const QChar c : event->commitString()) manager_.OnChar(c.unicode());
    event->accept();
}

void CQDKPreviewPro::mousePressEvent(QMouseEvent* event)
{
    manager_.SetModifiers(event->modifiers());
    // Only the left button reaches the manager; other buttons just update the modifiers.
    if (event->button() != Qt::LeftButton) return;
    setFocus();
    // Grabbing ensures the release arrives even when the pointer leaves the window.
    grabMouse();
    manager_.OnLButtonDown(ClientPoint(event->position()));
}

void CQDKPreviewPro::mouseReleaseEvent(QMouseEvent* event)
{
    manager_.SetModifiers(event->modifiers());
    if (event->button() != Qt::LeftButton) return;
    releaseMouse();
    manager_.OnLButtonUp(ClientPoint(event->position()));
}

void CQDKPreviewPro::mouseDoubleClickEvent(QMouseEvent* event)
{
    manager_.SetModifiers(event->modifiers());
    if (event->button() == Qt::LeftButton) manager_.OnLButtonDblClk(ClientPoint(event->position()));
}

void CQDKPreviewPro::mouseMoveEvent(QMouseEvent* event)
{
    manager_.SetModifiers(event->modifiers());
    // A move with the left button up ends any press the manager still holds, because its release
    // never arrived.
    if (!(event->buttons() & Qt::LeftButton)) manager_.EndLostPress();
    manager_.OnMouseMove(ClientPoint(event->position()));
}

void CQDKPreviewPro::wheelEvent(QWheelEvent* event)
{
    manager_.SetModifiers(event->modifiers());
    const uint32_t flags = MouseKeyFlagsFromQt(event->buttons(), event->modifiers());
    // Only the vertical wheel delta is passed on, so horizontal scrolling is ignored.
    manager_.OnMouseWheel(flags, event->angleDelta().y(), ClientPoint(event->position()));
    event->accept();
}

}  // namespace morvak
