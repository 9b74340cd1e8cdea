// The label document's commands: the update rules, zoom, the arranging commands with their undo
// step, the size box, the text-format toggles, colours, the format painter and the tools.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/shell/DocumentCommands.h"
#include "model/design/DAction.h"
#include "model/design/DBarcode.h"
#include "model/design/DBox.h"
#include "model/design/DLabelMultiline.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DLine.h"
#include "model/design/DWordArt.h"
#include "tests/app/LabelDocumentSupport.h"

namespace {

using morvak::CommandContext;
using morvak::CommandUpdate;
using morvak::DElement;
using morvak::SelectionStats;
using morvak::UIBaseCanvas;
using qdktest::DocumentFixture;
using S = SelectionStats;

// The first member is the enabled state and the second the check mark; std::nullopt leaves that
// part unset, and CommandUpdate{} with both unset is what a command with no rule gets.
const CommandUpdate kOn{true, std::nullopt};
const CommandUpdate kOff{false, std::nullopt};
const CommandUpdate kChecked{true, true};
const CommandUpdate kUnchecked{true, false};
const CommandUpdate kMarkOnly{std::nullopt, true};
const CommandUpdate kNoMark{std::nullopt, false};

// Counters not listed keep their default in the context.
CommandContext Stats(std::initializer_list<std::pair<S::Counter, int32_t>> counts)
{
    CommandContext c;
    for (const auto& [counter, n] : counts) c.stats.counts[counter] = n;
    return c;
}

TEST(DocumentCommands, UpdateRulesFollowTheSelectionStatsAndSurface)
{
    // texts(n) selects n texts out of 5 objects; the second argument says how many of them are
    // multi-line.
    const auto texts = [](int32_t n, int32_t multiline = 0) {
        return Stats({{S::kSelected, n}, {S::kObjects, 5}, {S::kTexts, n}, {S::kMultilineTexts, multiline}});
    };
    // Takes the context by value, so each case changes its own copy.
    const auto with = [](CommandContext c, const std::function<void(CommandContext&)>& change) {
        change(c);
        return c;
    };
    const CommandContext none = Stats({{S::kObjects, 5}});
    const CommandContext twoLines = Stats({{S::kSelected, 2}, {S::kObjects, 5}, {S::kLines, 2}, {S::kShapes, 2}});
    const CommandContext lineAndBox =
        Stats({{S::kSelected, 2}, {S::kObjects, 5}, {S::kLines, 1}, {S::kBoxes, 1}, {S::kShapes, 2}});
    const CommandContext all = Stats({{S::kSelected, 5}, {S::kObjects, 5}, {S::kShapes, 5}, {S::kBoxes, 5}});
    const CommandContext three = Stats({{S::kSelected, 3}, {S::kObjects, 5}});

    struct Case {
        const char* what;
        CommandContext context;
        int32_t id;
        CommandUpdate expected;
    };
    // Rules read from the table: bold is checked from weight 700 (699 is not), an unknown
    // horizontal alignment such as 7 marks left, and fill is off with only lines or only texts but
    // on with nothing selected.
    const std::vector<Case> cases{
        {"cut without a selection", none, 32815, kOff},
        {"delete with one", texts(1), 32814, kOn},
        {"paste follows the clipboard", with(none, [](auto& c) { c.canPaste = true; }), 33847, kOn},
        {"no paste", none, 33847, kOff},
        {"rulers", with(none, [](auto& c) { c.rulers = true; }), 32805, kMarkOnly},
        {"grid off", none, 32806, kNoMark},
        {"painter armed", with(none, [](auto& c) { c.painter = true; }), 32812, kMarkOnly},
        {"bold without texts keeps its mark", with(twoLines, [](auto& c) { c.text.weight = 700; }), 32852, kOff},
        {"bold at 700", with(texts(1), [](auto& c) { c.text.weight = 700; }), 32852, kChecked},
        {"bold at 699", with(texts(1), [](auto& c) { c.text.weight = 699; }), 32852, kUnchecked},
        {"italic", with(texts(2), [](auto& c) { c.text.italic = true; }), 32853, kChecked},
        {"underline", texts(2), 32854, kUnchecked},
        {"inverse", with(texts(1), [](auto& c) { c.text.inverse = true; }), 32855, kChecked},
        {"centred marks 32860", with(texts(1), [](auto& c) { c.text.hAlign = 1; }), 32860, kChecked},
        {"centred unmarks 32859", with(texts(1), [](auto& c) { c.text.hAlign = 1; }), 32859, kUnchecked},
        {"odd alignment marks left", with(texts(1), [](auto& c) { c.text.hAlign = 7; }), 32859, kChecked},
        {"bottom marks 32864", with(texts(1, 1), [](auto& c) { c.text.vAlign = 2; }), 32864, kChecked},
        {"vertical needs a multi-line text", with(texts(1), [](auto& c) { c.text.vAlign = 2; }), 32864, kOff},
        {"font box without texts", twoLines, 32850, kOff},
        {"background colour with a text", texts(1), 32857, kOn},
        {"arc texts have no rule", none, 32865, kOn},
        {"fill with only lines", twoLines, 32868, kOff},
        {"fill with a line and a box", lineAndBox, 32868, kOn},
        {"fill with nothing selected", none, 32868, kOn},
        {"fill with only texts", texts(2), 32868, kOff},
        {"line colour with only lines", twoLines, 32867, kOn},
        {"line width with only texts", texts(2), 32869, kOff},
        {"line style with nothing selected", none, 32870, kOn},
        {"align with one", texts(1), 32825, kOff},
        {"same height with two", twoLines, 32827, kOn},
        {"spacing with two", twoLines, 32828, kOff},
        {"spacing with three", three, 32829, kOn},
        {"centre on paper without a selection", none, 32880, kOff},
        {"rotate with one", texts(1), 32893, kOn},
        {"to back with all", all, 32907, kOff},
        {"to front with all", all, 32908, kOff},
        {"to front with nothing", none, 32908, kOff},
        {"to front with some", three, 32908, kOn},
        {"properties with two", twoLines, 32956, kOff},
        {"properties with one", texts(1), 32956, kOn},
        {"quick entry", none, 32946, kOn},
        {"save has no rule", none, 32800, kOn},
        {"unknown id", none, 1, CommandUpdate{}},
        {"data table tool marks the table button", with(none, [](auto& c) { c.tool = 14; }), 32835, kMarkOnly},
        {"and its drop-down", with(none, [](auto& c) { c.tool = 14; }), 32842, kMarkOnly},
        {"not the selection tool", with(none, [](auto& c) { c.tool = 14; }), 32830, kNoMark},
        {"multi-line text tool", with(none, [](auto& c) { c.tool = 4; }), 32837, kMarkOnly},
        {"icon tool leaves the marks", with(none, [](auto& c) { c.tool = 11; }), 32830, CommandUpdate{}},
    };
    // The what text names the failing case in the message.
    for (const Case& c : cases)
        EXPECT_EQ(morvak::UpdateCommand(c.id, c.context), c.expected) << c.what;
}

TEST(DocumentCommands, EveryIdOnceWithItsText)
{
    std::set<int32_t> ids;
    for (const morvak::DocumentCommand& c : morvak::DocumentCommands()) {
        // insert().second is false for an id seen before, so a duplicate fails with its id.
        EXPECT_TRUE(ids.insert(c.id).second) << c.id;
        EXPECT_NE(c.text, nullptr);
    }
    // A command's text holds two parts split by a newline, both checked here.
    EXPECT_EQ(QString::fromUtf16(morvak::FindDocumentCommand(32824)->text), "将所选对象水平居中对齐\n对平居中对齐");
    EXPECT_EQ(QString::fromUtf16(morvak::FindDocumentCommand(32864)->text), "指定选中的文本对象的文字顶部对齐\n下对齐");
}

// A document with a new 60 × 40 mm label at 300 dpi on a 900 × 600 surface.
struct CommandFixture : DocumentFixture {
    CommandFixture()
    {
        morvak::DPaper paper;
        paper.width = 6000;
        paper.height = 4000;
        paper.dpi = 300;
        prompts.wizardPaper = paper;
        doc = Make();
        EXPECT_TRUE(doc->OnNewDocument());
        // The surface is sized and laid out before the tests place elements, and Take then clears
        // the host notices made during setup so each test sees only its own.
        canvas().SetSize(900, 600);
        canvas().Layout();
        host.Take();
    }
    UIBaseCanvas& canvas() { return doc->Canvas(); }
    template <class T>
    T* Add(std::unique_ptr<T> element)
    {
        // AddElement takes ownership; the cast back to T holds as long as it returns the element
        // passed in.
        return static_cast<T*>(canvas().AddElement(std::move(element)));
    }
    morvak::DBox* Box(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        return Add(morvak::DBox::CreateAt(canvas().paper, {left, top}, {right, bottom}));
    }
    morvak::DLabel* Text(bool multiline = false)
    {
        if (multiline) return Add(std::make_unique<morvak::DLabelMultiline>(canvas().paper));
        return Add(std::make_unique<morvak::DLabelSingleline>(canvas().paper));
    }
    void Select(std::initializer_list<DElement*> elements)
    {
        // Selection is cleared first and then built in list order, so the first element listed is
        // the first selected, the one arranging and the format painter read from.
        canvas().SelectElement(nullptr);
        for (DElement* e : elements) canvas().ToggleSelected(e);
    }
    // The undo cursor counts the undo steps taken, so a difference of one means exactly one step.
    int32_t Snapshots() { return canvas().UndoCursor(); }

    std::unique_ptr<morvak::CQDKProDoc> doc;
};

TEST(DocumentCommands, ReadsTheMarksFromTheSurface)
{
    CommandFixture f;
    morvak::DLabel* text = f.Text(true);
    // A multi-line text aligned bottom (2) and selected alone checks 32864 and unchecks 32862.
    text->vAlign = 2;
    morvak::DBox* box = f.Box(0, 0, 100, 100);
    f.Select({text});
    EXPECT_EQ(f.doc->UpdateCommandUi(32864), kChecked);
    EXPECT_EQ(f.doc->UpdateCommandUi(32862), kUnchecked);

    // Several selected: the marks show the defaults for new text.
    text->font.lfWeight = 700;
    f.canvas().defaultFont.lfWeight = 400;
    f.Select({text, box});
    EXPECT_EQ(f.doc->UpdateCommandUi(32852), kUnchecked);
    f.Select({text});
    EXPECT_EQ(f.doc->UpdateCommandUi(32852), kChecked);

    // With every object selected there is nothing to move past, so both are off; one box out of
    // several turns 32908 on.
    f.canvas().SelectAll();
    EXPECT_EQ(f.doc->UpdateCommandUi(32907), kOff);
    EXPECT_EQ(f.doc->UpdateCommandUi(32908), kOff);
    f.Select({box});
    EXPECT_EQ(f.doc->UpdateCommandUi(32908), kOn);
}

TEST(DocumentCommands, ZoomStepsStayInTheAllowedRange)
{
    CommandFixture f;
    UIBaseCanvas& c = f.canvas();
    // From index 14, 32811 goes to index 10, whose zoom equals the fitted zoom.
    c.SetZoomIndex(14);
    ASSERT_TRUE(f.doc->OnCommand(32811));
    EXPECT_EQ(c.zoomIndex, 10);
    EXPECT_FLOAT_EQ(c.zoom, c.fittedZoom);

    // At index 20, 32809 stays put with the zoom unchanged, while 32810 steps down to 19.
    c.SetZoomIndex(20);
    const float highest = c.zoom;
    f.doc->OnCommand(32809);
    EXPECT_EQ(c.zoomIndex, 20);
    EXPECT_EQ(c.zoom, highest);
    f.doc->OnCommand(32810);
    EXPECT_EQ(c.zoomIndex, 19);

    // Raising minZoomIndex to 12 clamps both 32811 and a further 32810 at 12.
    c.minZoomIndex = 12;
    f.doc->OnCommand(32811);
    EXPECT_EQ(c.zoomIndex, 12);
    f.doc->OnCommand(32810);
    EXPECT_EQ(c.zoomIndex, 12);
}

TEST(DocumentCommands, ArrangingMatchesTheFirstSelectedInOneUndoStep)
{
    struct Case {
        int32_t id;
        std::function<int32_t(const Rect&)> measure;
    };
    const std::vector<Case> cases{
        {32825, [](const Rect& r) { return r.right; }},
        {32826, [](const Rect& r) { return r.Width(); }},
        {32827, [](const Rect& r) { return r.Height(); }},
    };
    // A fresh fixture for each case, so one case's undo steps do not affect the next.
    for (const Case& c : cases) {
        CommandFixture f;
        morvak::DBox* first = f.Box(1000, 1000, 3000, 2000);
        morvak::DBox* second = f.Box(500, 2500, 1500, 2800);
        morvak::DBox* third = f.Box(2000, 100, 4500, 1500);
        // The first box is the reference; second and third are resized to its right edge, width or
        // height in turn.
        f.Select({first, second, third});
        const Rect before2 = second->GetBounds(), before3 = third->GetBounds();
        const int32_t snapshots = f.Snapshots();

        f.doc->OnCommand(c.id);
        EXPECT_EQ(c.measure(second->GetBounds()), c.measure(first->GetBounds())) << c.id;
        EXPECT_EQ(c.measure(third->GetBounds()), c.measure(first->GetBounds())) << c.id;
        // The reference itself keeps its right edge of 3000.
        EXPECT_EQ(first->GetBounds().right, 3000) << c.id;
        EXPECT_EQ(f.Snapshots(), snapshots + 1) << c.id;

        // Nothing left to change: no further step.
        f.doc->OnCommand(c.id);
        EXPECT_EQ(f.Snapshots(), snapshots + 1) << c.id;

        f.canvas().Undo();
        // Reads bounds by position in canvas.elements; the test takes positions 1 and 2 to be the
        // second and third boxes.
        const auto bounds = [&f](int index) {
            auto it = f.canvas().elements.begin();
            std::advance(it, index);
            return it->second->GetBounds();
        };
        EXPECT_EQ(bounds(1).right, before2.right) << c.id;
        EXPECT_EQ(bounds(1).bottom, before2.bottom) << c.id;
        EXPECT_EQ(bounds(2).right, before3.right) << c.id;
        EXPECT_EQ(bounds(2).bottom, before3.bottom) << c.id;
    }
}

TEST(DocumentCommands, SizeBoxTextAppliesOnlyWholePoints)
{
    struct Case {
        std::optional<QString> text;
        int32_t lineHeight;  // of the selected text afterwards
    };
    morvak::DPaper scratch;
    // The height a fresh single-line text starts with, expected whenever the box text is refused.
    const int32_t unchanged = morvak::DLabelSingleline(scratch).font.lfHeight;
    // "+12" and "12" both apply; 2147483647 is capped at 100000; fractions, negatives, an empty
    // box, a lone sign, inner spaces, numbers beyond int32 and no box at all change nothing.
    const std::vector<Case> cases{
        {"+12", 446},  // 16 px of 宋体, 16.84 px a line
        {"12", 446},
        {"2147483647", 100000},  // the highest a label file holds
        {"1.5", unchanged},
        {"-3", unchanged},
        {"", unchanged},
        {"+", unchanged},
        {"1 2", unchanged},
        {"9999999999", unchanged},
        {std::nullopt, unchanged},
    };
    for (const Case& c : cases) {
        CommandFixture f;
        morvak::DLabel* text = f.Text();
        f.Select({text});
        const int32_t snapshots = f.Snapshots();
        // The size box text the host reports; std::nullopt stands for no box.
        f.host.fontSize = c.text;
        f.doc->OnCommand(32851);
        const std::string what = c.text.value_or("<no box>").toStdString();
        EXPECT_EQ(text->font.lfHeight, c.lineHeight) << what;
        // Exactly one undo step when the height changed and none when it did not.
        EXPECT_EQ(f.Snapshots(), snapshots + (c.lineHeight == unchanged ? 0 : 1)) << what;
    }
}

TEST(DocumentCommands, BoldTogglesTheDefaultOneTextOrTheSelection)
{
    CommandFixture f;
    UIBaseCanvas& c = f.canvas();
    morvak::DLabel* text = f.Text();
    morvak::DLabel* other = f.Text(true);
    auto* barcode = f.Add(std::make_unique<morvak::DBarcode>(c.paper));
    auto* art = f.Add(std::make_unique<morvak::DWordArt>(c.paper));
    int32_t snapshots = f.Snapshots();

    // With only a barcode selected there is no text to toggle: the default stays 400 and no step
    // is taken.
    f.Select({barcode});
    f.doc->OnCommand(32852);
    EXPECT_EQ(c.defaultFont.lfWeight, 400);
    EXPECT_EQ(f.Snapshots(), snapshots);

    // With nothing selected only the default for new text toggles, no element changes, and no undo
    // step is added.
    f.Select({});
    f.doc->OnCommand(32852);
    EXPECT_EQ(c.defaultFont.lfWeight, 700);
    EXPECT_EQ(text->font.lfWeight, 400);
    EXPECT_EQ(f.Snapshots(), snapshots);
    f.doc->OnCommand(32852);
    EXPECT_EQ(c.defaultFont.lfWeight, 400);

    // One selected text toggles alone, leaving the default at 400, and the step is recorded as
    // kPropertiesChanged.
    f.Select({text});
    f.doc->OnCommand(32852);
    EXPECT_EQ(text->font.lfWeight, 700);
    EXPECT_EQ(c.defaultFont.lfWeight, 400);
    EXPECT_EQ(f.Snapshots(), ++snapshots);
    EXPECT_EQ(c.UndoList().At(c.UndoCursor()).kind, morvak::DAction::kPropertiesChanged);
    f.doc->OnCommand(32852);
    EXPECT_EQ(text->font.lfWeight, 400);
    snapshots = f.Snapshots();

    // Word art takes the italic toggle like a text.
    f.Select({art});
    f.doc->OnCommand(32853);
    EXPECT_EQ(art->font.lfItalic, 1);

    // Several: the negated default goes to all of them.
    f.Select({text, other});
    f.doc->OnCommand(32854);
    EXPECT_EQ(text->font.lfUnderline, 1);
    EXPECT_EQ(other->font.lfUnderline, 1);
    EXPECT_EQ(c.defaultFont.lfUnderline, 1);
}

TEST(DocumentCommands, ColoursGoToTheSelectionOrBecomeTheDefault)
{
    CommandFixture f;
    UIBaseCanvas& c = f.canvas();
    morvak::DLabel* text = f.Text();
    auto* art = f.Add(std::make_unique<morvak::DWordArt>(c.paper));
    morvak::DBox* box = f.Box(0, 0, 1000, 1000);
    const int32_t snapshots = f.Snapshots();

    // Text and word art take the colour while the box is skipped; the default stays 0 and one step
    // is taken.
    f.host.textColor = 0x0000FF;
    f.Select({text, art, box});
    f.doc->OnCommand(32856);
    EXPECT_EQ(text->foreColor, 0x0000FF);
    EXPECT_EQ(art->color, 0x0000FF);
    EXPECT_EQ(c.defaultTextColor, 0);
    EXPECT_EQ(f.Snapshots(), snapshots + 1);
    // Run again, nothing changes, so the colour becomes the default instead, with no new step.
    f.doc->OnCommand(32856);  // nothing changes: the default takes it
    EXPECT_EQ(c.defaultTextColor, 0x0000FF);
    EXPECT_EQ(f.Snapshots(), snapshots + 1);

    // With only word art selected, the background command sets the default text background to
    // 0xFFFFFF.
    f.Select({art});  // word art has no background
    f.doc->OnCommand(32857);
    EXPECT_EQ(c.defaultTextBackColor, 0xFFFFFF);

    f.host.fillColor = 0x00FF00;
    f.Select({box});
    f.doc->OnCommand(32868);
    EXPECT_EQ(box->fillColor, 0x00FF00);

    // Line width index 2 gives the box a line width of 30.
    f.host.lineWidthIndex = 2;
    f.doc->OnCommand(32869);
    EXPECT_EQ(box->lineWidth, 30);
    // Index −1 for width and style applies nothing, so neither command adds an undo step.
    f.host.lineWidthIndex = -1;
    f.host.lineStyleIndex = -1;
    const int32_t before = f.Snapshots();
    f.doc->OnCommand(32869);
    f.doc->OnCommand(32870);
    EXPECT_EQ(f.Snapshots(), before);
}

TEST(DocumentCommands, FormatPainterArmsFromTheFirstSelectedText)
{
    CommandFixture f;
    UIBaseCanvas& c = f.canvas();
    morvak::DBox* box = f.Box(0, 0, 1000, 1000);
    morvak::DLabel* text = f.Text();
    text->angle = 90;
    text->foreColor = 0x112233;
    text->font.lfWeight = 700;

    // A box alone has no text to copy from: the painter stays off and the selection is kept.
    f.Select({box});
    f.doc->OnCommand(32812);
    EXPECT_FALSE(c.painterMode);
    EXPECT_EQ(c.selection.size(), 1u);

    // The box comes first but the first selected text supplies angle, colour and font; arming
    // clears the selection and refreshes the host state.
    f.Select({box, text});
    const int refreshes = f.host.stateRefreshes;
    f.doc->OnCommand(32812);
    EXPECT_TRUE(c.painterMode);
    EXPECT_EQ(c.painterAngle, 90);
    EXPECT_EQ(c.painterTextColor, 0x112233);
    EXPECT_EQ(c.painterFont.lfWeight, 700);
    EXPECT_TRUE(c.selection.empty());
    EXPECT_GT(f.host.stateRefreshes, refreshes);
    EXPECT_EQ(f.doc->UpdateCommandUi(32812), kMarkOnly);

    // Running it again while armed turns the painter off.
    f.doc->OnCommand(32812);
    EXPECT_FALSE(c.painterMode);
}

TEST(DocumentCommands, ToolsSetTheToolOrOpenTheirMenus)
{
    CommandFixture f;
    UIBaseCanvas& c = f.canvas();
    // 32917 sets tool 14 and 32844 sets tool 15.
    f.doc->OnCommand(32917);
    EXPECT_EQ(c.tool, 14);
    f.doc->OnCommand(32844);
    EXPECT_EQ(c.tool, 15);
    // 32837 opens its drop-down through the host and leaves the tool as it was.
    f.doc->OnCommand(32837);
    EXPECT_EQ(f.host.Take(), QStringList{"dropdown:32837"});
    EXPECT_EQ(c.tool, 15);
    f.doc->OnCommand(32843);
    // The fixture's canvas is a uitest::FakeCanvas, whose last recorded call shows 32843 reached
    // its "rfid" handler.
    EXPECT_EQ(static_cast<uitest::FakeCanvas&>(c).calls.back(), "rfid");
    // The document does not take these ids and returns false.
    EXPECT_FALSE(f.doc->OnCommand(32946));  // the view's
    EXPECT_FALSE(f.doc->OnCommand(57601));
}

}  // namespace
