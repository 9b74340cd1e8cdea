/*
 * Acts as the main window: it builds menus, four toolbars, status panes and docked panes from
 * command ids, and hosts each open label document as a tabbed MDI child. Each document has an
 * OpenDocument entry in documents_ holding a DocumentLink, which forwards the document's requests
 * to the frame and its toolbar boxes, plus the document and its view, keyed by the child window.
 * Create() builds everything in order; a 250 ms timer then keeps action states, tab titles and the
 * caption current. A child window's destroyed signal drops its entry.
 */
#include "app/frame/CMainFrame.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>
#include <cstdio>

#include "app/frame/ApplicationLook.h"
#include "app/frame/CMFCColorMenuButtonEx.h"
#include "app/frame/CMFCToolBarEx.h"
#include "app/frame/CMFCToolBarFontComboBoxEx.h"
#include "app/frame/CMFCToolBarFontSizeComboBoxEx.h"
#include "app/frame/CMFCToolBarMenuButtonEx.h"
#include "app/frame/CMFCToolBarPenStyleComboBoxButton.h"
#include "app/frame/CMFCToolBarPenWidthComboBoxButton.h"
#include "app/frame/FrameColorButton.h"
#include "app/frame/ToolbarSequences.h"
#include "app/frame/WindowListDlg.h"
#include "app/frame/CustomizeToolbarsDlg.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/CQDKProApp.h"
#include "app/shell/CQDKProDoc.h"
#include "app/shell/CQDKProView.h"
#include "app/shell/DocumentCommands.h"
#include "app/shell/WidgetDocumentPrompts.h"
#include "app/shell/WidgetPrintWindows.h"
#include "designer/editors/CPenStyleComboBox.h"
#include "designer/editors/UICanvas.h"
#include "platform/DataRoot.h"
#include "ui/CTIFBitmap.h"
#include "ui/ResourceTable.h"
#include "ui/UserFeedback.h"

// Q_INIT_RESOURCE declares its function in the enclosing namespace, so it runs from here; the
// call also keeps the pictures in the link of the static library.
static void RegisterToolbarPictures()
{
    Q_INIT_RESOURCE(frametoolbar);
}

namespace morvak {

namespace {

const QString kAppTitle = QStringLiteral("QDK专业版");
const QString kHelpFile = QStringLiteral("QDK_专业版_v3.8.chm");
const QString kVideoCourseUrl = QStringLiteral("http://www.qdkpro.cn/views/servicecenter/qdk_video.html");

// The menu texts of the frame's commands (menu 130 and the tab menu 501).
struct MenuText {
    int32_t id;
    const char* text;
};

// Searched linearly by MenuTextOf. Ids not listed fall back to the tooltip part of their command
// string in PrepareAction.
constexpr MenuText kMenuTexts[] = {
    {32799, "新建(&N)\tCtrl+N"},
    {57601, "打开(&O)...\tCtrl+O"},
    {32935, "另存为(&A)..."},
    {32959, "打开云端标签(C)"},
    {57665, "退出(&X)"},
    {59393, "状态栏(&S)"},
    {32930, "数据源配置(&S)"},
    {32931, "数据集配置(&C)"},
    {32929, "打印日志(&L)"},
    {32944, "插件管理(&E)"},
    {32942, "帮助手册(&H)"},
    {32941, "视频教程(&V)"},
    {57664, "关于 QDK(&A)..."},
    {32910, "关闭所有标签(&A)"},
    {32911, "关闭其他标签(&O)"},
    {32912, "关闭左侧标签(&L)"},
    {32913, "关闭右侧标签(&R)"},
    {132, "窗口(&W)..."},
    {129, "自定义..."},
    {57603, "保存(&S)"},
    {57602, "关闭(&C)"},
    {205, "Windows 2000风格"},
    {206, "Office XP风格"},
    {207, "Windows XP风格"},
    {208, "Office 2003风格"},
    {209, "Visual Studio 2005风格"},
    {210, "Visual Studio 2008风格"},
    {215, "蓝色样式(&B)"},
    {216, "黑色样式(&L)"},
    {217, "银色样式(&S)"},
    {218, "水绿色样式(&A)"},
    {219, "Windows 7风格"},
    {32916, "静态表格"},
    {32917, "动态表格"},
    {32914, "单行文本"},
    {32915, "多行文本"},
};

QString MenuTextOf(int32_t id)
{
    // The first entry with the id wins; an unlisted id gives a null string.
    for (const MenuText& entry : kMenuTexts)
        if (entry.id == id) return QString::fromUtf8(entry.text);
    return QString();
}

QIcon CommandIcon(int32_t id)
{
    // An id whose CommandImage is 0 has no picture and gets an empty icon.
    const int32_t image = CommandImage(id);
    if (image == 0) return QIcon();
    // Page 1 normal, page 2 disabled.
    const std::unique_ptr<CTIFBitmap> picture = LoadTifResource(static_cast<uint32_t>(image));
    if (!picture) return QIcon();
    QIcon icon(QPixmap::fromImage(picture->Frame()));
    // The disabled pixmap is added only when the picture has a second page; without it QIcon
    // derives the disabled look from the normal pixmap.
    if (picture->SelectFrame(1)) icon.addPixmap(QPixmap::fromImage(picture->Frame()), QIcon::Disabled);
    return icon;
}

QAction* FindItem(QToolBar& toolbar, int32_t id)
{
    // Separators carry no command in their data, so they are skipped; the first action whose data
    // equals the id is returned.
    for (QAction* action : toolbar.actions())
        if (!action->isSeparator() && action->data().toInt() == id) return action;
    return nullptr;
}

// A document's title as its tab and the caption show it: "*" after it while it is modified.
QString MarkedTitle(const QString& title, const CQDKProDoc* doc)
{
    return doc && doc->IsModified() ? title + QLatin1Char('*') : title;
}

bool IsReadableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

std::optional<QString> BoxText(const QComboBox* box)
{
    // An empty optional tells a missing box apart from a box whose text is empty.
    return box ? std::optional<QString>(box->currentText()) : std::nullopt;
}

std::optional<int32_t> ColorOf(const ColorButton* button)
{
    return button ? std::optional<int32_t>(button->GetColor()) : std::nullopt;
}

}  // namespace

// A document's way to the frame: its DocumentHost (titles go to its own tab, the rest to the
// frame) and its face towards the label library.
class CMainFrame::DocumentLink : public DocumentHost, public LibraryDocument {
public:
    explicit DocumentLink(CMainFrame& frame) : frame_(frame) {}

    void SetStatusText(int32_t pane, const QString& text) override { frame_.SetStatusText(pane, text); }
    void RefreshUserLabels() override { frame_.RefreshUserLabels(); }
    void TitleChanged(const QString& title) override
    {
        // The tab gets the title with its modified mark, and the caption is recomputed in case
        // this is the active document.
        if (child) child->setWindowTitle(MarkedTitle(title, doc));
        frame_.UpdateCaption();
    }
    void SetLineColor(int32_t color) override { frame_.SetLineColor(color); }
    void SetFillColor(int32_t color) override { frame_.SetFillColor(color); }
    void SetTextColor(int32_t color) override { frame_.SetTextColor(color); }
    void SetTextBackColor(int32_t color) override { frame_.SetTextBackColor(color); }
    void SelectFontFace(const QString& face) override { frame_.SelectFontFace(face); }
    void ShowFontSize(const QString& size) override { frame_.ShowFontSize(size); }
    std::optional<QString> FontNameText() const override { return BoxText(frame_.FontNameBox); }
    std::optional<QString> FontSizeText() const override { return BoxText(frame_.FontSizeBox); }
    std::optional<int32_t> TextColor() const override { return ColorOf(frame_.TextColorButton); }
    std::optional<int32_t> TextBackColor() const override { return ColorOf(frame_.BackColorButton); }
    std::optional<int32_t> LineColor() const override { return ColorOf(frame_.LineColorButton); }
    std::optional<int32_t> FillColor() const override { return ColorOf(frame_.FillColorButton); }
    // Gives −1 when the box does not exist, the same value as a box with no current entry.
    int32_t LineWidthIndex() const override { return frame_.LineWidthBox ? frame_.LineWidthBox->currentIndex() : -1; }
    int32_t LineStyleIndex() const override { return frame_.LineStyleBox ? frame_.LineStyleBox->currentIndex() : -1; }
    void OpenToolDropDown(int32_t command) override
    {
        // Opens the menu of the object-toolbar button tagged with this command; a command with no
        // such button does nothing.
        if (QToolButton* button = frame_.DropDownButton(command)) button->showMenu();
    }
    void CommandStatesChanged() override { frame_.UpdateCommandUI(); }
    void ShowPaperProperties(const ElementMap& elements, const DPaper& paper) override
    {
        frame_.ShowPaperProperties(elements, paper);
    }
    void ShowElementProperties(const ElementMap& elements, DElement& element) override
    {
        frame_.ShowElementProperties(elements, element);
    }
    void ShowFields(const QString& dataSet, const FieldMapping& mapping, const FieldTypeMap& types) override
    {
        frame_.ShowFields(dataSet, mapping, types);
    }

    QString LabelPath() const override { return doc ? doc->PathText() : QString(); }
    // Deleting the window skips close handling, so nothing asks to save. Its destroyed signal
    // makes ForgetDocument drop this whole entry.
    void CloseWithoutSaving() override { delete child.data(); }
    CChildFrame* Frame() const { return dynamic_cast<CChildFrame*>(child.data()); }
    void FollowRenamedFile(const QString& oldPath, const QString& newPath) override
    {
        if (doc) doc->FollowRenamedFile(oldPath, newPath);
    }

    // MakeDocument sets doc and AddDocument sets child. child is a QPointer, so it reads null once
    // the window is gone.
    CQDKProDoc* doc = nullptr;
    QPointer<QMdiSubWindow> child;

private:
    CMainFrame& frame_;
};

struct CMainFrame::OpenDocument {
    std::unique_ptr<DocumentLink> link;
    std::unique_ptr<CQDKProDoc> doc;
    CChildFrame* frame = nullptr;  // the key; the window may already be gone
    QPointer<QWidget> view;
    // Holds the absolute path given to OpenDocumentFile. It is matched against later opens of the
    // same file while the document has no path of its own.
    QString openedFrom;
};

CMainFrame::CMainFrame(CQDKProApp* app, FramePanes panes, FrameServices services, QWidget* parent)
    : QMainWindow(parent),
      app_(app),
      panes_(std::move(panes)),
      services_(std::move(services)),
      commands_(this),
      lookId_(ReadApplicationLook())
{
    // Each service not supplied gets a default kept in an own* member for the frame's lifetime.
    // services_ then points at it, so every document shares the same set.
    if (!services_.prompts) {
        ownPrompts_ = std::make_unique<WidgetDocumentPrompts>(this);
        services_.prompts = ownPrompts_.get();
    }
    // A print-window service is made only when there is an app; with neither it stays null.
    if (!services_.printWindows && app_) {
        ownPrintWindows_ = std::make_unique<WidgetPrintWindows>(*app_);
        services_.printWindows = ownPrintWindows_.get();
    }
    if (!services_.makeCanvas) {
        services_.makeCanvas = [](UIBaseManager* manager) { return std::make_unique<UICanvas>(manager); };
    }
    if (!services_.dialogs) ownDialogs_ = std::make_unique<FrameDialogs>();
    dialogs_ = services_.dialogs ? services_.dialogs : ownDialogs_.get();
    commands_.SetActiveDocumentSource([this] { return ActiveDocument(); });
    // The static runs the resource registration once per process, however many frames are built.
    static const bool registered = (RegisterToolbarPictures(), true);
    (void)registered;
}

CMainFrame::~CMainFrame()
{
    // Hidden first: a visible child going away sends the widget under the mouse an enter event,
    // which would lay the half-destroyed frame out again and size buttons whose pictures are gone.
    hide();
    // Views go before their documents.
    for (auto& open : documents_) {
        if (!open->link->child) continue;
        // Disconnecting first keeps the destroyed signal from calling ForgetDocument, which would
        // erase from documents_ while this loop walks it.
        disconnect(open->link->child, nullptr, this, nullptr);
        delete open->link->child.data();
    }
    // Clearing destroys the remaining links and documents.
    documents_.clear();
}

bool CMainFrame::Create()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(kAppTitle);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setViewMode(QMdiArea::TabbedView);
    mdiArea_->setTabsClosable(true);
    mdiArea_->setDocumentMode(true);
    mdiArea_->setTabPosition(QTabWidget::North);
    mdiArea_->setTabShape(QTabWidget::Rounded);
    setCentralWidget(mdiArea_);
    // Each change of the active tab goes through OnActiveTabChanged, which refreshes the caption
    // and notifies the newly active document.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &CMainFrame::OnActiveTabChanged);

    // Handlers are registered first because CreateToolbars prepares unshown commands only when
    // HasHandler finds one. Any failing step ends Create with false.
    RegisterFrameCommands();
    if (!CreateMenuBar()) return false;
    if (!CreateToolbars()) return false;
    CreateStatusBar();
    if (!CreatePanes()) return false;
    DockPanes();
    SetUpTabContextMenu();
    // Applying the stored look also writes it back and refreshes command states.
    OnApplicationLook(lookId_);
    LoadUserImages();

    idleTimer_ = new QTimer(this);
    // Every 250 ms UpdateCommandUI reruns, so action states follow document changes without
    // explicit notices; menus also refresh when they open.
    idleTimer_->setInterval(250);
    connect(idleTimer_, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
    idleTimer_->start();
    UpdateCommandUI();
    return true;
}

void CMainFrame::PrepareAction(int32_t id, const QString& menuText)
{
    QAction* action = commands_.Action(id);
    const QString text = CommandString(id);
    // CommandString keeps the status prompt before the first newline and the tooltip after it. For
    // example, "Open a file\nOpen" gives prompt "Open a file" and tip "Open"; a string without a
    // newline gives an empty tip.
    const QString prompt = text.section(QLatin1Char('\n'), 0, 0);
    const QString tip = text.section(QLatin1Char('\n'), 1);
    // The label is the given text if there is one, then the kMenuTexts entry, then the tip.
    const QString label = !menuText.isEmpty() ? menuText : !MenuTextOf(id).isEmpty() ? MenuTextOf(id) : tip;
    // The menu text carries its accelerator after a tab; the shortcut itself is set separately.
    action->setText(label.section(QLatin1Char('\t'), 0, 0));
    if (!tip.isEmpty()) action->setToolTip(tip);
    if (!prompt.isEmpty()) action->setStatusTip(prompt);
    // An icon already set on the action is kept, so preparing a command again does not reload its
    // picture.
    if (action->icon().isNull()) action->setIcon(CommandIcon(id));
}

bool CMainFrame::CreateMenuBar()
{
    QMenuBar* bar = menuBar();
    if (!bar) {
        UserFeedback::Current().message(QStringLiteral("未能创建菜单栏\n"), this);
        return false;
    }
    const auto add = [this](QMenu* menu, int32_t id) {
        PrepareAction(id);
        menu->addAction(commands_.Action(id));
    };
    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    for (int32_t id : {kNewLabel, kOpen, kSaveAs, kCloudLabels}) add(file, id);
    file->addSeparator();
    add(file, kExit);

    QMenu* view = bar->addMenu(QStringLiteral("视图(&V)"));
    QMenu* toolbars = view->addMenu(QStringLiteral("工具栏和停靠窗口(&T)"));
    toolbars->setObjectName(QString::number(kToolbarList));
    // The list is rebuilt from createPopupMenu on every opening, so it shows the toolbars and
    // docks present at that moment, user toolbars included. The customize command follows them.
    connect(toolbars, &QMenu::aboutToShow, this, [this, toolbars] {
        toolbars->clear();
        const std::unique_ptr<QMenu> list(createPopupMenu());
        if (list) toolbars->addActions(list->actions());
        toolbars->addSeparator();
        toolbars->addAction(commands_.Action(kCustomize));
    });
    add(view, kStatusBar);
    // Checkable so its update rule can show whether the status bar is visible.
    commands_.Action(kStatusBar)->setCheckable(true);
    QMenu* looks = view->addMenu(QStringLiteral("应用程序外观(&A)"));
    for (int32_t id : {205, 206, 207, 208, 209, 210}) add(looks, id);
    QMenu* office = looks->addMenu(QStringLiteral("Office 2007风格"));
    for (int32_t id : {215, 216, 217, 218}) add(office, id);
    PrepareAction(219);  // reachable through the stored look only

    QMenu* tools = bar->addMenu(QStringLiteral("工具(&T)"));
    for (int32_t id : {kDataSources, kDataSets, kPrintLog}) add(tools, id);
    tools->addSeparator();
    for (int32_t id : {kSetup, kAddins}) add(tools, id);

    QMenu* window = bar->addMenu(QStringLiteral("窗口(&W)"));
    for (int32_t id : {kCloseAll, kCloseOthers, kCloseLeft, kCloseRight}) add(window, id);
    window->addSeparator();
    add(window, kWindowList);

    QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
    for (int32_t id : {kHelp, kVideoCourse}) add(help, id);
    help->addSeparator();
    add(help, kAbout);

    // Opening any menu refreshes the states at once rather than waiting for the timer.
    for (QMenu* menu : {file, view, looks, office, tools, window, help})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);

    // Accelerator table 130.
    const std::pair<int32_t, QKeySequence> accelerators[] = {
        {kNewLabel, QKeySequence(Qt::CTRL | Qt::Key_N)}, {kOpen, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {32800, QKeySequence(Qt::CTRL | Qt::Key_S)},     {kNextPane, QKeySequence(Qt::Key_F6)},
        {kPreviousPane, QKeySequence(Qt::SHIFT | Qt::Key_F6)}, {kRefreshLibrary, QKeySequence(Qt::Key_F5)},
    };
    // Each action is also added to the frame, so its shortcut works even when the action is in no
    // menu, as with 32800 and the pane keys.
    for (const auto& [id, keys] : accelerators) {
        QAction* action = commands_.Action(id);
        action->setShortcut(keys);
        addAction(action);
    }
    return true;
}

QToolBar* CMainFrame::MakeToolbar(const QString& objectName, const QString& title, std::span<const int32_t> ids)
{
    auto* toolbar = new CMFCToolBarEx(title, this);
    toolbar->setObjectName(objectName);
    for (int32_t id : ids) {
        // kToolbarSeparator in a sequence becomes a separator; every other id becomes its prepared
        // command action.
        if (id == kToolbarSeparator) {
            toolbar->addSeparator();
            continue;
        }
        PrepareAction(id);
        toolbar->addAction(commands_.Action(id));
        // Registering the TIF picture under the command lets CMFCToolBarEx draw the button itself;
        // without one, the style draws it.
        if (const int32_t image = CommandImage(id)) toolbar->SetButtonImage(id, static_cast<uint32_t>(image));
    }
    return toolbar;
}

bool CMainFrame::CreateToolbars()
{
    const struct {
        const char* objectName;
        const char* title;
        std::span<const int32_t> ids;
        const char* failure;
    } bars[] = {
        {"toolbar130", "主工具栏", MainToolbarSequence(), "未能创建工具栏01\n"},
        {"toolbar452", "字体工具栏", FontToolbarSequence(), "未能创建工具栏02\n"},
        {"toolbar429", "对象工具栏", ObjectToolbarSequence(), "未能创建工具栏03\n"},
        {"toolbar418", "对齐工具栏", AlignToolbarSequence(), "未能创建工具栏04\n"},
    };
    // The same index selects bars and toolbars_, so toolbars_ must not have more slots than bars
    // has entries.
    for (size_t i = 0; i < toolbars_.size(); ++i) {
        toolbars_[i] = MakeToolbar(QString::fromLatin1(bars[i].objectName), QString::fromUtf8(bars[i].title), bars[i].ids);
        if (!toolbars_[i]) {
            UserFeedback::Current().message(QString::fromUtf8(bars[i].failure), this);
            return false;
        }
        // Widgets replace placeholder buttons as soon as their toolbar exists, because
        // ReplaceToolbarWidget searches only toolbars already stored.
        if (i == 1) ReplaceFontToolbarButtons();
        if (i == 2) ReplaceObjectToolbarButtons();
    }
    // Commands without a button that are answered get their texts and pictures for customisation.
    for (std::span<const int32_t> unshown : {MainToolbarUnshown(), ObjectToolbarUnshown()})
        for (int32_t id : unshown)
            if (commands_.HasHandler(id)) PrepareAction(id);
    // Prepared before AddCustomizeButton so the text-only button shows its label.
    PrepareAction(kCustomize);
    for (QToolBar* toolbar : {MainToolbar(), FontToolbar()}) AddCustomizeButton(*toolbar);
    MainToolbar()->setIconSize(QSize(32, 32));
    for (QToolBar* toolbar : {FontToolbar(), ObjectToolbar(), AlignToolbar()}) toolbar->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, MainToolbar());
    addToolBar(Qt::TopToolBarArea, FontToolbar());
    addToolBar(Qt::LeftToolBarArea, ObjectToolbar());
    addToolBar(Qt::RightToolBarArea, AlignToolbar());
    return true;
}

CTIFBitmap* CMainFrame::ButtonPicture(int32_t id)
{
    // Each call loads a fresh copy and keeps it in buttonPictures_ for the frame's lifetime, since
    // buttons keep raw pointers to it. A failed load gives null.
    std::unique_ptr<CTIFBitmap> picture = LoadTifResource(static_cast<uint32_t>(CommandImage(id)));
    if (!picture) return nullptr;
    buttonPictures_.push_back(std::move(picture));
    return buttonPictures_.back().get();
}

void CMainFrame::ReplaceFontToolbarButtons()
{
    const auto execute = [this](int32_t id) { commands_.Execute(id); };
    // A box is usable exactly when its command is.
    const auto follow = [this](QWidget* box, int32_t id) {
        QAction* action = commands_.Action(id);
        // The box is the connection's context, so the connection ends when the box is deleted.
        connect(action, &QAction::changed, box, [box, action] { box->setEnabled(action->isEnabled()); });
    };

    auto* fontName = new CMFCToolBarFontComboBoxEx(this);
    // ShowFace also records the face as face_, so it stays shown across font list rebuilds.
    fontName->ShowFace(QStringLiteral("宋体"));
    connect(fontName, &CMFCToolBarFontComboBoxEx::commandSent, this, execute);
    FontNameBox = fontName;
    // The widget's action keeps the command id as data, so FindItem and ToolbarIds still see 32850
    // where the button was.
    ReplaceToolbarWidget(32850, fontName);

    auto* fontSize = new CMFCToolBarFontSizeComboBoxEx(this);
    for (const char* size : {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"})
        fontSize->addItem(QString::fromLatin1(size));
    // Index 0 is size 8.
    fontSize->setCurrentIndex(0);
    connect(fontSize, &CMFCToolBarFontSizeComboBoxEx::commandSent, this, execute);
    FontSizeBox = fontSize;
    ReplaceToolbarWidget(32851, fontSize);

    const auto colorButton = [this, execute](int32_t id, bool withNone) {
        auto* button = new CMFCColorMenuButtonEx(id, ButtonPicture(id), FramePalette(), this);
        button->setText(QStringLiteral("颜色"));
        button->setToolTip(CommandString(id).section(QLatin1Char('\n'), 1));
        // The back and fill colours offer an extra automatic entry with value −1.
        if (withNone) button->SetAutomatic(QStringLiteral("无"), -1);
        connect(button, &CMFCColorMenuButtonEx::commandSent, this, execute);
        ReplaceToolbarWidget(id, button);
        return button;
    };
    TextColorButton = colorButton(32856, false);
    BackColorButton = colorButton(32857, true);
    LineColorButton = colorButton(32867, false);
    FillColorButton = colorButton(32868, true);

    LineWidthBox = CMFCToolBarPenWidthComboBoxButton::CreateCombo(this);
    ReplaceToolbarWidget(32869, LineWidthBox);
    LineStyleBox = CMFCToolBarPenStyleComboBoxButton::CreateCombo(this);
    ReplaceToolbarWidget(32870, LineStyleBox);
    // id is copied into the lambda because the structured binding names an element of a temporary
    // list that is gone when the signal fires.
    for (const auto& [box, id] : {std::pair{LineWidthBox, 32869}, std::pair{LineStyleBox, 32870}})
        connect(box, &QComboBox::activated, this, [execute, id = id] { execute(id); });

    const std::pair<QWidget*, int32_t> boxes[] = {{FontNameBox, 32850},     {FontSizeBox, 32851},
                                                  {TextColorButton, 32856}, {BackColorButton, 32857},
                                                  {LineColorButton, 32867}, {FillColorButton, 32868},
                                                  {LineWidthBox, 32869},    {LineStyleBox, 32870}};
    // The boxes keep their current enabled state until their action next reports a change.
    for (const auto& [box, id] : boxes) follow(box, id);
    // Runs the size command once, after the size box shows its first entry and every box is wired.
    commands_.Execute(32851);
}

void CMainFrame::ReplaceObjectToolbarButtons()
{
    // replaced is the placeholder whose picture and icon the drop-down takes, id is the
    // drop-down's own command, and items fill its menu.
    const auto dropDown = [this](int32_t replaced, int32_t id, const char* text, std::initializer_list<int32_t> items) {
        PrepareAction(id);
        auto* menu = new QMenu(this);
        for (int32_t item : items) {
            PrepareAction(item);
            menu->addAction(commands_.Action(item));
        }
        QAction* action = commands_.Action(id);
        action->setText(QString::fromUtf8(text));
        action->setIcon(CommandIcon(replaced));
        auto* button = new CMFCToolBarMenuButtonEx(id, action->text(), ButtonPicture(replaced), menu, this);
        // Clicking triggers the command, which opens the menu through the document.
        button->setDefaultAction(action);
        button->setMenu(menu);
        QAction* old = FindItem(*ObjectToolbar(), replaced);
        // The button goes in before the placeholder, tagged with the drop-down id so
        // DropDownButton finds it; the placeholder is then removed.
        QAction* placed = ObjectToolbar()->insertWidget(old, button);
        placed->setData(id);
        ObjectToolbar()->removeAction(old);
    };
    dropDown(32835, kTableDropDown, "表格对象", {32916, 32917});
    dropDown(32836, kTextDropDown, "文本对象", {32914, 32915});
}

bool CMainFrame::ReplaceToolbarWidget(int32_t id, QWidget* widget)
{
    // User toolbars are searched after the built-in ones. Only the first toolbar holding the id
    // gets the widget.
    std::vector<QToolBar*> bars(toolbars_.begin(), toolbars_.end());
    bars.insert(bars.end(), userToolbars_.begin(), userToolbars_.end());
    for (QToolBar* toolbar : bars) {
        if (!toolbar) continue;
        QAction* old = FindItem(*toolbar, id);
        if (!old) continue;
        QAction* placed = toolbar->insertWidget(old, widget);
        placed->setData(id);
        placed->setToolTip(CommandString(id).section(QLatin1Char('\n'), 1));
        toolbar->removeAction(old);
        // A QWidgetAction owned by this toolbar was made by insertWidget and is deleted. Other
        // actions are only removed, since the command table keeps using them.
        if (auto* previous = qobject_cast<QWidgetAction*>(old)) {
            if (previous->parent() == toolbar) delete previous;
        }
        return true;
    }
    return false;
}

void CMainFrame::AddCustomizeButton(QToolBar& toolbar)
{
    auto* option = new QToolButton(&toolbar);
    option->setDefaultAction(commands_.Action(kCustomize));
    option->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The object name marks this action so ToolbarIds leaves it out of the id list.
    toolbar.addWidget(option)->setObjectName(QStringLiteral("customize"));
}

std::vector<int32_t> CMainFrame::ToolbarIds(const QToolBar& toolbar)
{
    std::vector<int32_t> ids;
    for (QAction* action : toolbar.actions()) {
        if (action->objectName() == QLatin1String("customize")) continue;
        // A separator becomes kToolbarSeparator, the same form MakeToolbar reads in a sequence.
        ids.push_back(action->isSeparator() ? kToolbarSeparator : action->data().toInt());
    }
    return ids;
}

std::vector<QToolBar*> CMainFrame::UserToolbars() const
{
    return userToolbars_;
}

QToolBar* CMainFrame::CreateUserToolbar(const QString& title)
{
    // Ids count up by position: the first user toolbar gets kFirstUserToolbar, the second one
    // more. Past kLastUserToolbar, null is returned and nothing is created.
    const int32_t id = kFirstUserToolbar + static_cast<int32_t>(userToolbars_.size());
    if (id > kLastUserToolbar) return nullptr;
    auto* toolbar = new QToolBar(title, this);
    toolbar->setObjectName(QString::number(id));
    AddCustomizeButton(*toolbar);
    // The main and font toolbars fill their row at common widths; the users' own start the next one.
    if (userToolbars_.empty()) addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, toolbar);
    userToolbars_.push_back(toolbar);
    return toolbar;
}

void CMainFrame::LoadUserImages()
{
    // Loads only once; an existing list is kept.
    if (!userImages_.isEmpty()) return;
    QFile file(DataRoot() + QStringLiteral("/UserImages.bmp"));
    // A missing or unreadable file, or one larger than kMaxUserImagesBytes, leaves the list empty,
    // so a later call tries again.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxUserImagesBytes) return;
    const QImage strip = QImage::fromData(file.readAll());
    if (strip.isNull()) return;
    // The strip is cut into kUserImageWidth-wide images of full height, and a narrower remainder
    // is dropped. If that width were 16, a 50-pixel strip would give 3 images.
    for (int x = 0; x + kUserImageWidth <= strip.width(); x += kUserImageWidth)
        userImages_.append(QPixmap::fromImage(strip.copy(x, 0, kUserImageWidth, strip.height())));
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    for (int32_t i = 0; i < kStatusPaneCount; ++i) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(QStringLiteral("pane%1").arg(i));
        statusPanes_[static_cast<size_t>(i)] = pane;
        // Pane 0 stretches over the spare width; the others sit at the right as permanent widgets.
        if (i == 0) bar->addWidget(pane, 1);
        else bar->addPermanentWidget(pane);
    }
    statusPanes_[3]->setFixedWidth(kPositionPaneWidth);
    // Lock-key indicators: there is no portable way to read the lock states, so they stay empty.
    for (const char* name : {"CAPS", "NUM", "SCRL"}) {
        auto* indicator = new QLabel(bar);
        indicator->setObjectName(QString::fromLatin1(name));
        bar->addPermanentWidget(indicator);
    }
}

QLabel* CMainFrame::StatusPane(int32_t index) const
{
    // Indices outside 0 to kStatusPaneCount−1 give null, which SetStatusText ignores.
    return index >= 0 && index < kStatusPaneCount ? statusPanes_[static_cast<size_t>(index)] : nullptr;
}

QDockWidget* CMainFrame::MakeDock(int32_t id, const QString& caption, const FramePanes::Factory& factory)
{
    // A missing factory, or one that returns null, leaves the pane out, with no dock and no docks_
    // entry.
    QWidget* pane = factory ? factory(this) : nullptr;
    if (!pane) return nullptr;
    // A pane that is a dock widget already is its own dock; any other widget is put into one.
    auto* dock = qobject_cast<QDockWidget*>(pane);
    if (!dock) {
        dock = new QDockWidget(this);
        dock->setWidget(pane);
    }
    dock->setWindowTitle(caption);
    dock->setObjectName(QStringLiteral("pane%1").arg(id));
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    // Label panes share icon 163 and image panes 165; every other pane gets 169.
    const int32_t icon = id == kUserLabelPane || id == kPresetLabelPane   ? 163
                         : id == kUserImagePane || id == kPresetImagePane ? 165
                                                                          : 169;
    const QImage picture = LoadBitmapResource(static_cast<uint32_t>(icon));
    if (!picture.isNull()) dock->setWindowIcon(QIcon(QPixmap::fromImage(picture)));
    // Both the dock and the factory's widget are recorded; for a pane that is its own dock they
    // are the same object.
    docks_.push_back({id, dock, pane});
    return dock;
}

bool CMainFrame::CreatePanes()
{
    MakeDock(kUserImagePane, QStringLiteral("我的图标"), panes_.userImages);
    const bool presetImages = MakeDock(kPresetImagePane, QStringLiteral("预置图标"), panes_.presetImages);
    MakeDock(kUserLabelPane, QStringLiteral("我的标签"), panes_.userLabels);
    MakeDock(kPresetLabelPane, QStringLiteral("预置标签"), panes_.presetLabels);
    const bool dataSource = MakeDock(kDataSourcePane, QStringLiteral("数据件"), panes_.dataSource);
    const bool properties = MakeDock(kPropertiesPane, QStringLiteral("属性"), panes_.properties);
    // Only the preset image, data source and properties panes are required; the others may be
    // missing.
    if (presetImages && dataSource && properties) return true;
    UserFeedback::Current().message(QStringLiteral("未能创建停靠窗口\n"), this);
    return false;
}

void CMainFrame::DockPanes()
{
    QDockWidget* userLabels = Dock(kUserLabelPane);
    QDockWidget* presetLabels = Dock(kPresetLabelPane);
    QDockWidget* userImages = Dock(kUserImagePane);
    QDockWidget* presetImages = Dock(kPresetImagePane);
    // With these three present, the user label dock sits above the user image dock. Preset labels
    // tab with user labels and preset images with user images, and the user label and preset image
    // tabs are brought to the front.
    if (userLabels && presetLabels && userImages) {
        addDockWidget(Qt::LeftDockWidgetArea, userLabels);
        splitDockWidget(userLabels, userImages, Qt::Vertical);
        tabifyDockWidget(userLabels, presetLabels);
        tabifyDockWidget(userImages, presetImages);
        userLabels->raise();
        presetImages->raise();
    } else {
        for (QDockWidget* dock : {userImages, presetImages, userLabels, presetLabels})
            if (dock) addDockWidget(Qt::LeftDockWidgetArea, dock);
    }
    addDockWidget(Qt::RightDockWidgetArea, Dock(kDataSourcePane));
    splitDockWidget(Dock(kDataSourcePane), Dock(kPropertiesPane), Qt::Vertical);
    QList<QDockWidget*> sides;
    for (const PaneDock& entry : docks_) sides.append(entry.dock);
    // Every dock is asked for 200 pixels of width.
    resizeDocks(sides, QList<int>(sides.size(), 200), Qt::Horizontal);
}

QDockWidget* CMainFrame::Dock(int32_t paneId) const
{
    for (const PaneDock& entry : docks_)
        if (entry.id == paneId) return entry.dock;
    return nullptr;
}

QWidget* CMainFrame::Pane(int32_t paneId) const
{
    for (const PaneDock& entry : docks_)
        if (entry.id == paneId) return entry.pane;
    return nullptr;
}

// A pane that is not a DocumentHost gives null, and the forwarding methods below then do nothing.
DocumentHost* CMainFrame::PaneHost(int32_t paneId) const
{
    return dynamic_cast<DocumentHost*>(Pane(paneId));
}

void CMainFrame::SetUpTabContextMenu()
{
    tabMenu_ = new QMenu(this);
    tabMenu_->setObjectName(QStringLiteral("501"));
    for (int32_t id : {kSave, kSaveAs, kClose}) {
        PrepareAction(id);
        tabMenu_->addAction(commands_.Action(id));
    }
    tabMenu_->addSeparator();
    for (int32_t id : {kCloseAll, kCloseOthers, kCloseLeft, kCloseRight}) tabMenu_->addAction(commands_.Action(id));
    connect(tabMenu_, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    auto* tabs = mdiArea_->findChild<QTabBar*>();
    // The tab bar is a child inside the MDI area. Without it the menu is built but never opened.
    if (!tabs) return;
    tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabs, &QTabBar::customContextMenuRequested, this, [this, tabs](const QPoint& point) {
        const int index = tabs->tabAt(point);
        // Right-clicking a tab makes it current first, so the menu's commands reach that tab's
        // document through ActiveDocument.
        if (index >= 0) tabs->setCurrentIndex(index);
        tabMenu_->popup(tabs->mapToGlobal(point));
    });
}

void CMainFrame::RegisterFrameCommands()
{
    const auto handle = [this](int32_t id, CommandTable::Handler handler) { commands_.SetHandler(id, std::move(handler)); };
    handle(kOpen, [this] { OnOpen(); });
    handle(kExit, [this] { close(); });
    handle(kAbout, [this] {
        if (app_) app_->OnAppAbout();
    });
    handle(kSetup, [this] { dialogs_->RunSetup(this); });
    handle(kDataSources, [this] { dialogs_->RunDataSources(this); });
    handle(kDataSets, [this] { dialogs_->RunDataSets(this); });
    handle(kAddins, [this] { dialogs_->RunAddinManager(this); });
    handle(kPrintLog, [this] { ShowPrintLog(); });
    handle(kHelp, [this] { OnHelp(); });
    handle(kVideoCourse, [this] { OnVideoCourse(); });
    handle(kCustomize, [this] { OnCustomize(); });
    handle(kWindowList, [this] { OnWindowList(); });
    handle(kCloseAll, [this] { CloseAllDocuments(); });
    handle(kCloseOthers, [this] { CloseOtherDocuments(); });
    handle(kCloseLeft, [this] { CloseDocumentsLeftOfActive(); });
    handle(kCloseRight, [this] { CloseDocumentsRightOfActive(); });
    // The kStatusBar update rule then sets the check mark to match.
    handle(kStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
    handle(kNextPane, [this] { FocusNextPane(1); });
    handle(kPreviousPane, [this] { FocusNextPane(-1); });
    handle(kRefreshLibrary, [this] { RefreshUserLabels(); });
    handle(kSave, [this] {
        if (CQDKProDoc* doc = ActiveDocument()) doc->SaveLabel();
    });
    handle(kClose, [this] {
        if (CQDKProDoc* doc = ActiveDocument()) CloseDocument(doc);
    });

    // Close others, left and right need an active document and at least two visible ones. Close
    // left also needs the active one not to be first in OpenDocuments order, and close right not
    // last. With A, B, C and A active, close left is disabled and close right enabled.
    const auto tabRule = [this](int32_t id) {
        commands_.SetUpdateRule(id, [this, id](QAction& action) {
            const std::vector<CQDKProDoc*> docs = OpenDocuments();
            CQDKProDoc* active = ActiveDocument();
            const bool usable = docs.size() >= 2 && active;
            bool enabled = usable;
            if (usable && id == kCloseLeft) enabled = docs.front() != active;
            if (usable && id == kCloseRight) enabled = docs.back() != active;
            action.setEnabled(enabled);
        });
    };
    for (int32_t id : {kCloseOthers, kCloseLeft, kCloseRight}) tabRule(id);
    commands_.SetUpdateRule(kStatusBar, [this](QAction& action) { action.setChecked(statusBar()->isVisible()); });

    // The group makes the look actions exclusive, and each update rule checks only the action
    // whose id equals lookId_.
    auto* looks = new QActionGroup(this);
    for (int32_t id : ApplicationLookIds()) {
        QAction* action = commands_.Action(id);
        action->setCheckable(true);
        looks->addAction(action);
        handle(id, [this, id] { OnApplicationLook(id); });
        commands_.SetUpdateRule(id, [this, id](QAction& a) { a.setChecked(id == lookId_); });
    }

    // The document's commands (these replace the print road's handlers above), and quick entry,
    // which the active view answers with its window.
    RegisterDocumentCommands(commands_);
    // The active document's view gets the command only when it is a CQDKClientView; otherwise
    // nothing happens.
    for (int32_t id : {CQDKClientView::kQuickEntry, CQDKClientView::kQuickEntryToolbar}) {
        handle(id, [this, id] {
            const OpenDocument* open = Find(ActiveDocument());
            if (auto* view = open ? dynamic_cast<CQDKClientView*>(open->view.data()) : nullptr) view->OnCommand(id);
        });
    }
}

QToolButton* CMainFrame::DropDownButton(int32_t command) const
{
    QToolBar* toolbar = ObjectToolbar();
    if (!toolbar) return nullptr;
    for (QAction* action : toolbar->actions())
        if (action->data().toInt() == command) return qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
    return nullptr;
}

void CMainFrame::UpdateCommandUI()
{
    commands_.UpdateAll();
    UpdateTabTitles();
    UpdateCaption();
}

void CMainFrame::OnApplicationLook(int32_t id)
{
    // The wait cursor covers applying and storing the look; UpdateCommandUI then moves the group's
    // check to the new id.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lookId_ = id;
    ApplyApplicationLook(id);
    update();
    WriteApplicationLook(id);
    QApplication::restoreOverrideCursor();
    UpdateCommandUI();
}

void CMainFrame::OnOpen()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("QDK文件(*.vrl)"));
    if (!path.isEmpty()) OpenDocumentFile(path);
}

void CMainFrame::OnHelp()
{
    // The help file is looked for beside the executable first, then under DataRoot; the first
    // existing file is opened.
    for (const QString& folder : {QCoreApplication::applicationDirPath(), DataRoot()}) {
        const QString path = folder + QLatin1Char('/') + kHelpFile;
        if (!IsReadableFile(path)) continue;
        dialogs_->OpenUrl(QUrl::fromLocalFile(path));
        return;
    }
    UserFeedback::Current().message(QStringLiteral("帮助文档丢失！"), this);
}

void CMainFrame::OnVideoCourse()
{
    dialogs_->OpenUrl(QUrl(kVideoCourseUrl));
}

void CMainFrame::OnCustomize()
{
    CustomizeToolbarsDlg dialog(*this);
    dialog.exec();
}

void CMainFrame::OnWindowList()
{
    WindowListDlg dialog(*this);
    dialog.exec();
}

void CMainFrame::FocusNextPane(int step)
{
    std::vector<QDockWidget*> shown;
    for (const PaneDock& entry : docks_)
        if (entry.dock->isVisible()) shown.push_back(entry.dock);
    if (shown.empty()) return;
    const int count = static_cast<int>(shown.size());
    int current = -1;
    for (int i = 0; i < count; ++i)
        if (shown[static_cast<size_t>(i)]->isAncestorOf(QApplication::focusWidget())) current = i;
    // With no pane focused, step 1 starts at the first dock and step −1 at the last; otherwise it
    // moves one on, wrapping. With 3 shown docks, focus in the last and step 1, (2+1+3)%3 = 0.
    const int next = ((current < 0 ? (step > 0 ? -1 : 0) : current) + step + count) % count;
    QDockWidget* dock = shown[static_cast<size_t>(next)];
    dock->raise();
    if (dock->widget()) dock->widget()->setFocus();
}

// Documents.

std::unique_ptr<CQDKProDoc> CMainFrame::MakeDocument(DocumentLink& link)
{
    DocumentServices services;
    services.prompts = services_.prompts;
    services.host = &link;
    services.printWindows = services_.printWindows;
    services.makeCanvas = services_.makeCanvas;
    services.cloud = CloudSide();
    auto doc = std::make_unique<CQDKProDoc>(std::move(services));
    // Setting link.doc here lets the link answer for its document before AddDocument runs.
    link.doc = doc.get();
    return doc;
}

CQDKProDoc* CMainFrame::NewDocument()
{
    auto link = std::make_unique<DocumentLink>(*this);
    auto doc = MakeDocument(*link);
    // If it fails, nothing is left behind: doc and link are freed when their unique_ptrs leave
    // scope.
    if (!doc->OnNewDocument()) return nullptr;
    return AddDocument(std::move(doc), std::move(link));
}

CQDKProDoc* CMainFrame::OpenDocumentFile(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // An already open file is activated, not opened twice. Paths are compared in absolute form,
    // using the document's own path or, while it has none, the path it came from; hidden windows
    // are passed over.
    for (const auto& open : documents_) {
        if (!open->link->child || open->link->child->isHidden()) continue;
        const QString current = open->doc->PathText().isEmpty() ? open->openedFrom : open->doc->PathText();
        if (QFileInfo(current).absoluteFilePath() != absolute) continue;
        ActivateDocument(open->doc.get());
        return open->doc.get();
    }
    auto link = std::make_unique<DocumentLink>(*this);
    auto doc = MakeDocument(*link);
    if (!doc->OnOpenDocument(absolute)) return nullptr;
    CQDKProDoc* opened = AddDocument(std::move(doc), std::move(link));
    // AddDocument appended the entry, so back() is this document's.
    documents_.back()->openedFrom = absolute;
    std::fprintf(stderr, "QDKPro: opened %s\n", absolute.toUtf8().constData());
    return opened;
}

CQDKProDoc* CMainFrame::AddDocument(std::unique_ptr<CQDKProDoc> doc, std::unique_ptr<DocumentLink> link)
{
    auto* view = new CQDKProView(doc.get());
    // The view's commands go through the frame's command table, sharing handlers and update rules
    // with the menus and toolbars.
    view->commandHandler = [this](int32_t id) { commands_.Execute(id); };
    auto* child = new CChildFrame(view);
    // An accepted close then destroys the window, firing the destroyed signal connected below.
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setWindowTitle(MarkedTitle(doc->Title(), doc.get()));
    link->child = child;
    auto open = std::make_unique<OpenDocument>();
    open->frame = child;
    open->view = view;
    open->doc = std::move(doc);
    open->link = std::move(link);
    CQDKProDoc* added = open->doc.get();
    // The entry is stored before the window is shown and activated, so ActiveDocument can find it
    // during those steps.
    documents_.push_back(std::move(open));
    connect(child, &QObject::destroyed, this, [this, child] { ForgetDocument(child); });
    mdiArea_->addSubWindow(child);
    child->showMaximized();
    view->OnInitialUpdate();
    mdiArea_->setActiveSubWindow(child);
    // Called directly as well, so the caption and the document's notifications are brought up to
    // date right after adding.
    OnActiveTabChanged(child);
    return added;
}

void CMainFrame::ForgetDocument(CChildFrame* frame)
{
    // Entries are matched by the raw frame pointer, which still works as a key after the link's
    // QPointer has gone null.
    for (auto it = documents_.begin(); it != documents_.end(); ++it) {
        if ((*it)->frame != frame) continue;
        // The window tells of its end before it deletes its children: the view goes first.
        delete (*it)->view.data();
        // Erasing the entry frees its link and document.
        documents_.erase(it);
        break;
    }
    UpdateCaption();
    UpdateCommandUI();
}

CMainFrame::OpenDocument* CMainFrame::Find(const CQDKProDoc* doc) const
{
    for (const auto& open : documents_)
        if (open->doc.get() == doc) return open.get();
    return nullptr;
}

std::vector<CQDKProDoc*> CMainFrame::OpenDocuments() const
{
    std::vector<CQDKProDoc*> docs;
    for (const auto& open : documents_)
        if (open->link->child && !open->link->child->isHidden()) docs.push_back(open->doc.get());
    return docs;
}

std::vector<LibraryDocument*> CMainFrame::Documents() const
{
    std::vector<LibraryDocument*> docs;
    for (const auto& open : documents_)
        if (open->link->child && !open->link->child->isHidden()) docs.push_back(open->link.get());
    return docs;
}

CQDKProDoc* CMainFrame::ActiveDocument() const
{
    QMdiSubWindow* current = mdiArea_ ? mdiArea_->currentSubWindow() : nullptr;
    // A hidden current window means there is no active document.
    if (!current || current->isHidden()) return nullptr;
    for (const auto& open : documents_)
        if (open->frame == current) return open->doc.get();
    return nullptr;
}

CChildFrame* CMainFrame::ChildFrameOf(const CQDKProDoc* doc) const
{
    OpenDocument* open = Find(doc);
    // Frame() casts the link's child, so a window that is gone or not a CChildFrame gives null.
    return open ? open->link->Frame() : nullptr;
}

void CMainFrame::ActivateDocument(CQDKProDoc* doc)
{
    // A document without a window is ignored.
    if (CChildFrame* child = ChildFrameOf(doc)) mdiArea_->setActiveSubWindow(child);
}

bool CMainFrame::CloseDocument(CQDKProDoc* doc)
{
    CChildFrame* child = ChildFrameOf(doc);
    // A document without a window counts as closed.
    if (!child) return true;
    // close() returns false when the window refuses its close event; the document then stays open.
    const bool closed = child->close();
    if (closed) UpdateCommandUI();
    return closed;
}

void CMainFrame::CloseListed(const std::vector<CQDKProDoc*>& docs)
{
    // Results are ignored; callers check OpenDocuments afterwards, as closeEvent does.
    for (CQDKProDoc* doc : docs) CloseDocument(doc);
}

void CMainFrame::CloseAllDocuments()
{
    CloseListed(OpenDocuments());
}

void CMainFrame::CloseOtherDocuments()
{
    std::vector<CQDKProDoc*> docs = OpenDocuments();
    CQDKProDoc* active = ActiveDocument();
    if (docs.size() < 2 || !active) return;
    std::erase(docs, active);
    // Each of the others is asked to close; a refused close leaves that one open.
    CloseListed(docs);
}

void CMainFrame::CloseDocumentsLeftOfActive()
{
    std::vector<CQDKProDoc*> docs = OpenDocuments();
    CQDKProDoc* active = ActiveDocument();
    if (docs.size() < 2 || !active) return;
    // Keeps only the documents before the active one: with A, B, C and B active, only A is closed.
    docs.erase(std::find(docs.begin(), docs.end(), active), docs.end());
    CloseListed(docs);
}

void CMainFrame::CloseDocumentsRightOfActive()
{
    std::vector<CQDKProDoc*> docs = OpenDocuments();
    CQDKProDoc* active = ActiveDocument();
    if (docs.size() < 2 || !active) return;
    // Keeps only those after the active one: with A, B, C and B active, only C is closed.
    docs.erase(docs.begin(), std::find(docs.begin(), docs.end(), active) + 1);
    CloseListed(docs);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    CloseAllDocuments();
    // A document whose close was refused keeps the main window open.
    if (!OpenDocuments().empty()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CMainFrame::OnActiveTabChanged(QMdiSubWindow*)
{
    UpdateCaption();
    if (CQDKProDoc* doc = ActiveDocument()) {
        // The newly active document gets both notifications, with null and zero arguments, on
        // every tab change.
        doc->OnDataSourceChanged(nullptr);
        doc->OnSelectItemsChanged(nullptr, 0);
    }
    UpdateCommandUI();
}

void CMainFrame::UpdateCaption()
{
    CQDKProDoc* doc = ActiveDocument();
    // For a modified document titled "Label1", the caption is "Label1* - " plus the application
    // title. With no active document or an empty title, the application title stands alone.
    setWindowTitle(doc && !doc->Title().isEmpty() ? MarkedTitle(doc->Title(), doc) + QStringLiteral(" - ") + kAppTitle
                                                  : kAppTitle);
}

void CMainFrame::UpdateTabTitles()
{
    for (const auto& open : documents_)
        if (open->link->child) open->link->child->setWindowTitle(MarkedTitle(open->doc->Title(), open->doc.get()));
}

// DocumentHost.

void CMainFrame::SetStatusText(int32_t pane, const QString& text)
{
    QLabel* label = StatusPane(pane);
    if (!label) return;
    label->setText(text);
    // repaint() draws at once rather than waiting for the event loop, so text set during long work
    // is shown.
    label->repaint();
}

void CMainFrame::SetLineColor(int32_t color)
{
    if (LineColorButton) LineColorButton->SetColor(color);
}

void CMainFrame::SetFillColor(int32_t color)
{
    if (FillColorButton) FillColorButton->SetColor(color);
}

void CMainFrame::SetTextColor(int32_t color)
{
    if (TextColorButton) TextColorButton->SetColor(color);
}

void CMainFrame::SetTextBackColor(int32_t color)
{
    if (BackColorButton) BackColorButton->SetColor(color);
}

void CMainFrame::SelectFontFace(const QString& face)
{
    // The toolbar's own box gets the face through ShowFace, so it also survives font list
    // rebuilds; any other combo box just gets the text.
    if (auto* box = qobject_cast<CMFCToolBarFontComboBoxEx*>(FontNameBox)) {
        box->ShowFace(face);
    } else if (FontNameBox) {
        FontNameBox->setEditText(face);
    }
}

void CMainFrame::ShowFontSize(const QString& size)
{
    if (FontSizeBox) FontSizeBox->setEditText(size);
}

void CMainFrame::RefreshUserLabels()
{
    // The user label pane is refreshed only when it exists and is a DocumentHost.
    if (DocumentHost* pane = PaneHost(kUserLabelPane)) pane->RefreshUserLabels();
}

void CMainFrame::ShowPaperProperties(const ElementMap& elements, const DPaper& paper)
{
    if (DocumentHost* pane = PaneHost(kPropertiesPane)) pane->ShowPaperProperties(elements, paper);
}

void CMainFrame::ShowElementProperties(const ElementMap& elements, DElement& element)
{
    if (DocumentHost* pane = PaneHost(kPropertiesPane)) pane->ShowElementProperties(elements, element);
}

void CMainFrame::ShowFields(const QString& dataSet, const FieldMapping& mapping, const FieldTypeMap& types)
{
    if (DocumentHost* pane = PaneHost(kDataSourcePane)) pane->ShowFields(dataSet, mapping, types);
}

}  // namespace morvak
