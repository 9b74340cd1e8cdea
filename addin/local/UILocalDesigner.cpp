// The local designer's control tree, its status line and the enabling of the edit menu's commands.

#include "addin/local/UILocalDesigner.h"

#include <array>

#include "addin/controls/DataSourceAdapter.h"
#include "addin/controls/FontAdapter.h"
#include "addin/controls/ImageAdapter.h"
#include "addin/controls/ListAdapter.h"
#include "addin/controls/PathAdapter.h"
#include "addin/controls/PropAdapter.h"
#include "addin/controls/UIComboBox.h"
#include "addin/controls/UIGrid.h"
#include "addin/controls/UIList.h"
#include "addin/controls/UISeparator.h"
#include "addin/controls/UISplitH.h"
#include "addin/controls/UIStatusLabel.h"
#include "addin/controls/UITab.h"
#include "addin/controls/UITree.h"
#include "addin/local/LocalDesignerPictures.h"
#include "addin/local/LocalDesignerPrompts.h"
#include "addin/local/LocalLabelFiles.h"
#include "addin/local/WidgetLocalDesignerPrompts.h"
#include "designer/editors/UICanvas.h"
#include "foundation/AppOptions.h"
#include "ui/UICheckBox.h"
#include "ui/UIImageButton.h"
#include "ui/UILabel.h"
#include "ui/UIManager.h"
#include "ui/UIRadioButton.h"
#include "ui/UIRadioGroup.h"

namespace morvak {

namespace {

// Creates a T on manager and appends it to parent, so the order of siblings follows the order of
// the calls.
template <typename T>
T* AddTo(UIControl* parent, UIBaseManager* manager)
{
    auto* control = new T(manager);
    parent->AddChild(control);
    return control;
}

// A plain control used as a bar, a column or a box: its size, dock side and nine-grid background
// picture in one call. The status bar passes bitmap 0 and an empty grid.
UIControl* Strip(UIControl* parent, UIBaseManager* manager, int32_t width, int32_t height, int32_t dock,
                 uint32_t bitmap, Rect grid)
{
    auto* strip = AddTo<UIControl>(parent, manager);
    strip->SetSize(width, height);
    strip->dock = dock;
    strip->backgroundBitmap = bitmap;
    strip->nineGrid = grid;
    return strip;
}

// A button with its own pictures (pictureKey: the id they are kept under, normally its own).
template <typename Button>
Button* PictureButton(UIControl* parent, UIBaseManager* manager, int32_t id, const char* tooltip,
                      OnClickListener* listener, int32_t pictureKey)
{
    auto* button = AddTo<Button>(parent, manager);
    button->id = id;
    button->tooltip = QString::fromUtf8(tooltip);
    button->clickListener = listener;
    // The pictures are looked up by pictureKey rather than by id, so the column toggles, whose id
    // is 0, still get pictures of their own.
    const designerpictures::ButtonPictures pictures = designerpictures::PicturesOf(pictureKey);
    button->SetStateImage(0, pictures.normal);
    // Hovered, pressed, checked and their mixes all show the one active picture. Only the two
    // disabled states differ: disabled alone, and disabled while checked.
    for (int32_t state : {UIImage::kHovered, UIImage::kPressed, UIImage::kChecked,
                          UIImage::kChecked | UIImage::kHovered, UIImage::kPressed | UIImage::kHovered})
        button->SetStateImage(static_cast<uint32_t>(state), pictures.active);
    button->SetStateImage(UIImage::kDisabled, pictures.disabled);
    button->SetStateImage(UIImage::kDisabled | UIImage::kChecked, pictures.disabledChecked);
    return button;
}

template <typename Button>
Button* PictureButton(UIControl* parent, UIBaseManager* manager, int32_t id, const char* tooltip,
                      OnClickListener* listener)
{
    // The usual case, where the pictures are kept under the button's own command id.
    return PictureButton<Button>(parent, manager, id, tooltip, listener, id);
}

// The small buttons of a strip at the foot of a page, docked right from the right edge on.
struct StripButton {
    // The command id the button reports, and its UTF-8 tooltip.
    int32_t id;
    const char* tooltip;
};

template <size_t N>
UIControl* ButtonStrip(UIControl* page, UIBaseManager* manager, const std::array<StripButton, N>& buttons,
                       OnClickListener* listener, UIImageButton** first = nullptr)
{
    // The strip is 15 high at the foot of page. Each button is 23×15 and docked right in array
    // order, so buttons[0] ends at the right edge and the last one sits furthest left. Only the
    // first button gets the 18-pixel margin, and only it is written to first when asked;
    // BuildIconPages uses this to keep the delete-icon button.
    UIControl* strip = Strip(page, manager, 100, 15, DockBottom, designerpictures::kStripBack, Rect{0, 0, 18, 15});
    for (size_t i = 0; i < N; ++i) {
        auto* button = PictureButton<UIImageButton>(strip, manager, buttons[i].id, buttons[i].tooltip, listener);
        button->SetSize(23, 15);
        button->dock = DockRight;
        if (i == 0) {
            button->margin = Edges{0, 0, 18, 0};
            if (first != nullptr) *first = button;
        }
    }
    return strip;
}

// A panel of pages that shares its stack's height while open and shrinks to 35 when collapsed.
UITab* TabPanel(UISplitH* split, UIBaseManager* manager, bool first)
{
    // Only the first panel of a split gets the 2-pixel margin that keeps it apart from the second.
    // Both panels fill the split.
    auto* tab = AddTo<UITab>(split, manager);
    tab->dock = UISplitH::kDockFill;
    tab->preferredHeight = 35;
    tab->backgroundBitmap = designerpictures::kTabBack;
    tab->nineGrid = Rect{2, 28, 33, 31};
    if (first) tab->margin = Edges{0, 0, 0, 2};
    return tab;
}

UIControl* Page(UIBaseManager* manager)
{
    // The page has no parent here; every caller hands it to a tab through AddTab.
    return new UIControl(manager);
}

template <typename Adapter>
Adapter* ListOf(UIGrid* grid, UIBaseManager* manager)
{
    // The grid takes the new adapter by unique_ptr. The raw pointer returned is what the adapter
    // members keep, and it is valid only while the grid holds that adapter.
    return grid->SetAdapter(std::make_unique<Adapter>(manager));
}

}  // namespace

UILocalDesigner::UILocalDesigner(int32_t id) : UILocalExample(id, kDesignMode)
{
    // The button and tool pictures are loaded once per designer, before any builder looks them up
    // through PicturesOf or ToolPicturesOf.
    designerpictures::LoadDesignerPictures();
}

UILocalDesigner::~UILocalDesigner() = default;

void UILocalDesigner::ForgetControls()
{
    // labelFiles_ is dropped first. It was made over *canvas, and its hooks write into
    // labelNameLabel; both belong to the tree being dropped.
    labelFiles_.reset();
    toolbar = nullptr;
    rulerBox = formatBrushBox = leftToggle = rightToggle = nullptr;
    toolGroup = nullptr;
    alignGroup = centreGroup = sizeGroup = rotateGroup = nullptr;
    leftPanel = rightPanel = treeHolder = searchPanel = nullptr;
    librarySplit = propertySplit = nullptr;
    userTree = presetTree = nullptr;
    searchList = fontList = propertyList = dataList = nullptr;
    iconGrid = symbolGrid = nullptr;
    searchAdapter = nullptr;
    imageAdapter = nullptr;
    pathAdapter = nullptr;
    fontAdapter = nullptr;
    propAdapter = nullptr;
    dataAdapter = nullptr;
    deleteIconButton = nullptr;
    fontCombo = nullptr;
    canvas = nullptr;
    coordLabel = labelNameLabel = statusLabel = nullptr;
    labelPaths.clear();
    // The selection statistics start from zero again, as they do when a label closes.
    selectionStats = SelectionStats{};
}

bool UILocalDesigner::CreateLocalUI(QWidget* host)
{
    // The base drops a tree built before, and with it every control below.
    ForgetControls();
    // On failure every pointer stays null. GetStatusText then answers empty, SetStatusText does
    // nothing, and IsLabelOpen and IsCommandEnabled answer false.
    if (!UILocalExample::CreateLocalUI(host)) return false;
    LoadAppOptions(iniPath);
    // The design area is built after the bars and columns that dock to the sides of root, and it
    // fills what they leave.
    BuildToolbar();
    BuildStatusBar();
    BuildLeftColumn();
    BuildRightColumn();
    BuildDesignArea();
    BuildFontList();
    // Prompts handed in earlier through SetPrompts are kept, since ForgetControls does not touch
    // prompts_. The real prompts are made for host only when none exist.
    if (!prompts_) prompts_ = std::make_unique<WidgetLocalDesignerPrompts>(host);
    // This step needs canvas, labelNameLabel and prompts_, all of which are set by the lines
    // above.
    MakeLabelFiles();
    manager->Relayout();
    // The trees, pictures and fonts are filled only after the whole tree has been laid out once.
    FillPanels();
    SetStatusText(u"已就绪");
    root->SetEnabled(true);
    return true;
}

void UILocalDesigner::BuildToolbar()
{
    // One toolbar entry. An id of 0 makes a separator, and enabled is the button's state while no
    // label is open.
    struct Item {
        int32_t id;  // 0: a separator
        const char* tooltip;
        bool enabled;
    };
    static constexpr Item kItems[] = {
        {kNewCommand, "新建 Ctrl+N", true},
        {kOpenCommand, "打开 Ctrl+O", true},
        {kSaveCommand, "保存 Ctrl+S", false},
        {kPrintCommand, "打印 Ctrl+P", false},
        {kPreviewCommand, "预览 Ctrl+L", false},
        {kCloseCommand, "关闭 Ctrl+C", false},
        {kRulerCommand, "标尺 Ctrl+T", false},
        {0, nullptr, false},
        {kUndoCommand, "撤销 Ctrl+Z", false},
        {kRedoCommand, "重做 Ctrl+Y", false},
        {0, nullptr, false},
        {kZoomInCommand, "放大 Ctrl+↑", false},
        {kZoomOutCommand, "缩小 Ctrl+↓", false},
        {kActualSizeCommand, "实际大小 Ctrl+Home", false},
        {0, nullptr, false},
        {kFormatBrushCommand, "格式刷 Ctrl+F", false},
        {kSetupCommand, "设置 Ctrl+I", true},
        {kAboutCommand, "关于 Ctrl+H", true},
    };
    // x walks the strip from left to right. Each button takes 32 pixels and moves x by 38; each
    // separator takes 9. Starting from 12, the seven buttons up to the ruler sit at 12, 50, …,
    // 240. The first separator lands at 278, and undo at 287.
    toolbar = Strip(root, manager, 250, 38, DockTop, designerpictures::kToolbarBack, Rect{14, 3, 28, 35});
    int32_t x = 12;
    for (const Item& item : kItems) {
        if (item.id == 0) {
            auto* separator = AddTo<UISeparator>(toolbar, manager);
            separator->x = x;
            separator->y = 3;
            separator->SetSize(9, 32);
            x += 9;
            continue;
        }
        UIImageButton* button = nullptr;
        // The ruler and the format brush are check boxes. They report through checkListener rather
        // than a click listener, which is why nullptr is passed here.
        if (item.id == kRulerCommand || item.id == kFormatBrushCommand) {
            auto* box = PictureButton<UICheckBox>(toolbar, manager, item.id, item.tooltip, nullptr);
            box->checkListener = this;
            (item.id == kRulerCommand ? rulerBox : formatBrushBox) = box;
            button = box;
        } else {
            button = PictureButton<UIImageButton>(toolbar, manager, item.id, item.tooltip, this);
        }
        button->x = x;
        button->y = 3;
        button->SetSize(32, 32);
        button->SetEnabled(item.enabled);
        x += 38;
    }
    // rulerBox cannot be null here, because kItems holds kRulerCommand. The ruler starts checked
    // even though its box starts disabled.
    rulerBox->state |= UIImage::kChecked;
}

void UILocalDesigner::BuildStatusBar()
{
    // All three labels share one 22-high strip at the bottom. They are docked right in call order,
    // so the coordinates end at the right edge, the label name sits beside them, and the status
    // text fills the rest.
    UIControl* bar = Strip(root, manager, 100, 22, DockBottom, 0, Rect{});
    coordLabel = AddTo<UIStatusLabel>(bar, manager);
    coordLabel->SetSize(156, 18);
    coordLabel->dock = DockRight;
    coordLabel->text = QStringLiteral("坐标：[0, 0]");
    labelNameLabel = AddTo<UIStatusLabel>(bar, manager);
    labelNameLabel->SetSize(216, 18);
    labelNameLabel->dock = DockRight;
    statusLabel = AddTo<UIStatusLabel>(bar, manager);
    statusLabel->dock = DockFill;
}

void UILocalDesigner::BuildLeftColumn()
{
    // The left column opens at its full 220-pixel width. Its toggle has id 0 and the kLeftToggle
    // pictures; the tool palette docks left inside the column, and the library tabs fill the rest.
    leftPanel = Strip(root, manager, kColumnWidth, 100, DockLeft, designerpictures::kColumnBack, Rect{20, 20, 24, 24});
    leftToggle = PictureButton<UICheckBox>(leftPanel, manager, 0, "", nullptr, designerpictures::kLeftToggle);
    leftToggle->SetSize(100, 15);
    leftToggle->dock = DockTop;
    leftToggle->margin = Edges{2, 2, 2, 2};
    leftToggle->imageNineGrid = Rect{11, 0, 16, 15};
    leftToggle->checkListener = this;
    BuildToolPalette(leftPanel);
    BuildLibraryTabs(leftPanel);
}

void UILocalDesigner::BuildToolPalette(UIControl* column)
{
    // Indexed like kToolTypes, so tooltip i names the tool of button i.
    static constexpr const char* kTooltips[kToolCount] = {"选择工具", "直线工具",   "矩形工具", "椭圆工具",
                                                          "菱形工具", "三角形工具", "表格工具", "文字工具",
                                                          "图片工具", "一维码工具", "二维码工具"};
    UIControl* strip = AddTo<UIControl>(column, manager);
    strip->SetSize(48, 100);
    strip->dock = DockLeft;
    toolGroup = AddTo<UIRadioGroup>(strip, manager);
    toolGroup->x = 5;
    toolGroup->y = 0;
    toolGroup->SetSize(38, 295);
    toolGroup->backgroundBitmap = designerpictures::kPaletteBack;
    toolGroup->nineGrid = Rect{12, 12, 32, 32};
    toolGroup->indexListener = this;
    for (int32_t i = 0; i < kToolCount; ++i) {
        auto* button = new UIRadioButton(manager);
        button->x = 7;
        // The buttons stand 24 apart, starting at y 13. The eleventh sits at 13 + 240 = 253 and
        // ends at 274, inside the 295-high group.
        button->y = 13 + 24 * i;
        button->SetSize(24, 21);
        button->tooltip = QString::fromUtf8(kTooltips[i]);
        const designerpictures::ToolPictures pictures = designerpictures::ToolPicturesOf(i);
        button->SetStateImage(0, pictures.normal);
        for (int32_t state : {UIImage::kHovered, UIImage::kChecked, UIImage::kChecked | UIImage::kHovered})
            button->SetStateImage(static_cast<uint32_t>(state), pictures.active);
        button->SetStateImage(UIImage::kDisabled, pictures.disabled);
        // Disabled while checked shows the plain disabled picture, unlike PictureButton, which has
        // a separate one.
        button->SetStateImage(UIImage::kDisabled | UIImage::kChecked, pictures.disabled);
        if (i == kTextToolIndex) {
            // Its menu chooses the kind of text; only a choice there checks it.
            button->id = kTextToolId;
            button->autoCheck = false;
            button->mouseDownListener = this;
        }
        toolGroup->AddChild(button);
        // Every tool starts disabled, because no label is open yet.
        button->SetEnabled(false);
    }
    // Index 0, the select tool, starts checked.
    toolGroup->SetCheckedIndex(0);
}

void UILocalDesigner::BuildLibraryTabs(UIControl* column)
{
    librarySplit = AddTo<UISplitH>(column, manager);
    librarySplit->dock = DockFill;
    librarySplit->margin = Edges{0, 0, 5, 3};

    UITab* labelTab = TabPanel(librarySplit, manager, true);
    labelTab->AddTab(QStringLiteral("我的标签"), BuildMyLabelsPage());
    // The preset tree is a page on its own, with no button strip. Its double-clicks reach
    // OnDbClick under kPresetTreeId.
    presetTree = new UITree(manager);
    presetTree->id = kPresetTreeId;
    presetTree->dbClickListener = this;
    labelTab->AddTab(QStringLiteral("预置标签"), presetTree);
    labelTab->SelectFirstTab();

    UITab* iconTab = TabPanel(librarySplit, manager, false);
    UIControl* symbolPage = nullptr;
    // BuildIconPages returns the picture page and hands back the symbol page through symbolPage.
    UIControl* imagePage = BuildIconPages(symbolPage);
    iconTab->AddTab(QStringLiteral("我的图标"), imagePage);
    iconTab->AddTab(QStringLiteral("预置图标"), symbolPage);
    iconTab->SelectFirstTab();
}

UIControl* UILocalDesigner::BuildMyLabelsPage()
{
    UIControl* page = Page(manager);
    static constexpr std::array<StripButton, 6> kButtons{{{kDeleteLabelCommand, "删除标签"},
                                                          {kCopyLabelCommand, "复制标签"},
                                                          {kModifyLabelCommand, "修改标签"},
                                                          {kNewCategoryCommand, "新建类别"},
                                                          {kSearchCommand, "搜索"},
                                                          {kRefreshListCommand, "刷新列表"}}};
    // Docked right in this order, delete ends at the right edge and refresh sits furthest left.
    ButtonStrip(page, manager, kButtons, this);

    // searchPanel and treeHolder both fill the page under the strip. The search panel starts
    // hidden, and ShowLibraryPage switches between the two.
    searchPanel = AddTo<UIControl>(page, manager);
    searchPanel->dock = DockFill;
    searchPanel->visible = false;
    // The header holds the close button inside an 11-wide holder docked right, with the centred
    // caption filling the rest.
    UIControl* header =
        Strip(searchPanel, manager, 100, 18, DockTop, designerpictures::kSearchHeaderBack, Rect{5, 0, 15, 18});
    header->margin = Edges{2, 3, 2, 0};
    UIControl* holder = AddTo<UIControl>(header, manager);
    holder->SetSize(11, 18);
    holder->dock = DockRight;
    holder->margin = Edges{0, 0, 5, 0};
    auto* closeButton = PictureButton<UIImageButton>(holder, manager, kCloseSearchCommand, "", this);
    closeButton->SetSize(11, 11);
    closeButton->dock = DockTop;
    closeButton->margin = Edges{0, 4, 0, 0};
    auto* caption = AddTo<UILabel>(header, manager);
    caption->dock = DockFill;
    caption->SetText(QStringLiteral("搜索结果"));
    caption->alignment = UILabel::kAlignCenter | UILabel::kAlignVCenter;
    caption->labelFont.lfHeight = 12;
    searchList = AddTo<UIList>(searchPanel, manager);
    searchList->dock = DockFill;
    searchList->margin = Edges{2, 2, 2, 2};
    searchList->id = kSearchListId;
    // The search list reports drags, clicks and double-clicks under kSearchListId.
    searchAdapter = ListOf<ListAdapter>(searchList, manager);
    searchList->itemDragListener = this;
    searchList->itemClickListener = this;
    searchList->itemDbClickListener = this;
    searchList->ShowVerticalScrollBar();

    treeHolder = AddTo<UIControl>(page, manager);
    treeHolder->dock = DockFill;
    userTree = AddTo<UITree>(treeHolder, manager);
    userTree->dock = DockFill;
    userTree->id = kUserTreeId;
    userTree->dbClickListener = this;
    return page;
}

UIControl* UILocalDesigner::BuildIconPages(UIControl*& symbolPage)
{
    UIControl* imagePage = Page(manager);
    static constexpr std::array<StripButton, 2> kButtons{{{kDeleteIconCommand, "删除图标"},
                                                          {kUploadIconsCommand, "上传图标"}}};
    // There is one button each: delete at the right edge and upload beside it. ButtonStrip hands
    // the delete button back into deleteIconButton.
    ButtonStrip(imagePage, manager, kButtons, this, &deleteIconButton);
    iconGrid = AddTo<UIGrid>(imagePage, manager);
    iconGrid->dock = DockFill;
    iconGrid->id = kIconGridId;
    imageAdapter = ListOf<ImageAdapter>(iconGrid, manager);
    iconGrid->itemDragListener = this;
    iconGrid->ShowVerticalScrollBar();

    symbolPage = Page(manager);
    // A press on the font box reaches OnMouseDown under kFontComboId. The list that drops down is
    // fontList, which BuildFontList makes separately.
    fontCombo = AddTo<UIComboBox>(symbolPage, manager);
    fontCombo->SetSize(100, 21);
    fontCombo->dock = DockTop;
    fontCombo->id = kFontComboId;
    fontCombo->mouseDownListener = this;
    // The symbol grid shows glyph outlines through a PathAdapter and, like the icon grid, reports
    // only drags.
    symbolGrid = AddTo<UIGrid>(symbolPage, manager);
    symbolGrid->dock = DockFill;
    symbolGrid->id = kSymbolGridId;
    pathAdapter = ListOf<PathAdapter>(symbolGrid, manager);
    symbolGrid->itemDragListener = this;
    symbolGrid->ShowVerticalScrollBar();
    return imagePage;
}

void UILocalDesigner::BuildRightColumn()
{
    // The right column starts collapsed: 35 pixels wide, with its toggle checked and the property
    // split hidden.
    rightPanel =
        Strip(root, manager, kCollapsedRightWidth, 100, DockRight, designerpictures::kColumnBack, Rect{20, 20, 24, 24});
    rightToggle = PictureButton<UICheckBox>(rightPanel, manager, 0, "", nullptr, designerpictures::kRightToggle);
    rightToggle->SetSize(100, 15);
    rightToggle->dock = DockTop;
    rightToggle->margin = Edges{2, 2, 2, 2};
    rightToggle->imageNineGrid = Rect{10, 0, 12, 15};
    rightToggle->state |= UIImage::kChecked;
    rightToggle->checkListener = this;
    BuildArrangeGroups(rightPanel);
    BuildPropertyTabs(rightPanel);
}

void UILocalDesigner::BuildArrangeGroups(UIControl* column)
{
    // One arrangement box: the member it is stored in, its y, its height, and how many of its six
    // button slots are used.
    struct Group {
        UIControl** member;
        int32_t y;
        int32_t height;
        std::array<StripButton, 6> buttons;
        size_t count;
    };
    // Each box starts 2 pixels below the previous one: 0 + 164 = 164 gives 166, 166 + 65 = 231
    // gives 233, and 233 + 116 = 349 gives 351. The alignment ids are the literals 0 to 5, the
    // values of kAlignTopCommand through kAlignRightCommand.
    const Group kGroups[] = {
        {&alignGroup,
         0,
         164,
         {{{0, "顶部对齐"}, {1, "垂直居中对齐"}, {2, "底部对齐"}, {3, "左对齐"}, {4, "水平居中对齐"}, {5, "右对齐"}}},
         6},
        {&centreGroup, 166, 65, {{{kCentreHorizontallyCommand, "水平居中"}, {kCentreVerticallyCommand, "垂直居中"}}}, 2},
        {&sizeGroup,
         233,
         116,
         {{{kSameWidthCommand, "宽度相等"},
           {kSameHeightCommand, "高度相等"},
           {kSpaceHorizontallyCommand, "水平间距相等"},
           {kSpaceVerticallyCommand, "垂直间距相等"}}},
         4},
        {&rotateGroup,
         351,
         116,
         {{{kRotateLeft1Command, "逆时针旋转1°"},
           {kRotateLeft90Command, "逆时针旋转90°"},
           {kRotateRight1Command, "顺时针旋转1°"},
           {kRotateRight90Command, "顺时针旋转9°"}}},
         4},
    };
    UIControl* strip = AddTo<UIControl>(column, manager);
    strip->SetSize(35, 360);
    strip->dock = DockLeft;
    for (const Group& group : kGroups) {
        UIControl* box =
            Strip(strip, manager, 27, group.height, DockNone, designerpictures::kArrangeBack, Rect{0, 13, 27, 42});
        box->x = 4;
        box->y = group.y;
        *group.member = box;
        // The buttons sit 24 apart, starting at y 16. The sixth alignment button sits at 16 + 120
        // = 136 and ends at 154, inside its 164-high box. Every button starts disabled.
        for (size_t i = 0; i < group.count; ++i) {
            auto* button = PictureButton<UIImageButton>(box, manager, group.buttons[i].id, group.buttons[i].tooltip, this);
            button->x = 3;
            button->y = 16 + 24 * static_cast<int32_t>(i);
            button->SetSize(20, 18);
            button->SetEnabled(false);
        }
    }
}

void UILocalDesigner::BuildPropertyTabs(UIControl* column)
{
    // As in the library, two tab panels share a split: the properties come first and the data
    // items second.
    propertySplit = AddTo<UISplitH>(column, manager);
    propertySplit->dock = DockFill;
    propertySplit->padding = Edges{0, 0, 4, 4};
    propertySplit->visible = false;  // the column starts collapsed

    UITab* propertyTab = TabPanel(propertySplit, manager, true);
    // The property list has no id and no listener; it only shows the rows.
    propertyList = new UIList(manager);
    propertyList->itemHeight = 24;
    propAdapter = ListOf<PropAdapter>(propertyList, manager);
    propertyTab->AddTab(QStringLiteral("属性"), propertyList);
    propertyList->ShowVerticalScrollBar();
    propertyTab->SelectFirstTab();

    UITab* dataTab = TabPanel(propertySplit, manager, false);
    UIControl* page = Page(manager);
    static constexpr std::array<StripButton, 1> kButtons{{{kSampleRecordCommand, "JSON格式"}}};
    ButtonStrip(page, manager, kButtons, this);
    dataList = AddTo<UIList>(page, manager);
    dataList->itemHeight = 24;
    dataList->id = kDataListId;
    dataList->dock = DockFill;
    dataAdapter = ListOf<DataSourceAdapter>(dataList, manager);
    // Double-clicks on a data item reach OnItemDbClick under kDataListId.
    dataList->itemDbClickListener = this;
    dataList->ShowVerticalScrollBar();
    dataTab->AddTab(QStringLiteral("数据件"), page);
    dataTab->SelectFirstTab();
}

void UILocalDesigner::BuildDesignArea()
{
    // The grey area is added to root after the bars and columns and fills what they leave; the
    // surface in turn fills the area.
    UIControl* area = AddTo<UIControl>(root, manager);
    area->dock = DockFill;
    area->backgroundColor = 0x808080;
    canvas = new UICanvas(manager, 1);
    area->AddChild(canvas);
    canvas->dock = DockFill;
    // The surface reports to the designer through seven listeners: tool, selection, mouse moves,
    // status, properties, the format brush and the data source.
    canvas->toolListener = this;
    canvas->selectionListener = this;
    canvas->mouseMoveListener = this;
    canvas->statusListener = this;
    canvas->propertiesListener = this;
    canvas->painterListener = this;
    canvas->dataSourceListener = this;
}

void UILocalDesigner::BuildFontList()
{
    // The font list is not a child of any column. It is 250×250 with a 1-pixel grey border, and it
    // reports item clicks under kFontListId.
    fontList = new UIList(manager);
    fontList->SetSize(250, 250);
    fontList->borderWidth = 1;
    fontList->borderColor = 0x808080;
    fontList->backgroundColor = 0xFFFFFF;
    fontList->itemHeight = 21;
    fontList->id = kFontListId;
    fontAdapter = ListOf<FontAdapter>(fontList, manager);
    fontList->itemClickListener = this;
    manager->AddOwnedControl(fontList);
}

void UILocalDesigner::SetPrompts(std::unique_ptr<LocalDesignerPrompts> prompts)
{
    if (!prompts) return;
    prompts_ = std::move(prompts);
    // labelFiles_ was made over *prompts_, the object just replaced, so it is made again over the
    // new one. Before CreateLocalUI there is nothing to remake.
    if (labelFiles_) MakeLabelFiles();
}

void UILocalDesigner::MakeLabelFiles()
{
    LocalLabelHooks hooks;
    // The hooks capture this and reach the status line, the user tree and the pictures, so they
    // call into controls that exist only while the tree does.
    hooks.showLabelName = [this](const QString& name) {
        labelNameLabel->text = name;
        labelNameLabel->Invalidate();
    };
    hooks.showStatus = [this](const QString& text) { SetStatusText(TextOf(text)); };
    hooks.rebuildUserTree = [this] { AddMyLabelsRoot(); };
    hooks.reloadUserPictures = [this] { LoadUserImages(); };
    hooks.labelClosed = [this] { selectionStats = SelectionStats{}; };
    // This replaces any earlier LocalLabelFiles and passes the folder paths as they stand at this
    // moment.
    labelFiles_ = std::make_unique<LocalLabelFiles>(
        *canvas, *prompts_, LocalLabelFolders{filesFolder, userLabelsFolder, userImagesFolder}, std::move(hooks));
}

bool UILocalDesigner::IsLabelOpen() const
{
    // The surface exists from CreateLocalUI on but stays hidden until a label is open, so its
    // visibility is the test.
    return canvas != nullptr && canvas->visible;
}

bool UILocalDesigner::IsCommandEnabled(uint32_t command)
{
    if (!IsLabelOpen()) return false;
    const size_t selected = canvas->selection.size();
    switch (command) {
    case kSingleLineTextCommand:
    case kMultiLineTextCommand:
        return true;
    case kCutCommand:
    case kCopyCommand:
    case kDeleteCommand:
        return selected > 0;
    case kPasteCommand:
        return canvas->CanPaste();
    case kSendToBackCommand:
    case kBringToFrontCommand:
        // For example, with 3 elements on the surface, selecting 1 or 2 enables both commands;
        // selecting 0 or all 3 disables them.
        return selected > 0 && selected < canvas->elements.size();
    case kEditPropertiesCommand:
        return selected == 1;
    // Any other id is disabled, including the menu ids themselves.
    default:
        return false;
    }
}

const char16_t* UILocalDesigner::GetStatusText()
{
    // TextOf turns the label's QString into the text that is returned.
    return statusLabel != nullptr ? TextOf(statusLabel->text) : u"";
}

void UILocalDesigner::SetStatusText(const char16_t* text)
{
    if (statusLabel == nullptr) return;
    // A null text empties the line instead of being read.
    statusLabel->text = text != nullptr ? QString::fromUtf16(text) : QString();
    statusLabel->Invalidate();
}

}  // namespace morvak
