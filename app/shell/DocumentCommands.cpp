/*
 * Holds the label document's command list: each entry pairs an id with its prompt text, a handler
 * that acts on a CQDKClientDoc and an optional rule that maps a CommandContext to an enabled or
 * checked state. RegisterDocumentCommands hooks every entry into a CommandTable, sending its
 * trigger to the active document's OnCommand and its refresh to the document's UpdateCommandUi.
 * ReadCommandContext takes one snapshot of the canvas so that the rules, being plain functions,
 * all read the same state. UpdateCommand picks an entry's rule by id, and ToolButtons tells which
 * tool buttons carry the radio mark.
 */
#include "app/shell/DocumentCommands.h"

#include <algorithm>
#include <array>

#include "app/shell/CQDKClientDoc.h"
#include "app/shell/CQDKProDoc.h"
#include "app/shell/CommandTable.h"
#include "model/design/DLabel.h"
#include "model/design/DWordArt.h"
#include "ui/UIBaseCanvas.h"

namespace morvak {
namespace {

using S = SelectionStats;

// Leaves checked empty, so a rule that only enables never touches the button's mark.
CommandUpdate Enabled(bool enabled)
{
    return {enabled, std::nullopt};
}

// A disabled button keeps its mark.
CommandUpdate EnabledChecked(bool enabled, bool checked)
{
    if (!enabled) return {false, std::nullopt};
    return {true, checked};
}

// Edit and arrange rules.
CommandUpdate AnySelected(int32_t, const CommandContext& c)
{
    return Enabled(c.stats[S::kSelected] > 0);
}
CommandUpdate CanPaste(int32_t, const CommandContext& c)
{
    return Enabled(c.canPaste);
}
CommandUpdate TwoSelected(int32_t, const CommandContext& c)
{
    return Enabled(c.stats[S::kSelected] >= 2);
}
CommandUpdate ThreeSelected(int32_t, const CommandContext& c)
{
    return Enabled(c.stats[S::kSelected] >= 3);
}
CommandUpdate SomeButNotAll(int32_t, const CommandContext& c)
{
    // Disabled with nothing selected and with everything selected: with 3 objects, selecting 1 or
    // 2 enables it, selecting all 3 does not.
    return Enabled(c.stats[S::kSelected] != 0 && c.stats[S::kSelected] != c.stats[S::kObjects]);
}
CommandUpdate OneSelected(int32_t, const CommandContext& c)
{
    return Enabled(c.stats[S::kSelected] == 1);
}
CommandUpdate Always(int32_t, const CommandContext&)
{
    // Used by the two quick-entry entries, which have no handler in this list.
    return Enabled(true);
}

// View flags.
CommandUpdate RulersShown(int32_t, const CommandContext& c)
{
    // Only marks: enabled stays empty, which the registered update rule turns into enabled.
    return {std::nullopt, c.rulers};
}
CommandUpdate GridShown(int32_t, const CommandContext& c)
{
    return {std::nullopt, c.grid};
}
CommandUpdate PainterArmed(int32_t, const CommandContext& c)
{
    return {std::nullopt, c.painter};
}

// Text format.
bool AnyText(const CommandContext& c)
{
    return c.stats[S::kTexts] > 0;
}
CommandUpdate TextsSelected(int32_t, const CommandContext& c)
{
    return Enabled(AnyText(c));
}
CommandUpdate Bold(int32_t, const CommandContext& c)
{
    // Weight 700 and above marks bold; the default 400 does not.
    return EnabledChecked(AnyText(c), c.text.weight > 699);
}
CommandUpdate Italic(int32_t, const CommandContext& c)
{
    return EnabledChecked(AnyText(c), c.text.italic);
}
CommandUpdate Underline(int32_t, const CommandContext& c)
{
    return EnabledChecked(AnyText(c), c.text.underline);
}
CommandUpdate Inverse(int32_t, const CommandContext& c)
{
    return EnabledChecked(AnyText(c), c.text.inverse);
}
// Alignment 0, 1, 2 marks first, first + 1, first + 2; any other value marks first.
bool AlignmentMarks(int32_t id, int32_t first, int32_t align)
{
    // Example with first 32859: align 1 marks only 32860, align 7 is treated as 0 and marks 32859;
    // each of the three buttons calls this with its own id, so exactly one of them is marked.
    if (align < 0 || align > 2) align = 0;
    return id == first + align;
}
CommandUpdate HAlign(int32_t id, const CommandContext& c)
{
    return EnabledChecked(AnyText(c), AlignmentMarks(id, 32859, c.text.hAlign));
}
CommandUpdate VAlign(int32_t id, const CommandContext& c)
{
    // Enabled only when at least one multiline text is selected, unlike the horizontal alignment,
    // which needs any text.
    return EnabledChecked(c.stats[S::kMultilineTexts] > 0, AlignmentMarks(id, 32862, c.text.vAlign));
}

// Line and fill.
CommandUpdate Stroke(int32_t, const CommandContext& c)
{
    // Disabled only when something is selected and none of it is a shape; with nothing selected it
    // stays enabled.
    return Enabled(!(c.stats[S::kSelected] > 0 && c.stats[S::kShapes] == 0));
}
CommandUpdate Fill(int32_t, const CommandContext& c)
{
    const int32_t shapes = c.stats[S::kShapes];
    // Also disabled when every selected shape is a line: 2 selected, 1 shape, 1 line gives
    // disabled; 2 shapes with 1 line gives enabled.
    return Enabled(!(c.stats[S::kSelected] > 0 && (shapes == 0 || shapes == c.stats[S::kLines])));
}

// Tools.
CommandUpdate ToolMark(int32_t id, const CommandContext& c)
{
    const std::span<const int32_t> buttons = ToolButtons(c.tool);
    // A tool without buttons yields an empty update, so no mark is changed.
    if (buttons.empty()) return {};
    // Example: tool 14 gives {32835, 32842}, so the table button and the table drop-down both get
    // marked and every other tool button is unmarked.
    return {std::nullopt, std::find(buttons.begin(), buttons.end(), id) != buttons.end()};
}

// The argument is a template parameter so that each instance is a plain function that converts to
// CommandHandler, which a capturing lambda could not.
template <int32_t Mode>
void Align(CQDKClientDoc& d)
{
    // Mode is passed to the canvas as is; the arrange entries use 0 to 4 for top, vertical centre,
    // bottom, left and horizontal centre.
    d.Canvas().AlignSelection(Mode);
}
template <int32_t Degrees>
void Rotate(CQDKClientDoc& d)
{
    // Negative degrees are the counter-clockwise entries, positive the clockwise ones, as paired
    // in the list.
    d.Canvas().RotateSelection(Degrees);
}
template <int32_t Code>
void Tool(CQDKClientDoc& d)
{
    // Code is the canvas tool number that ToolButtons maps back to buttons, e.g. Tool<6> sets tool
    // 6, which marks 32832.
    d.OnTool(Code);
}
template <int32_t Align>
void HAlignTo(CQDKClientDoc& d)
{
    d.OnTextHAlign(Align);
}
template <int32_t Align>
void VAlignTo(CQDKClientDoc& d)
{
    d.OnTextVAlign(Align);
}
template <int32_t Command>
void DropDown(CQDKClientDoc& d)
{
    // The drop-down buttons pass their own id, so the menu of the pressed button is opened.
    d.OpenToolDropDown(Command);
}
void Nothing(CQDKClientDoc&) {}

// Ids must be unique, since FindDocumentCommand returns the first match. A null handler means the
// table gets no handler for the id; a null rule means always enabled. The lambdas capture nothing,
// so they convert to CommandHandler.
const std::array kCommands{
    // File.
    DocumentCommand{32800, u"保存标签\n保存", [](CQDKClientDoc& d) { d.SaveLabel(); }, nullptr},
    DocumentCommand{32935, u"将活动标签保存到本地\n另存为...",
                    [](CQDKClientDoc& d) {
                        // Only the pro document can save a copy; any other document type ignores
                        // the command.
                        if (auto* pro = dynamic_cast<CQDKProDoc*>(&d)) pro->OnSaveAs();
                    },
                    nullptr},
    DocumentCommand{32958, u"上传到云端\n上传",
                    [](CQDKClientDoc& d) {
                        if (auto* pro = dynamic_cast<CQDKProDoc*>(&d)) pro->OnUploadToCloud();
                    },
                    nullptr},
    DocumentCommand{32802, u"打印活动标签\n打印", [](CQDKClientDoc& d) { d.OnPrint(); }, nullptr},
    DocumentCommand{32803, u"打印活动标签样本\n打样", [](CQDKClientDoc& d) { d.OnPrintSample(); }, nullptr},
    DocumentCommand{32946, u"快速录入打印数据\n快速录入", nullptr, Always},
    DocumentCommand{32817, u"快速录入打印数据\n快速录入", nullptr, Always},
    // Edit.
    DocumentCommand{32807, u"撤销上一操作\n撤销", [](CQDKClientDoc& d) { d.Canvas().Undo(); }, nullptr},
    DocumentCommand{32808, u"重做上次撤销的操作\n重做", [](CQDKClientDoc& d) { d.Canvas().Redo(); }, nullptr},
    DocumentCommand{32815, u"剪切设计器中选中元素，将其放入剪贴板\n剪切", [](CQDKClientDoc& d) { d.Canvas().Cut(); },
                    AnySelected},
    DocumentCommand{32816, u"复制设计器中选中元素，将其放入剪贴板\n复制",
                    [](CQDKClientDoc& d) { d.Canvas().CopyToClipboard(); }, AnySelected},
    DocumentCommand{33847, u"插入剪贴板元素到设计器中\n粘贴", [](CQDKClientDoc& d) { d.Canvas().PasteFromClipboard(); },
                    CanPaste},
    DocumentCommand{32814, u"删除设计器中选中对象\n删除", [](CQDKClientDoc& d) { d.Canvas().DeleteSelected(); },
                    AnySelected},
    DocumentCommand{32818, u"选中设计器中所有对象\n全选", [](CQDKClientDoc& d) { d.OnSelectAll(); }, nullptr},
    DocumentCommand{32956, u"编辑属性(E)", [](CQDKClientDoc& d) { d.OnEditProperties(); }, OneSelected},
    // View.
    DocumentCommand{32805, u"设置标尺可见性\n标尺", [](CQDKClientDoc& d) { d.OnToggleRulers(); }, RulersShown},
    DocumentCommand{32806, u"设置网格可见性\n网格", [](CQDKClientDoc& d) { d.OnToggleGrid(); }, GridShown},
    DocumentCommand{32809, u"放大标签大小\n放大", [](CQDKClientDoc& d) { d.OnZoomIn(); }, nullptr},
    DocumentCommand{32810, u"缩小标签大小\n缩小", [](CQDKClientDoc& d) { d.OnZoomOut(); }, nullptr},
    DocumentCommand{32811, u"返回到原始大小\n实际大小", [](CQDKClientDoc& d) { d.OnActualSize(); }, nullptr},
    DocumentCommand{32812, u"格式化文本格式\n格式刷", [](CQDKClientDoc& d) { d.OnFormatPainter(); }, PainterArmed},
    // Arrange.
    DocumentCommand{32820, u"将所选对象顶部对齐\n顶部对齐", Align<0>, TwoSelected},
    DocumentCommand{32821, u"将所选对象垂直居中对齐\n垂直居中对齐", Align<1>, TwoSelected},
    DocumentCommand{32822, u"将所选对象底部对齐\n底部对齐", Align<2>, TwoSelected},
    DocumentCommand{32823, u"将所选对象左对齐\n左对齐", Align<3>, TwoSelected},
    DocumentCommand{32824, u"将所选对象水平居中对齐\n对平居中对齐", Align<4>, TwoSelected},
    DocumentCommand{32825, u"将所选对象右对齐\n右对齐", [](CQDKClientDoc& d) { d.OnAlignRight(); }, TwoSelected},
    DocumentCommand{32826, u"使所选对象宽度相等\n宽度相等", [](CQDKClientDoc& d) { d.OnSameWidth(); }, TwoSelected},
    DocumentCommand{32827, u"使所选对象高度相等\n高度相等", [](CQDKClientDoc& d) { d.OnSameHeight(); }, TwoSelected},
    DocumentCommand{32828, u"使所选对象水平间距相等\n水平间距相等",
                    [](CQDKClientDoc& d) { d.Canvas().DistributeHorizontally(); }, ThreeSelected},
    DocumentCommand{32829, u"使所选对象垂直间距相等\n垂直间距相等",
                    [](CQDKClientDoc& d) { d.Canvas().DistributeVertically(); }, ThreeSelected},
    DocumentCommand{32880, u"使所选对象设计器内水平居中\n水平居中",
                    [](CQDKClientDoc& d) { d.Canvas().CentreHorizontallyOnPaper(); }, AnySelected},
    DocumentCommand{32881, u"使所选对象设计器内垂直居中\n垂直居中",
                    [](CQDKClientDoc& d) { d.Canvas().CentreVerticallyOnPaper(); }, AnySelected},
    DocumentCommand{32891, u"将所选对象逆时针旋转1°\n逆时针旋转1°", Rotate<-1>, AnySelected},
    DocumentCommand{32892, u"将所选对象顺时针旋转1°\n顺时针旋转1°", Rotate<1>, AnySelected},
    DocumentCommand{32893, u"将所选对象逆时针旋转90°\n逆时针旋转90°", Rotate<-90>, AnySelected},
    DocumentCommand{32894, u"将所选对象顺时针旋转90°\n顺时针旋转90°", Rotate<90>, AnySelected},
    DocumentCommand{32907, u"将所选对象置于其他元素后面\n置于底层", [](CQDKClientDoc& d) { d.Canvas().SendToBack(); },
                    SomeButNotAll},
    DocumentCommand{32908, u"将所选对象置于其他元素前面\n置于顶层", [](CQDKClientDoc& d) { d.Canvas().BringToFront(); },
                    SomeButNotAll},
    // Text format.
    DocumentCommand{32850, u"指定选中文本对象的字体类型\n字体", [](CQDKClientDoc& d) { d.OnFontName(); },
                    TextsSelected},
    DocumentCommand{32851, u"指定选中文本对象的字体大小\n字体大小", [](CQDKClientDoc& d) { d.OnFontSize(); },
                    TextsSelected},
    DocumentCommand{32852, u"使选中的文本对象成为粗体\n粗体", [](CQDKClientDoc& d) { d.OnBold(); }, Bold},
    DocumentCommand{32853, u"使选中的文本对象成为斜体\n斜体", [](CQDKClientDoc& d) { d.OnItalic(); }, Italic},
    DocumentCommand{32854, u"使选中的文本对象使用下划线\n下划线", [](CQDKClientDoc& d) { d.OnUnderline(); }, Underline},
    DocumentCommand{32855, u"使选中的文本对象字体颜色与背景色互换\n反色", [](CQDKClientDoc& d) { d.OnInverse(); },
                    Inverse},
    DocumentCommand{32856, u"为选中的文本对象指定字体颜色\n字体颜色", [](CQDKClientDoc& d) { d.OnTextColor(); },
                    TextsSelected},
    DocumentCommand{32857, u"为选中的文本对象指定背景颜色\n背景颜色", [](CQDKClientDoc& d) { d.OnBackColor(); },
                    TextsSelected},
    DocumentCommand{32859, u"指定选中的文本对象的文字左对齐\n左对齐", HAlignTo<0>, HAlign},
    DocumentCommand{32860, u"指定选中的文本对象的文字水平居中对齐\n水平居中对齐", HAlignTo<1>, HAlign},
    DocumentCommand{32861, u"指定选中的文本对象的文字右对齐\n右对齐", HAlignTo<2>, HAlign},
    DocumentCommand{32862, u"指定选中的文本对象的文字顶部对齐\n上对齐", VAlignTo<0>, VAlign},
    DocumentCommand{32863, u"指定选中的文本对象的文字垂直居中对齐\n垂直居中对齐", VAlignTo<1>, VAlign},
    DocumentCommand{32864, u"指定选中的文本对象的文字顶部对齐\n下对齐", VAlignTo<2>, VAlign},
    DocumentCommand{32865, u"使选中的文本对象的成为顺时针圆弧字体\n顺时针圆弧", Nothing, nullptr},
    DocumentCommand{32866, u"使选中的文本对象的成为逆时针圆弧字体\n逆时针圆弧", Nothing, nullptr},
    DocumentCommand{32867, u"指定选中对象的线条颜色\n线条颜色", [](CQDKClientDoc& d) { d.OnLineColor(); }, Stroke},
    DocumentCommand{32868, u"指定选中对象的填充颜色\n填充颜色", [](CQDKClientDoc& d) { d.OnFillColor(); }, Fill},
    DocumentCommand{32869, u"指定选中对象的线条粗细\n线条粗细", [](CQDKClientDoc& d) { d.OnLineWidth(); }, Stroke},
    DocumentCommand{32870, u"指定选中对象的线条样式\n线条样式", [](CQDKClientDoc& d) { d.OnLineStyle(); }, Stroke},
    DocumentCommand{32872, u"指定选中对象的线条类型\n线条类型", Nothing, nullptr},
    // Tools.
    DocumentCommand{32830, u"选择设计区域中的元素\n选择工具", Tool<0>, ToolMark},
    DocumentCommand{32831, u"将直线添加到设计区域中\n直线工具", Tool<1>, ToolMark},
    DocumentCommand{32832, u"将矩形添加到设计区域中\n矩形工具", Tool<6>, ToolMark},
    DocumentCommand{32833, u"将椭圆添加到设计区域中\n椭圆工具", Tool<5>, ToolMark},
    DocumentCommand{32834, u"将菱形添加到设计区域中\n菱形工具", Tool<10>, ToolMark},
    DocumentCommand{32844, u"将三角形添加到设计区域中\n三角形工具", Tool<15>, ToolMark},
    DocumentCommand{32835, u"将表格添加到设计区域中\n表格工具", Tool<7>, ToolMark},
    DocumentCommand{32842, u"表格对象", DropDown<32842>, ToolMark},
    DocumentCommand{32916, u"静态表格", Tool<7>, nullptr},
    DocumentCommand{32917, u"动态表格", Tool<14>, nullptr},
    DocumentCommand{32837, u"将文本对象添加到设计区域中\n文本工具", DropDown<32837>, ToolMark},
    DocumentCommand{32914, u"单行文本", Tool<3>, nullptr},
    DocumentCommand{32915, u"多行文本", Tool<4>, nullptr},
    DocumentCommand{32841, u"将艺术字对象添加到设计区域中\n艺术字工具", Tool<12>, ToolMark},
    DocumentCommand{32838, u"将本地图片添加到设计区域中\n图片工具", Tool<2>, ToolMark},
    DocumentCommand{32839, u"将一维码添加到设计区域中\n一维码工具", Tool<9>, ToolMark},
    DocumentCommand{32840, u"将二维码添加到设计区域中\n二维码工具", Tool<8>, ToolMark},
    DocumentCommand{32843, u"将RFID添加到标签中\nRFID工具", [](CQDKClientDoc& d) { d.Canvas().EditRfid(); }, nullptr},
};

}  // namespace

// A span over the static list, valid for the program's lifetime, in list order.
std::span<const DocumentCommand> DocumentCommands()
{
    return kCommands;
}

const DocumentCommand* FindDocumentCommand(int32_t id)
{
    // Linear scan of the list; the first entry with the id wins.
    const auto found =
        std::find_if(kCommands.begin(), kCommands.end(), [id](const DocumentCommand& c) { return c.id == id; });
    return found == kCommands.end() ? nullptr : &*found;
}

std::span<const int32_t> ToolButtons(int32_t tool)
{
    static constexpr int32_t kSelect[] = {32830}, kLine[] = {32831}, kPicture[] = {32838}, kText[] = {32837},
                             kEllipse[] = {32833}, kBox[] = {32832}, kTable[] = {32835, 32842}, kCode2D[] = {32840},
                             kBarcode[] = {32839}, kDiamond[] = {32834}, kWordArt[] = {32841}, kTriangle[] = {32844};
    // Text tools 3 and 4 share the text drop-down button, static table 7 and dynamic table 14
    // share both table buttons; tools 11, 13 and any other value yield an empty span.
    switch (tool) {
    case 0: return kSelect;
    case 1: return kLine;
    case 2: return kPicture;
    case 3:
    case 4: return kText;
    case 5: return kEllipse;
    case 6: return kBox;
    case 7:
    case 14: return kTable;
    case 8: return kCode2D;
    case 9: return kBarcode;
    case 10: return kDiamond;
    case 12: return kWordArt;
    case 15: return kTriangle;
    default: return {};
    }
}

CommandContext ReadCommandContext(UIBaseCanvas& canvas)
{
    CommandContext c;
    canvas.GetSelectionStats(c.stats);
    c.rulers = canvas.rulersVisible;
    c.grid = canvas.gridVisible;
    c.painter = canvas.painterMode;
    // Asked once per refresh, so every rule sees the same clipboard answer.
    c.canPaste = canvas.CanPaste();
    c.tool = canvas.tool;

    // Starts from the canvas defaults for new text, so with zero or several selected elements the
    // marks show the defaults.
    c.text = {canvas.defaultFont.lfWeight, canvas.defaultFont.lfItalic != 0, canvas.defaultFont.lfUnderline != 0,
              canvas.defaultInverse,       canvas.defaultHAlign,            canvas.defaultVAlign};
    if (canvas.selection.size() != 1) return c;
    // The selection holds exactly one entry here; its mapped value is the element.
    const DElement* only = canvas.selection.begin()->second;
    // A single text label supplies all six marks.
    if (const auto* text = dynamic_cast<const DLabel*>(only)) {
        c.text = {text->font.lfWeight, text->font.lfItalic != 0, text->font.lfUnderline != 0,
                  text->invert,        text->hAlign,             text->vAlign};
    } else if (const auto* art = dynamic_cast<const DWordArt*>(only)) {
        c.text.weight = art->font.lfWeight;
        c.text.italic = art->font.lfItalic != 0;
        c.text.underline = art->font.lfUnderline != 0;
    }
    return c;
}

void RegisterDocumentCommands(CommandTable& table)
{
    for (const DocumentCommand& command : kCommands) {
        const int32_t id = command.id;
        if (command.handler) {
            // The handler does not call command.handler but the active document's OnCommand with
            // the id, and does nothing without an active document; the table is captured by
            // reference, and these lambdas live in the table's own maps.
            table.SetHandler(id, [&table, id] {
                if (CQDKProDoc* doc = table.ActiveDocument()) doc->OnCommand(id);
            });
        }
        // Every entry gets an update rule, including those without a handler, so the quick-entry
        // buttons are disabled too when no document is active.
        table.SetUpdateRule(id, [&table, id](QAction& action) {
            CQDKProDoc* doc = table.ActiveDocument();
            if (!doc) {
                action.setEnabled(false);
                return;
            }
            const CommandUpdate update = doc->UpdateCommandUi(id);
            // A rule that only marks leaves the command enabled, as is every command with a document.
            action.setEnabled(update.enabled.value_or(true));
            // An empty checked leaves checkability and mark untouched; once a command was marked
            // it stays checkable.
            if (update.checked) {
                action.setCheckable(true);
                action.setChecked(*update.checked);
            }
        });
    }
}

CommandUpdate UpdateCommand(int32_t id, const CommandContext& context)
{
    const DocumentCommand* command = FindDocumentCommand(id);
    // Unknown id: both fields empty, so the button keeps its state.
    if (!command) return {};
    if (!command->rule) return Enabled(true);
    return command->rule(id, context);
}

}  // namespace morvak
