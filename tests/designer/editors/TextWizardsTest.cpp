// The single-line and multi-line text wizards, worked inside their modal loops with faked nested
// dialogs; and the header bands.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>

#include <QApplication>

#include "data/dialogs/CEditDateDlg.h"
#include "data/dialogs/CFormatDlg.h"
#include "data/dialogs/CFormatLuaPage.h"
#include "data/dialogs/CFormatTextPage.h"
#include "designer/editors/CFloatEdit.h"
#include "designer/editors/CLabelMultiline.h"
#include "designer/editors/CLabelWizard.h"
#include "designer/editors/FontGroup.h"
#include "designer/editors/WizardBand.h"
#include "model/design/DLabelMultiline.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DPaper.h"
#include "platform/LogFont.h"
#include "tests/designer/editors/WizardDriver.h"
#include "ui/FeedbackRecorder.h"
#include "ui/ResourceTable.h"

namespace text_wizards_test {

namespace {

using namespace morvak;
using namespace wizardtest;

// These are the control ids both text wizards share. The tests below show what each one does.
constexpr int kSource = 13203, kName = 13202, kFormat = 13212, kFormatButton = 15228, kSerial = 15224,
              kFactorButton = 15226, kPreview = 15211, kKeyword = 15220, kAutoSize = 13209, kShrink = 15268,
              kAreaInverse = 13213, kInverse = 13211, kLeft = 13249, kRight = 13250, kCentre = 13251,
              kFontBox = 13205, kChooseFont = 13206;
constexpr int kPlain = CLabelWizard::kPlainTextId, kList = CLabelWizard::kListId, kDate = CLabelWizard::kDateId,
              kDefine = CLabelWizard::kDefineId;
constexpr int kTop = CLabelMultiline::kTopId, kBottom = CLabelMultiline::kBottomId,
              kMiddle = CLabelMultiline::kMiddleId, kLineScale = CLabelMultiline::kLineScaleId,
              kLineHeight = CLabelMultiline::kLineHeightId;

// The weight defaults to 400, and the face and height are set from the arguments.
LOGFONTW Font(const QString& face, int32_t height, int32_t weight = 400)
{
    LOGFONTW lf;
    SetFaceName(lf, face);
    lf.lfHeight = height;
    lf.lfWeight = weight;
    return lf;
}

// Each test gets a fresh paper, fake nested dialogs and a feedback recorder. A dialogs field is
// set before the click that opens the matching nested dialog. The recorder collects the messages
// the wizards show.
struct TextWizardsTest : ::testing::Test {
    DPaper paper;
    FakeDialogs dialogs;
    FeedbackRecorder feedback;
};

// ---- font ----

TEST_F(TextWizardsTest, NewFontShowsNinePointsAndStoresItsLineHeight)
{
    CLabelWizard wizard(1, nullptr, nullptr);
    RunWizard(wizard, dialogs, [&] {
        // A new wizard shows the face with its point size: -12 pixels reads 9pt, and later -16
        // reads 12pt, a 3:4 ratio.
        EXPECT_EQ(Text(&wizard, kFontBox), "宋体(9pt)");
        EXPECT_TRUE(PressOk(wizard));
    });
    // OK doesn't store the raw -12. It stores WithLineHeight of it, the height kept in the
    // element.
    EXPECT_EQ(wizard.font.lfHeight, WithLineHeight(Font("宋体", -12)).lfHeight);

    DLabelSingleline element(paper);
    element.font = wizard.font;
    CLabelWizard again(1, nullptr, element, nullptr);
    // Building from an element converts the stored height back, so -12 returns.
    EXPECT_EQ(again.font.lfHeight, -12);
    RunWizard(again, dialogs, [&] { EXPECT_EQ(Text(&again, kFontBox), "宋体(9pt)"); });
}

TEST_F(TextWizardsTest, FontHeightsRoundTripThroughTheElement)
{
    // ToElement and FromElement are inverses for Arial -12 and 365. FromElement leaves 0 and
    // negative heights as they are.
    EXPECT_EQ(FontGroup::ToElement(Font("Arial", -12)).lfHeight, 365);  // as an old file's Arial -12 reads
    EXPECT_EQ(FontGroup::FromElement(Font("Arial", 365)).lfHeight, -12);
    EXPECT_EQ(FontGroup::FromElement(Font("宋体", 0)).lfHeight, 0);
    EXPECT_EQ(FontGroup::FromElement(Font("宋体", -20)).lfHeight, -20);

    // 12 pt bold chosen in the font dialog.
    dialogs.font = Font("宋体", -16, 700);
    CLabelMultiline wizard(1, nullptr, nullptr);
    RunWizard(wizard, dialogs, [&] {
        Click(&wizard, kChooseFont);
        EXPECT_EQ(Text(&wizard, kFontBox), "宋体(12pt)");
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_EQ(wizard.font.lfHeight, WithLineHeight(Font("宋体", -16, 700)).lfHeight);
    EXPECT_EQ(wizard.font.lfWeight, 700);
    DLabelMultiline element(paper);
    element.font = wizard.font;
    CLabelMultiline again(1, nullptr, element, nullptr);
    EXPECT_EQ(again.font.lfHeight, -16);
    EXPECT_EQ(again.font.lfWeight, 700);
    RunWizard(again, dialogs, [&] { EXPECT_EQ(Text(&again, kFontBox), "宋体(12pt)"); });
}

TEST_F(TextWizardsTest, AnUntouchedFontKeepsItsStoredHeight)
{
    // 318 has no whole-pixel size that converts back to it: a plain OK must not change it.
    DLabelMultiline element(paper);
    // 318 has no pixel size that converts back to it. The exact value comes out, so the height is
    // converted only when the font was changed.
    element.font = Font("宋体", 318);
    CLabelMultiline wizard(1, nullptr, element, nullptr);
    RunWizard(wizard, dialogs, [&] { EXPECT_TRUE(PressOk(wizard)); });
    EXPECT_EQ(wizard.font.lfHeight, 318);
}

TEST_F(TextWizardsTest, FontDialogWithoutANegativeHeightShowsAnEmptyBox)
{
    dialogs.font = Font("Arial", 0);
    CLabelWizard wizard(1, nullptr, nullptr);
    RunWizard(wizard, dialogs, [&] {
        Click(&wizard, kChooseFont);
        // A height of 0 from the font dialog leaves the box empty. The face and the 0 height are
        // still stored.
        EXPECT_EQ(Text(&wizard, kFontBox), "");
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_EQ(FaceName(wizard.font), "Arial");
    EXPECT_EQ(wizard.font.lfHeight, 0);
}

// ---- single-line ----

TEST_F(TextWizardsTest, NewSingleLineState)
{
    CLabelWizard wizard(1, nullptr, nullptr);
    const int result = RunWizard(wizard, dialogs, [&] {
        EXPECT_TRUE(Checked(&wizard, kAutoSize));
        // While autoSize is checked, the alignment, shrink and area-inverse controls are disabled.
        // The edit-kind radios stay disabled until a data source with preview editing is on.
        for (int id : {kLeft, kRight, kCentre, kShrink, kAreaInverse}) EXPECT_FALSE(Enabled(&wizard, id)) << id;
        EXPECT_TRUE(Checked(&wizard, kLeft));
        EXPECT_TRUE(Checked(&wizard, kPlain));
        for (int id : {kPlain, kList, kDate, kDefine}) EXPECT_FALSE(Enabled(&wizard, id)) << id;
        // The box 13210 is shown unchecked, yet printable comes out true.
        // SingleLineEditCopiesTheElement shows it checked for a non-printable element, so the box
        // reads as the opposite of printable.
        EXPECT_FALSE(Checked(&wizard, 13210));  // printable
        EXPECT_TRUE(PressOk(wizard));           // an empty content without a field is fine
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // An empty content with no field passes without any message.
    EXPECT_TRUE(feedback.entries.empty());
    EXPECT_TRUE(wizard.printable);
    EXPECT_TRUE(wizard.autoSize);
    EXPECT_EQ(wizard.binding.content, "");
    // A new label stores -1 as its background colour and 0 as its text colour.
    EXPECT_EQ(wizard.backColor, -1);
    EXPECT_EQ(wizard.textColor, 0);
}

TEST_F(TextWizardsTest, AutoSizeDisablesAlignmentYetOkTakesIt)
{
    CLabelWizard wizard(1, nullptr, nullptr);
    RunWizard(wizard, dialogs, [&] {
        // The first click unchecks autoSize, which enables alignment and shrink.
        Click(&wizard, kAutoSize);
        EXPECT_TRUE(Enabled(&wizard, kCentre));
        EXPECT_TRUE(Enabled(&wizard, kShrink));
        Click(&wizard, kInverse);
        EXPECT_TRUE(Enabled(&wizard, kAreaInverse));
        Click(&wizard, kCentre);
        // Checking autoSize again disables centre and area inverse, but OK still stores
        // horizontalAlign 1 and inverse true.
        Click(&wizard, kAutoSize);
        EXPECT_FALSE(Enabled(&wizard, kCentre));
        EXPECT_FALSE(Enabled(&wizard, kAreaInverse));
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_TRUE(wizard.autoSize);
    EXPECT_EQ(wizard.horizontalAlign, 1);
    EXPECT_TRUE(wizard.inverse);
}

TEST_F(TextWizardsTest, SwitchingEditKindsKeepsBothDefinitions)
{
    CLabelWizard wizard(1, nullptr, nullptr);
    const int result = RunWizard(wizard, dialogs, [&] {
        // Clicking kSource turns the data-source binding on. Typing a name and clicking kPreview
        // turn on preview editing.
        Click(&wizard, kSource);
        Type(&wizard, kName, "颜色");
        Click(&wizard, kPreview);
        // kDefine stays disabled while 普通文本 is checked.
        EXPECT_FALSE(Enabled(&wizard, kDefine));  // "普通文本" is checked
        Click(&wizard, kList);
        EXPECT_TRUE(Enabled(&wizard, kDefine));
        // listDefinition is set before the kDefine click, and the fake list dialog hands it back.
        dialogs.listDefinition = "list";
        Click(&wizard, kDefine);
        Click(&wizard, kDate);
        dialogs.dateDefinition = "date";
        Click(&wizard, kDefine);
        // Going back to the list kind makes editData the list definition. The date definition is
        // kept in its own field.
        Click(&wizard, kList);
        // Turning preview editing off disables kDefine and turning it on enables it again. So
        // kDefine needs both preview editing and a kind other than plain text.
        Click(&wizard, kPreview);
        EXPECT_FALSE(Enabled(&wizard, kDefine));
        Click(&wizard, kPreview);
        EXPECT_TRUE(Enabled(&wizard, kDefine));
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(wizard.editKind, 1);
    EXPECT_EQ(wizard.editData, "list");
    EXPECT_EQ(wizard.dateDefinition, "date");
    EXPECT_TRUE(wizard.binding.previewEditable);
}

TEST_F(TextWizardsTest, MissingDefinitionIsReportedFirst)
{
    CLabelWizard wizard(1, nullptr, nullptr);
    RunWizard(wizard, dialogs, [&] {
        Click(&wizard, kSource);
        Click(&wizard, kSerial);
        Click(&wizard, kPreview);
        Click(&wizard, kDate);
        // The OK checks run in a fixed order. A missing definition is reported first, then a
        // missing serial factor, then an empty data-source name. Each is reported only after the
        // one before it is satisfied.
        EXPECT_FALSE(PressOk(wizard));
        dialogs.dateDefinition = R"({"format":"YYYY"})";
        Click(&wizard, kDefine);
        EXPECT_FALSE(PressOk(wizard));
        // The factor choice is handed back when kFactorButton opens the fake factor dialog.
        dialogs.factor = FactorChoice{"F1", "箱号", "0001"};
        Click(&wizard, kFactorButton);
        EXPECT_FALSE(PressOk(wizard));
        Type(&wizard, kName, "日期");
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_EQ(feedback.Texts(), (QStringList{"请定义编辑类型！", "请选择流水因子！", "数据源名称不能为空！"}));
    // editKind 2 is the date kind, and 1 is the list kind.
    EXPECT_EQ(wizard.editKind, 2);
    EXPECT_EQ(wizard.editData, R"({"format":"YYYY"})");
}

TEST_F(TextWizardsTest, ClearingTheDataSourceClearsTheBinding)
{
    // The element is fully bound: data source, format, keyword, preview editing, serial factor and
    // list definition.
    DLabelSingleline element(paper);
    element.dataSource = "批号";
    element.format = "{0}";
    element.keyword = true;
    element.previewEditable = true;
    element.autoSerial = true;
    element.serialFactorId = "F1";
    element.editType = 1;
    element.editOptions = "list";
    element.rawContent = "B01";
    CLabelWizard wizard(1, nullptr, element, nullptr);
    RunWizard(wizard, dialogs, [&] {
        EXPECT_TRUE(Checked(&wizard, kKeyword));
        // This click unchecks the data source.
        Click(&wizard, kSource);
        EXPECT_TRUE(PressOk(wizard));
    });
    // OK clears every binding field and the edit data, but the raw content stays as the content.
    EXPECT_EQ(wizard.binding.dataSource, "");
    EXPECT_EQ(wizard.binding.formatText, "");
    EXPECT_FALSE(wizard.binding.keyword);
    EXPECT_FALSE(wizard.binding.previewEditable);
    EXPECT_FALSE(wizard.binding.autoSerial);
    EXPECT_EQ(wizard.editData, "");
    EXPECT_EQ(wizard.binding.content, "B01");
}

TEST_F(TextWizardsTest, DateKindOpensCheckedOnlyWhenBoundAndEditable)
{
    struct Case {
        bool bound, editable, dateShown;
    };
    // Cases: bound and editable, bound only, and editable only. Only the first shows the date
    // kind.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.bound << c.editable);
        DLabelSingleline element(paper);
        element.dataSource = c.bound ? "日期" : "";
        element.previewEditable = c.editable;
        element.editType = 2;
        element.editOptions = R"({"format":"YYYY-MM-DD"})";
        CLabelWizard wizard(1, nullptr, element, nullptr);
        // The constructor files editOptions under dateDefinition because editType is 2. This
        // happens whether or not the date radio is shown.
        EXPECT_EQ(wizard.dateDefinition, element.editOptions);
        EXPECT_EQ(wizard.listDefinition, "");
        EXPECT_EQ(wizard.editData, "");
        RunWizard(wizard, dialogs, [&] {
            // Otherwise 普通文本 is checked, and both the date radio and kDefine are disabled.
            EXPECT_EQ(Checked(&wizard, kDate), c.dateShown);
            EXPECT_EQ(Checked(&wizard, kPlain), !c.dateShown);
            EXPECT_EQ(Enabled(&wizard, kDefine), c.dateShown);
            EXPECT_EQ(Enabled(&wizard, kDate), c.dateShown);
        });
    }
}

TEST_F(TextWizardsTest, SingleLineEditCopiesTheElement)
{
    DLabelSingleline element(paper);
    element.printable = false;
    element.invert = true;
    element.autoSize = false;
    element.boxBackground = true;
    element.shrinkToFit = true;
    element.hAlign = 2;
    element.angle = -45;
    element.foreColor = 0x0000FF;
    element.backColor = 0x00FF00;
    element.rawContent = "品名";
    CLabelWizard wizard(1, nullptr, element, nullptr);
    RunWizard(wizard, dialogs, [&] {
        // The element isn't printable, so 13210 is checked.
        EXPECT_TRUE(Checked(&wizard, 13210));
        // Area inverse is enabled because autoSize is off and inversion is on.
        EXPECT_TRUE(Enabled(&wizard, kAreaInverse));
        EXPECT_TRUE(Checked(&wizard, kAreaInverse));
        EXPECT_TRUE(Checked(&wizard, kShrink));
        EXPECT_TRUE(Checked(&wizard, kRight));
        EXPECT_EQ(Text(&wizard, CLabelWizard::kContentId), "品名");
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_FALSE(wizard.printable);
    EXPECT_TRUE(wizard.areaInverse);
    EXPECT_TRUE(wizard.shrinkToFit);
    // A stored hAlign of 2 checks kRight and comes back as horizontalAlign 2.
    EXPECT_EQ(wizard.horizontalAlign, 2);
    EXPECT_EQ(wizard.angle, -45);
    EXPECT_EQ(wizard.textColor, 0x0000FF);
    EXPECT_EQ(wizard.backColor, 0x00FF00);
}

// ---- multi-line ----

TEST_F(TextWizardsTest, NewMultilineState)
{
    CLabelMultiline wizard(1, nullptr, nullptr);
    RunWizard(wizard, dialogs, [&] {
        EXPECT_TRUE(Checked(&wizard, kLeft));
        EXPECT_TRUE(Checked(&wizard, kTop));
        // With autoSize checked on a new multi-line wizard, every alignment, shrink and
        // line-height control is disabled.
        for (int id : {kLeft, kRight, kCentre, kTop, kBottom, kMiddle, kShrink, kLineScale, kLineHeight})
            EXPECT_FALSE(Enabled(&wizard, id)) << id;
        // With no stored spacing the line height shows 1.00.
        EXPECT_EQ(Text(&wizard, kLineHeight), "1.00");
        // The multi-line wizard has no keyword or serial controls, so both lookups give null.
        EXPECT_EQ(FindControl<QWidget>(&wizard, kKeyword), nullptr);
        EXPECT_EQ(FindControl<QWidget>(&wizard, kSerial), nullptr);
        EXPECT_TRUE(PressOk(wizard));
    });
    // A lineSpacing of 0 means no line scale is set.
    EXPECT_EQ(wizard.lineSpacing, 0);
    EXPECT_EQ(wizard.verticalAlign, 0);
}

TEST_F(TextWizardsTest, LineHeightFollowsAutoSizeShrinkAndScale)
{
    CLabelMultiline scaled(1, nullptr, nullptr);
    RunWizard(scaled, dialogs, [&] {
        Click(&scaled, kAutoSize);
        // With autoSize off, kLineScale is enabled. kLineHeight is enabled only once kLineScale is
        // checked.
        EXPECT_TRUE(Enabled(&scaled, kLineScale));
        EXPECT_FALSE(Enabled(&scaled, kLineHeight));
        Click(&scaled, kLineScale);
        EXPECT_TRUE(Enabled(&scaled, kLineHeight));
        Type(&scaled, kLineHeight, "2.5");
        Click(&scaled, kMiddle);
        EXPECT_TRUE(PressOk(scaled));
    });
    // The typed 2.5 is stored as 250, in hundredths.
    EXPECT_EQ(scaled.lineSpacing, 250);
    // kMiddle stores verticalAlign 1. A stored vAlign of 2 checks kBottom.
    EXPECT_EQ(scaled.verticalAlign, 1);

    CLabelMultiline shrunk(1, nullptr, nullptr);
    RunWizard(shrunk, dialogs, [&] {
        Click(&shrunk, kAutoSize);
        Click(&shrunk, kLineScale);
        Type(&shrunk, kLineHeight, "2.5");
        // Shrink disables the scale controls, and OK stores 0 despite the typed 2.5.
        Click(&shrunk, kShrink);
        EXPECT_FALSE(Enabled(&shrunk, kLineScale));
        EXPECT_FALSE(Enabled(&shrunk, kLineHeight));
        EXPECT_TRUE(PressOk(shrunk));
    });
    EXPECT_EQ(shrunk.lineSpacing, 0);
    EXPECT_TRUE(shrunk.shrinkToFit);

    CLabelMultiline autoSized(1, nullptr, nullptr);
    RunWizard(autoSized, dialogs, [&] {
        Click(&autoSized, kAutoSize);
        Click(&autoSized, kLineScale);
        // Checking autoSize again disables the scale controls, and OK stores 0.
        Click(&autoSized, kAutoSize);
        EXPECT_FALSE(Enabled(&autoSized, kLineScale));
        EXPECT_FALSE(Enabled(&autoSized, kLineHeight));
        EXPECT_TRUE(PressOk(autoSized));
    });
    EXPECT_EQ(autoSized.lineSpacing, 0);
}

TEST_F(TextWizardsTest, StoredLineSpacingOpens)
{
    struct Case {
        int32_t spacing;
        bool autoSize;
        bool scaled;
        const char* shown;
    };
    for (const Case c : {Case{150, false, true, "1.50"}, Case{0, false, false, "1.00"},
                         Case{150, true, false, "1.00"}, Case{200000, false, true, ""}}) {
        SCOPED_TRACE(c.spacing);
        DLabelMultiline element(paper);
        element.autoSize = c.autoSize;
        element.lineSpacing = c.spacing;
        element.vAlign = 2;
        CLabelMultiline wizard(1, nullptr, element, nullptr);
        RunWizard(wizard, dialogs, [&] {
            EXPECT_EQ(Checked(&wizard, kLineScale), c.scaled);
            EXPECT_EQ(Enabled(&wizard, kLineScale), !c.autoSize);
            EXPECT_EQ(Enabled(&wizard, kLineHeight), c.scaled);
            EXPECT_EQ(Text(&wizard, kLineHeight), c.shown);
            EXPECT_TRUE(Checked(&wizard, kBottom));
        });
    }
}

TEST_F(TextWizardsTest, MultilinePreviewEditableIsStoredWithoutADataSource)
{
    DLabelMultiline element(paper);
    element.previewEditable = true;
    // Multi-line raw content keeps its newline in the plain text edit.
    element.rawContent = "第一行\n第二行";
    CLabelMultiline wizard(1, nullptr, element, nullptr);
    RunWizard(wizard, dialogs, [&] {
        EXPECT_TRUE(Checked(&wizard, kPreview));
        EXPECT_EQ(Control<QPlainTextEdit>(&wizard, CLabelMultiline::kContentId)->toPlainText(), "第一行\n第二行");
        EXPECT_TRUE(PressOk(wizard));
    });
    // Preview editing is stored even though the element has no data source.
    EXPECT_TRUE(wizard.binding.previewEditable);
    EXPECT_EQ(wizard.binding.content, "第一行\n第二行");
}

TEST_F(TextWizardsTest, MultilineDataSourceAlsoSwitchesTheFormatButton)
{
    DLabelMultiline element(paper);
    element.dataSource = "说明";
    element.format = "{0}";
    CLabelMultiline wizard(1, nullptr, element, nullptr);
    RunWizard(wizard, dialogs, [&] {
        EXPECT_TRUE(Enabled(&wizard, kFormatButton));
        Click(&wizard, kSource);
        // Unchecking the source disables the name, 14046, the format, preview editing and the
        // format button.
        for (int id : {kName, 14046, kFormat, kPreview, kFormatButton}) EXPECT_FALSE(Enabled(&wizard, id)) << id;
        Click(&wizard, kSource);
        EXPECT_TRUE(Enabled(&wizard, kFormatButton));
        // After the third click the source is unchecked, so OK stores an empty data source and
        // format.
        Click(&wizard, kSource);
        EXPECT_TRUE(PressOk(wizard));
    });
    EXPECT_EQ(wizard.binding.dataSource, "");
    EXPECT_EQ(wizard.binding.formatText, "");
}

// ---- the real dialogs ----

TEST_F(TextWizardsTest, StandardDialogsHandBackOnlyConfirmedResults)
{
    QString definition = "kept";
    // Standard() opens the real dialogs. Rejecting one returns false and leaves the definition as
    // it was.
    qdktest::OnNextModal<CEditDateDlg>([](CEditDateDlg* editor) { editor->reject(); });
    EXPECT_FALSE(DialogFactory::Standard().EditDateDefinition(definition, nullptr));
    EXPECT_EQ(definition, "kept");

    qdktest::OnNextModal<CEditDateDlg>([](CEditDateDlg* editor) {
        // Pressing the default button and then accepting hands back a definition containing
        // YYYY-MM-DD.
        Click(editor, CEditDateDlg::kDefaultId);
        editor->accept();
    });
    EXPECT_TRUE(DialogFactory::Standard().EditDateDefinition(definition, nullptr));
    EXPECT_TRUE(definition.contains("YYYY-MM-DD")) << definition.toStdString();

    uint8_t kind = 0;
    QString format = "{0}";
    qdktest::OnNextModal<CFormatDlg>([](CFormatDlg* editor) { editor->reject(); });
    // Rejecting the format dialog returns false and leaves kind and format untouched.
    EXPECT_FALSE(DialogFactory::Standard().EditFormat(1, {{"条码", "1"}}, kind, format, nullptr));
    EXPECT_EQ(format, "{0}");

    // The editor opens on the given kind with the variables offered in order; OK hands back its kind and text.
    QList<QPair<QString, QString>> offered;
    qdktest::OnNextModal<CFormatDlg>([&offered](CFormatDlg* editor) {
        // The Lua page lists the variables in the order they were passed.
        offered = editor->LuaPage()->variables.Entries();
        EXPECT_EQ(editor->TextPage()->Edit()->toPlainText(), "{0}");
        // With tab 1 current and Lua text set, accepting hands back kind 1 and that text.
        editor->Tabs()->setCurrentIndex(1);
        editor->LuaPage()->Edit()->setPlainText("function format(d) return d['批号'] end");
        editor->accept();
    });
    EXPECT_TRUE(DialogFactory::Standard().EditFormat(1, {{"条码", "1"}, {"批号", "A1"}}, kind, format, nullptr));
    EXPECT_EQ(offered, (QList<QPair<QString, QString>>{{"条码", "1"}, {"批号", "A1"}}));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(format, "function format(d) return d['批号'] end");
}

// ---- header bands ----

class PaintedWizard : public WizardBase {
public:
    // This minimal wizard uses a painted band with a title and subtitle. The fixed width of 400
    // keeps pixel positions fixed.
    PaintedWizard() : WizardBase({13380, "二维码向导", Band::Painted, "二维码对象", "定义二维码对象的内容和样式。"}, nullptr)
    {
        setFixedWidth(400);
    }
    // The init does nothing and OK always succeeds, so only the band is drawn and tested.
    void OnInitDialog() override {}
    bool OnOK() override { return true; }
};

TEST_F(TextWizardsTest, PaintedBandIsWhiteWithTheTitleInItsBox)
{
    PaintedWizard wizard;
    QImage band;
    // The running wizard is grabbed and converted to RGB32, so its pixels compare directly with
    // qRgb values.
    RunWizard(wizard, dialogs, [&] { band = wizard.grab().toImage().convertToFormat(QImage::Format_RGB32); });
    ASSERT_GE(band.height(), 60);
    // The title is drawn in Arial 14 bold from x 20, so its ink can't reach past 20 plus the
    // title's advance.
    const QFont titleFont = LogFontToQFont(Font("Arial", 14, 700));
    const int titleRight = 20 + QFontMetrics(titleFont).horizontalAdvance("二维码对象");
    int inkLeft = band.width(), inkRight = -1, inkTop = band.height(), inkBottom = -1;
    // Rows 0 to 29 hold the title, and any pixel that isn't white counts as ink.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < band.width(); ++x) {
            if (band.pixel(x, y) == qRgb(255, 255, 255)) continue;
            inkLeft = std::min(inkLeft, x);
            inkRight = std::max(inkRight, x);
            inkTop = std::min(inkTop, y);
            inkBottom = std::max(inkBottom, y);
        }
    }
    ASSERT_GE(inkRight, 0) << "no title ink";
    EXPECT_GE(inkLeft, 20);
    EXPECT_LE(inkRight, titleRight);
    // The title ink must lie between rows 10 and 24.
    EXPECT_GE(inkTop, 10);
    EXPECT_LE(inkBottom, 24);
    // The subtitle's rows: white apart from ink right of x 40; the band ends white at row 58.
    for (int y = 30; y < 59; ++y) {
        // Left of x 40, rows 30 to 58 must stay white.
        for (int x = 0; x < 40; ++x) ASSERT_EQ(band.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    }
    for (int x = 0; x < band.width(); ++x) ASSERT_EQ(band.pixel(x, 58), qRgb(255, 255, 255)) << x;
}

TEST_F(TextWizardsTest, TextWizardsDrawTheBandPictureAtTheCorner)
{
    // The band picture is a 495×60 bitmap resource.
    const QImage picture = LoadBitmapResource(13251).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(495, 60));
    CLabelWizard wizard(1, nullptr, nullptr);
    QImage shown;
    RunWizard(wizard, dialogs, [&] { shown = wizard.grab().toImage().convertToFormat(QImage::Format_RGB32); });
    // Only the overlap is compared, in case the wizard is narrower than the picture.
    const int width = std::min(shown.width(), picture.width());
    ASSERT_GT(width, 300);
    EXPECT_EQ(shown.copy(0, 0, width, 60), picture.copy(0, 0, width, 60));
}

}  // namespace

// The header band reaches the text wizard's right edge, however wide the wizard is laid out.
TEST_F(TextWizardsTest, TheHeaderBandSpansTheWizard)
{
    CLabelWizard wizard(1, nullptr, nullptr);
    // The wizard is shown and pending events are processed so the layout settles its final widths.
    wizard.show();
    QApplication::processEvents();
    auto* band = wizard.findChild<WizardBand*>();
    ASSERT_NE(band, nullptr);
    // The band must be wider than the 495-pixel picture, so that the area past it gets tested.
    ASSERT_GT(band->width(), 495);
    EXPECT_EQ(band->width(), wizard.width());
    const QImage shown = band->grab().toImage();
    // Each sampled column past the picture, at row 5, must match the picture's last column. So the
    // band fills the rest of its width with that column's colour.
    const QColor lastPictureColumn = shown.pixelColor(494, 5);
    for (int x : {495, shown.width() / 2 + 248, shown.width() - 1})
        EXPECT_EQ(shown.pixelColor(x, 5), lastPictureColumn) << x;
}

}  // namespace text_wizards_test
