#pragma once
// The designer's one top-level window: the menu bar, four toolbars, the status bar, six docking
// panes and the label documents as tabs of an MDI area. It handles the commands that belong to no
// document (settings, data sources and sets, print log, help, add-ins, looks, windows and tabs)
// and is the DocumentHost of every document it opens.
//
// Seams for the other parts of the program:
// - Commands(): the one id → QAction table of menus and toolbars; handlers and update rules are
//   registered there by id.
// - the eight toolbar boxes (FontNameBox … LineStyleBox) are plain widgets behind base-class
//   pointers; ReplaceToolbarWidget swaps one for another widget of the same command.
// - FramePanes (the six panes) and FrameDialogs (the dialogs of the frame's commands).
//
// Create() builds everything; on a failure it shows the message named and returns false. The
// window layout is built anew by every Create and never restored from stored state. Main thread
// only.

#include <QComboBox>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "app/frame/FrameDialogs.h"
#include "app/frame/FramePanes.h"
#include "app/shell/CommandTable.h"
#include "app/shell/DocumentHost.h"
#include "ui/OpenLabelDocuments.h"

class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QToolButton;
class QTimer;

namespace morvak {

namespace cloud {
class CloudFrame;
}
class CChildFrame;
class CTIFBitmap;
class CQDKProApp;
class CQDKProDoc;
class ColorButton;
class DocumentPrompts;
class PrintWindows;
class UIBaseCanvas;
class UIBaseManager;

// What the frame gives its documents and where its own commands go. Empty members get the
// program's own: WidgetDocumentPrompts, WidgetPrintWindows, the designer canvas, the real dialogs.
struct FrameServices {
    DocumentPrompts* prompts = nullptr;
    PrintWindows* printWindows = nullptr;
    std::function<std::unique_ptr<UIBaseCanvas>(UIBaseManager*)> makeCanvas;
    FrameDialogs* dialogs = nullptr;
};

class CMainFrame : public QMainWindow, public DocumentHost, public OpenLabelDocuments {
    Q_OBJECT
public:
    // Commands of the frame.
    enum : int32_t {
        kNewLabel = 32799,
        kOpen = 57601,
        kSave = 57603,
        kSaveLabel = 32800,
        kSaveAs = 32935,
        kPrint = 32802,
        kPrintSample = 32803,
        kClose = 57602,
        kExit = 57665,
        kAbout = 57664,
        kSetup = 32813,
        kDataSources = 32930,
        kDataSets = 32931,
        kPrintLog = 32929,
        kHelp = 32942,
        kVideoCourse = 32941,
        kAddins = 32944,
        kCloudLabels = 32959,
        kCustomize = 129,
        kWindowList = 132,
        kCloseAll = 32910,
        kCloseOthers = 32911,
        kCloseLeft = 32912,
        kCloseRight = 32913,
        kStatusBar = 59393,
        kToolbarList = 59392,
        kNextPane = 57680,
        kPreviousPane = 57681,
        kRefreshLibrary = 32906,
        kTableDropDown = 32842,
        kTextDropDown = 32837,
    };
    // Dock ids of the panes.
    enum : int32_t {
        kUserLabelPane = 133,
        kPresetLabelPane = 134,
        kUserImagePane = 135,
        kPresetImagePane = 136,
        kPropertiesPane = 151,
        kDataSourcePane = 152,
    };
    static constexpr int32_t kStatusPaneCount = 4;
    static constexpr int32_t kPositionPaneWidth = 200;
    static constexpr int32_t kFirstUserToolbar = 59432;
    static constexpr int32_t kLastUserToolbar = 59451;

    // Reads the application look from the workspace settings. The panes and services are used by
    // Create.
    CMainFrame(CQDKProApp* app, FramePanes panes, FrameServices services, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds menus, toolbars, status bar and panes and applies the look; false (after the
    // failure's message) when a part could not be made.
    bool Create();

    virtual void ShowPrintLog() = 0;

    CommandTable& Commands() { return commands_; }
    // Runs the update rules of every command and marks the modified labels' tabs and the caption
    // with "*" (the frame does both when idle).
    void UpdateCommandUI();

    // DocumentHost.
    void SetStatusText(int32_t pane, const QString& text) override;
    void SetLineColor(int32_t color) override;
    void SetFillColor(int32_t color) override;
    void SetTextColor(int32_t color) override;
    void SetTextBackColor(int32_t color) override;
    void SelectFontFace(const QString& face) override;
    void ShowFontSize(const QString& size) override;
    void RefreshUserLabels() override;
    void ShowPaperProperties(const ElementMap& elements, const DPaper& paper) override;
    void ShowElementProperties(const ElementMap& elements, DElement& element) override;
    void ShowFields(const QString& dataSet, const FieldMapping& mapping, const FieldTypeMap& types) override;

    // OpenLabelDocuments: the open documents for the label library.
    std::vector<LibraryDocument*> Documents() const override;

    // Documents.

    // A new label through the paper wizard, in a new tab; null when the wizard is cancelled.
    CQDKProDoc* NewDocument();
    // The label at path in a tab: the tab of a document already open on it is activated, else
    // the file is read into a new document. Null when it cannot be read.
    CQDKProDoc* OpenDocumentFile(const QString& path);
    // Open documents in the order they were opened.
    std::vector<CQDKProDoc*> OpenDocuments() const;
    CQDKProDoc* ActiveDocument() const;
    CChildFrame* ChildFrameOf(const CQDKProDoc* doc) const;
    void ActivateDocument(CQDKProDoc* doc);
    // Closes the document through its close operation (the save prompt); false when it stays open.
    bool CloseDocument(CQDKProDoc* doc);
    // Tab commands: each lists the documents first, then closes them one by one.
    void CloseAllDocuments();
    void CloseOtherDocuments();
    void CloseDocumentsLeftOfActive();
    void CloseDocumentsRightOfActive();

    // Looks.
    int32_t ApplicationLookId() const { return lookId_; }
    // Applies the look and stores it.
    void OnApplicationLook(int32_t id);

    // Help file beside the executable, then in the data root; a message when there is none.
    void OnHelp();
    void OnVideoCourse();

    // The parts, for the panes, the document commands and tests.
    QMdiArea* MdiArea() const { return mdiArea_; }
    QToolBar* MainToolbar() const { return toolbars_[0]; }
    QToolBar* FontToolbar() const { return toolbars_[1]; }
    QToolBar* ObjectToolbar() const { return toolbars_[2]; }
    QToolBar* AlignToolbar() const { return toolbars_[3]; }
    std::vector<QToolBar*> UserToolbars() const;
    QLabel* StatusPane(int32_t index) const;
    // The dock of a pane id; null when that pane is absent.
    QDockWidget* Dock(int32_t paneId) const;
    // The pane widget the pane's factory made (the dock itself, or the widget inside it); null
    // when absent.
    QWidget* Pane(int32_t paneId) const;
    QMenu* TabContextMenu() const { return tabMenu_; }
    // The command id each item of a toolbar stands for, separators as 0.
    static std::vector<int32_t> ToolbarIds(const QToolBar& toolbar);

    // The pictures of user toolbar buttons: UserImages.bmp of the data root (at most 819200
    // bytes) cut into 16-pixel-wide cells; none when the file is missing, too large or unreadable.
    const QList<QPixmap>& UserImages() const { return userImages_; }
    static constexpr qint64 kMaxUserImagesBytes = 819200;
    static constexpr int kUserImageWidth = 16;

    // Makes a user toolbar with the next free id (59432 to 59451); null when all are used.
    QToolBar* CreateUserToolbar(const QString& title);
    // Puts widget in place of the toolbar item of that command (the item's command id stays);
    // false when no toolbar holds the command.
    bool ReplaceToolbarWidget(int32_t id, QWidget* widget);

    // The eight toolbar boxes; null before Create.
    QComboBox* FontNameBox = nullptr;
    QComboBox* FontSizeBox = nullptr;
    ColorButton* TextColorButton = nullptr;
    ColorButton* BackColorButton = nullptr;
    ColorButton* LineColorButton = nullptr;
    ColorButton* FillColorButton = nullptr;
    QComboBox* LineWidthBox = nullptr;
    QComboBox* LineStyleBox = nullptr;

protected:
    CQDKProApp* App() const { return app_; }
    // The cloud store's side of the frame, handed to the documents; none in the base.
    virtual cloud::CloudFrame* CloudSide() { return nullptr; }
    FrameDialogs& Dialogs() { return *dialogs_; }
    void closeEvent(QCloseEvent* event) override;

private:
    struct OpenDocument;
    class DocumentLink;

    bool CreateMenuBar();
    bool CreateToolbars();
    QToolBar* MakeToolbar(const QString& objectName, const QString& title, std::span<const int32_t> ids);
    // The "自定义..." entry at the end of a toolbar.
    void AddCustomizeButton(QToolBar& toolbar);
    void ReplaceFontToolbarButtons();
    void ReplaceObjectToolbarButtons();
    // A picture for a colour or drop-down button, kept by the frame; null when missing.
    CTIFBitmap* ButtonPicture(int32_t id);
    void CreateStatusBar();
    bool CreatePanes();
    QDockWidget* MakeDock(int32_t id, const QString& caption, const FramePanes::Factory& factory);
    void DockPanes();
    void RegisterFrameCommands();
    // The label document's commands go to the active document, their rules read it.
    QToolButton* DropDownButton(int32_t command) const;
    void SetUpTabContextMenu();
    void PrepareAction(int32_t id, const QString& menuText = QString());
    void LoadUserImages();
    void OnOpen();
    void OnCustomize();
    void OnWindowList();
    void FocusNextPane(int step);
    void OnActiveTabChanged(QMdiSubWindow* window);
    void UpdateCaption();
    // Each document's tab: its title, with "*" while it is modified.
    void UpdateTabTitles();
    CQDKProDoc* AddDocument(std::unique_ptr<CQDKProDoc> doc, std::unique_ptr<DocumentLink> link);
    std::unique_ptr<CQDKProDoc> MakeDocument(DocumentLink& link);
    void ForgetDocument(CChildFrame* frame);
    OpenDocument* Find(const CQDKProDoc* doc) const;
    // The pane as DocumentHost, when it is one.
    DocumentHost* PaneHost(int32_t paneId) const;
    void CloseListed(const std::vector<CQDKProDoc*>& docs);

    CQDKProApp* app_;
    FramePanes panes_;
    FrameServices services_;
    std::unique_ptr<DocumentPrompts> ownPrompts_;
    std::unique_ptr<PrintWindows> ownPrintWindows_;
    std::unique_ptr<FrameDialogs> ownDialogs_;
    FrameDialogs* dialogs_ = nullptr;
    CommandTable commands_;
    int32_t lookId_;
    QMdiArea* mdiArea_ = nullptr;
    std::array<QToolBar*, 4> toolbars_{};
    std::vector<QToolBar*> userToolbars_;
    QList<QPixmap> userImages_;
    std::array<QLabel*, kStatusPaneCount> statusPanes_{};
    struct PaneDock {
        int32_t id;
        QDockWidget* dock;
        QWidget* pane;  // the dock itself when the pane is a dock widget
    };
    std::vector<PaneDock> docks_;
    QMenu* tabMenu_ = nullptr;
    QTimer* idleTimer_ = nullptr;
    std::vector<std::unique_ptr<OpenDocument>> documents_;
    std::vector<std::unique_ptr<CTIFBitmap>> buttonPictures_;  // of the colour and drop-down buttons
};

}  // namespace morvak
