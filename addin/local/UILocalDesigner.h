#pragma once
// The add-in's own label designer inside a host dialog: one control tree with a command strip at
// the top, a status bar at the bottom, the label library and icons on the left, the arrangement
// buttons, properties and data items on the right, and the design surface in the middle. The
// controls report to the designer through the listener interfaces below; the designer tells its
// senders apart by their id (command ids of buttons, item ids of lists, grids and trees).
//
// Right after CreateLocalUI no label is open: the surface exists but is hidden, and only the new,
// open, settings and about buttons react.
//
// Every message box, dialog and pop-up menu goes through the prompts (the real ones unless a test
// hands in its own); the label-file commands are LabelFiles()'s.
//
//   auto* designer = new UILocalDesigner(id);
//   if (designer->CreateLocalUI(dialog)) designer->root->SetEnabled(true);

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "addin/controls/AddinListeners.h"
#include "addin/local/UILocalExample.h"
#include "model/file/RecordTypes.h"
#include "ui/SelectionStats.h"
#include "ui/SymbolFonts.h"
#include "ui/UIListeners.h"

namespace morvak {

class DataSourceAdapter;
class FontAdapter;
class ImageAdapter;
class ListAdapter;
class LocalDesignerPrompts;
class LocalLabelFiles;
struct LocalMenu;
class PathAdapter;
class PropAdapter;
class UICanvas;
class UICheckBox;
class UIComboBox;
class UIGrid;
class UIImageButton;
class UIList;
class UIRadioGroup;
class UISplitH;
class UIStatusLabel;
class UITree;

class UILocalDesigner : public UILocalExample,
                        public OnCheckIndexChangedListener,
                        public OnCheckChangedListener,
                        public OnSelectItemsChangedListener,
                        public OnClickListener,
                        public OnMouseDownListener,
                        public OnMouseMoveListener,
                        public OnMouseDragListener,
                        public OnItemDragListener,
                        public OnItemClickListener,
                        public OnItemDbClickListener,
                        public OnDbClickListener,
                        public OnStatusChangedListener,
                        public OnPropetiesChangedListener,
                        public OnDataSourceChangedListener,
                        public OnFormatPainterListener {
public:
    // Command ids of the toolbar (103 is not used).
    enum ToolbarCommand : int32_t {
        kNewCommand = 100,
        kOpenCommand = 101,
        kSaveCommand = 102,
        kPrintCommand = 104,
        kPreviewCommand = 105,
        kCloseCommand = 106,
        kRulerCommand = 107,
        kUndoCommand = 108,
        kRedoCommand = 109,
        kZoomInCommand = 110,
        kZoomOutCommand = 111,
        kActualSizeCommand = 112,
        kFormatBrushCommand = 113,
        kSetupCommand = 114,
        kAboutCommand = 115,
    };
    // Command ids of the library, icon and data-item strips.
    enum LibraryCommand : int32_t {
        kModifyLabelCommand = 201,
        kCopyLabelCommand = 202,
        kDeleteLabelCommand = 203,
        kSearchCommand = 204,
        kCloseSearchCommand = 205,
        kRefreshListCommand = 206,
        kNewCategoryCommand = 209,
        kUploadIconsCommand = 210,
        kDeleteIconCommand = 211,
        kSampleRecordCommand = 220,
    };
    // Command ids of the arrangement buttons; the six alignment buttons are 0 (top) to 5 (right).
    enum ArrangeCommand : int32_t {
        kAlignTopCommand = 0,
        kAlignRightCommand = 5,
        kCentreHorizontallyCommand = 300,
        kCentreVerticallyCommand = 301,
        kSameWidthCommand = 320,
        kSameHeightCommand = 321,
        kSpaceHorizontallyCommand = 322,
        kSpaceVerticallyCommand = 323,
        kRotateLeft1Command = 340,
        kRotateLeft90Command = 341,
        kRotateRight1Command = 342,
        kRotateRight90Command = 343,
    };
    // Item ids of the lists, grids, trees and boxes.
    enum ItemId : int32_t {
        kIconGridId = 600,
        kSymbolGridId = 601,
        kDataListId = 602,
        kUserTreeId = 603,
        kPresetTreeId = 604,
        kTextToolId = 605,
        kFontComboId = 606,
        kFontListId = 607,
        kSearchListId = 608,
    };
    // Pop-up menus and their items.
    enum MenuCommand : int32_t {
        kTextKindMenu = 15204,
        kSingleLineTextCommand = 20002,
        kMultiLineTextCommand = 20003,
        kEditMenu = 20004,
        kCutCommand = 20005,
        kCopyCommand = 20006,
        kPasteCommand = 20007,
        kDeleteCommand = 20008,
        kSendToBackCommand = 20009,
        kBringToFrontCommand = 20010,
        kEditPropertiesCommand = 20011,
        kTreeMenu = 20012,
        kRefreshTreeCommand = 20013,
        kCategoryManagerCommand = 20014,
    };
    // Tool palette: the element type each button draws, by index; the text tool is index 7.
    static constexpr int32_t kToolCount = 11;
    static constexpr ElementType kToolTypes[kToolCount] = {
        ElementType::Select,  ElementType::Line,     ElementType::Box,            ElementType::Ellipse,
        ElementType::Diamond, ElementType::Triangle, ElementType::Table,          ElementType::SingleLineText,
        ElementType::Image,   ElementType::Barcode,  ElementType::Barcode2D};
    static constexpr int32_t kTextToolIndex = 7;
    // Column widths: the left one open, the right one open and collapsed.
    static constexpr int32_t kColumnWidth = 220;
    static constexpr int32_t kCollapsedRightWidth = 35;

    explicit UILocalDesigner(int32_t id);
    ~UILocalDesigner() override;

    // The base's window, the options of the settings dialog, the control tree, the panels' contents;
    // "已就绪" in the status line; the root enabled. False when the base fails.
    bool CreateLocalUI(QWidget* host) override;
    // Without a visible surface: false. 20002, 20003: true; 20005, 20006, 20008: something selected;
    // 20007: the surface can paste; 20009, 20010: some but not all selected; 20011: exactly one.
    bool IsCommandEnabled(uint32_t command) override;
    // The status line's text; empty before the tree exists.
    const char16_t* GetStatusText() override;
    // Sets the status line and repaints it; nothing before the tree exists.
    void SetStatusText(const char16_t* text) override;
    int32_t SetDataFields(const char16_t* json) override;
    // The items of the pop-up menus; true for the menu ids above.
    bool OnCommand(uint32_t id, uintptr_t wParam, intptr_t lParam) override;
    // The edit menu over the paper of an open label, the tree menu over the user tree; always false.
    bool OnContextMenu(Point* point) override;

    // Listeners.
    void OnClick(UIControl* sender) override;
    void OnMouseDown(UIControl* sender, const Point& point) override;
    void OnCheckIndexChanged(UIControl* sender, int index) override;
    void OnCheckChanged(UIControl* sender, bool checked) override;
    void OnSelectItemsChanged(UIBaseCanvas* sender, int selectedCount) override;
    void OnMouseMove(UIControl* sender, const Point& point) override;
    void OnItemDrag(UIGrid* grid, UIBaseAdapter* adapter, const Point& point, const Rect& movedRect,
                    int index) override;
    void OnItemClick(UIGrid* grid, UIBaseAdapter* adapter, int index) override;
    void OnItemDbClick(UIGrid* grid, UIBaseAdapter* adapter, int index) override;
    void OnDbClick(UIControl* sender) override;
    void OnStatusChanged(UIBaseCanvas* sender) override;
    void OnPropetiesChanged(UIBaseCanvas* sender) override;
    void OnDataSourceChanged(UIBaseCanvas* sender) override;
    // The format brush ended.
    void OnFormatPainterApplied(UIBaseCanvas* sender) override;

    // A label is open: the surface exists and is shown.
    bool IsLabelOpen() const;
    // Replaces the prompts; null keeps them. Normally before CreateLocalUI, which otherwise makes
    // the real ones for its host.
    void SetPrompts(std::unique_ptr<LocalDesignerPrompts> prompts);
    LocalDesignerPrompts* Prompts() const { return prompts_.get(); }
    // New, open, load, save and close the label, and the library's label commands; null before
    // CreateLocalUI.
    LocalLabelFiles* LabelFiles() const { return labelFiles_.get(); }

    // The label library and icon panels.
    // The user tree of userLabelsFolder (labelPaths follows it), the open label's item selected,
    // shown in place of the search results; the preset tree of sysLabelsFolder.
    void AddMyLabelsRoot();
    void AddPresetLabelsRoot();
    // The pictures of userImagesFolder; the symbol fonts of sysFontsFolder with the first one's
    // glyphs; the glyphs of one font.
    void LoadUserImages();
    void LoadFontList();
    void LoadShapePaths(int familyIndex);

    // Toolbar.
    UIControl* toolbar = nullptr;
    UICheckBox* rulerBox = nullptr;
    UICheckBox* formatBrushBox = nullptr;

    // Tool palette.
    UIRadioGroup* toolGroup = nullptr;

    // Arrangement buttons of the right column.
    UIControl* alignGroup = nullptr;
    UIControl* centreGroup = nullptr;
    UIControl* sizeGroup = nullptr;
    UIControl* rotateGroup = nullptr;

    // Left column: label library and icons.
    UIControl* leftPanel = nullptr;
    UICheckBox* leftToggle = nullptr;
    UISplitH* librarySplit = nullptr;
    UIControl* treeHolder = nullptr;
    UITree* userTree = nullptr;    // "我的标签"
    UITree* presetTree = nullptr;  // "预置标签"
    UIControl* searchPanel = nullptr;
    UIList* searchList = nullptr;
    ListAdapter* searchAdapter = nullptr;
    UIGrid* iconGrid = nullptr;
    ImageAdapter* imageAdapter = nullptr;
    UIImageButton* deleteIconButton = nullptr;
    UIComboBox* fontCombo = nullptr;
    UIGrid* symbolGrid = nullptr;
    PathAdapter* pathAdapter = nullptr;
    UIList* fontList = nullptr;  // floating; owned by the manager
    FontAdapter* fontAdapter = nullptr;

    // Right column: properties and data items.
    UIControl* rightPanel = nullptr;
    UICheckBox* rightToggle = nullptr;
    UISplitH* propertySplit = nullptr;
    UIList* propertyList = nullptr;
    PropAdapter* propAdapter = nullptr;
    UIList* dataList = nullptr;
    DataSourceAdapter* dataAdapter = nullptr;

    // Design surface.
    UICanvas* canvas = nullptr;

    // Status bar.
    UIStatusLabel* coordLabel = nullptr;
    UIStatusLabel* labelNameLabel = nullptr;
    UIStatusLabel* statusLabel = nullptr;

    // State.
    QStringList labelPaths;          // every label of the user tree, in tree order
    SelectionStats selectionStats;   // zeroed at construction and when a label closes
    std::vector<SymbolFamily> fontFamilies;  // the symbol fonts of sysFontsFolder

private:
    // Every pointer into the tree back to null (before a tree is built again).
    void ForgetControls();
    void BuildToolbar();
    void BuildStatusBar();
    void BuildLeftColumn();
    void BuildToolPalette(UIControl* column);
    void BuildLibraryTabs(UIControl* column);
    UIControl* BuildMyLabelsPage();
    UIControl* BuildIconPages(UIControl*& symbolPage);
    void BuildRightColumn();
    void BuildArrangeGroups(UIControl* column);
    void BuildPropertyTabs(UIControl* column);
    void BuildDesignArea();
    void BuildFontList();

    // Makes labelFiles_ over the surface and the prompts.
    void MakeLabelFiles();

    // Commands.
    // The surface's zoom index becomes index, clamped to its range; only with a label open.
    void ZoomTo(int32_t index);
    // The centring, equalising and rotation buttons; only with a label open.
    void Arrange(int32_t command);
    // Modify, copy or delete the label selected in the visible library page.
    void RunOnLibraryItem(int32_t command);
    // The field names of the data items, in list order.
    QStringList DataItemNames() const;
    void PrintLabel();
    void PreviewLabel();
    // The edit menu's items on the open label.
    void EditSelection(uint32_t command);
    // The text tool of that kind, checked in the palette.
    void ChooseTextTool(ElementType type);
    // The window after a pop-up menu: no hovered control, no tooltip.
    void ForgetHover();
    // The visible part of the paper, in window coordinates.
    Rect PaperWindowRect() const;
    // Shows the menu at a client point and runs the enabled item chosen.
    void ShowMenu(const LocalMenu& menu, Point clientPoint);

    // Library and panels.
    // Fills the trees, pictures, fonts and glyphs after the tree is built.
    void FillPanels();
    // The search prompt, then its results in place of the user tree; back to the tree.
    void SearchLabels();
    void CloseSearch();
    // The font box was pressed: the font list drops down under it.
    void OpenFontList();
    // The property list: the first selected element's rows, or the paper's; empty without a label.
    void ShowProperties();
    // The search results or the user tree in the library page, laid out and repainted.
    void ShowLibraryPage(bool searchResults);
    // Lays a control out with painting off, then repaints the window.
    void LayoutQuietly(UIControl* control);
    // Asks, then deletes the user picture at index and lists the pictures again.
    void DeleteUserImage(int index);
    // A label of the trees or the search list, through the label files.
    void OpenLibraryLabel(const QString& path, const QString& keptPath, const QString& name);

    std::unique_ptr<LocalDesignerPrompts> prompts_;
    std::unique_ptr<LocalLabelFiles> labelFiles_;  // uses the prompts and the surface
};

}  // namespace morvak
