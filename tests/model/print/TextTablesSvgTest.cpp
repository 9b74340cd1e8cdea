/*
 * Builds two labels on one paper and checks their SVG output. One label holds texts in many
 * alignment, sizing, turn and font settings plus a data-driven grid; the other holds merged,
 * dashed and turned tables. For each label, the SVG from printtest::LabelSvg must pass xmllint.
 * Its rsvg-convert rendering must also carry the same ink as the label's own raster, within that
 * label's reach in dots. Every element and the paper are built at the one resolution kDpi.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PrintTestSupport.h"
#include "model/print/KGrid.h"
#include "model/print/KLabel.h"
#include "model/print/KPaper.h"
#include "model/print/KTable.h"
#include "platform/LogFont.h"
#include "tests/support/TestSupport.h"

namespace text_tables_svg_test {

using namespace morvak;

namespace {

// Resolution given to every element and to the paper, so the paper's size in dots, and with it the
// raster size compared, follows from it.
constexpr int32_t kDpi = 203;

// One text element: its box and turn, whether it lays out on a single line, its content, and an
// optional hook for further record fields; a null hook keeps what TextRecordAt set.
struct TextCase {
    int32_t x, y, width, height, angle;
    bool singleLine;
    const char16_t* content;
    void (*style)(TextRecord&);
};

// Starts from an Arial record of weight 400 at the case's box and sets the angle before the style
// hook, so a hook can still change it; content is set only after the KLabel is built from the
// record.
std::unique_ptr<KLabel> Text(const TextCase& textCase)
{
    TextRecord r =
        printtest::TextRecordAt(textCase.x, textCase.y, textCase.width, textCase.height, QStringLiteral("Arial"), 400, textCase.singleLine);
    r.angle = textCase.angle;
    if (textCase.style) textCase.style(r);
    auto label = std::make_unique<KLabel>(kDpi, r);
    // The case holds a UTF-16 literal, so the Chinese text is read with no narrow-string
    // conversion.
    label->content = QString::fromUtf16(textCase.content);
    return label;
}

// Texts in every mode, some turned, dark on light or light on dark so that thresholds keep them.
std::vector<std::unique_ptr<KElement>> Texts()
{
    // The first eight cases are single-line texts in a left column, 500 apart except after the
    // 500-high box where the step is 600; the next four are multi-line in a second column at x
    // 4000; the last two are turned 90 and 200.
    const TextCase cases[] = {
        {300, 200, 3000, 400, 0, true, u"Left 0123", nullptr},
        {300, 700, 3000, 400, 0, true, u"Centre", [](TextRecord& r) { r.hAlign = 1; }},
        {300, 1200, 3000, 400, 0, true, u"Right",
         [](TextRecord& r) {
             r.hAlign = 2;
             r.backColor = 0x00FFFF;
         }},
        {300, 1700, 1500, 400, 0, true, u"Squeezed into half", [](TextRecord& r) { r.shrinkToFit = 1; }},
        {300, 2200, 100, 400, 0, true, u"Auto size",
         [](TextRecord& r) {
             // Auto size is paired with a box only 100 wide, so the given width cannot hold the
             // text as it stands.
             r.autoSize = 1;
             r.invert = 1;
         }},
        {300, 2700, 3000, 400, 0, true, u"Box background",
         [](TextRecord& r) {
             r.boxBackground = 1;
             r.backColor = 0x400000;
             r.foreColor = 0xFFFFFF;
         }},
        {300, 3200, 3000, 500, 0, true, u"Bold italic underline",
         [](TextRecord& r) {
             // The font height matches the 500-high box of this case, and bold, italic and
             // underline are set together on one text.
             r.font.lfHeight = 500;
             r.font.lfWeight = 700;
             r.font.lfItalic = r.font.lfUnderline = 1;
         }},
        {300, 3800, 3000, 500, 0, true, u"中文标签 宋体",
         [](TextRecord& r) {
             // A face name outside ASCII, set through SetFaceName, with text in that script.
             SetFaceName(r.font, QString::fromUtf16(u"宋体"));
             r.font.lfHeight = 500;
         }},
        {4000, 200, 2500, 1400, 0, false, u"Wrapped text centred in its box, both ways",
         [](TextRecord& r) {
             r.hAlign = 1;
             r.vAlign = 1;
         }},
        {4000, 1800, 2500, 800, 0, false, u"Shrunk until the whole of this text fits the box",
         [](TextRecord& r) { r.shrinkToFit = 1; }},
        {4000, 2800, 2500, 1600, 0, false, u"Spaced\nlines 150\nright",
         [](TextRecord& r) {
             r.lineSpacing = 150;
             r.hAlign = 2;
         }},
        {4000, 4600, 100, 100, 0, false, u"Auto\nsized", [](TextRecord& r) { r.autoSize = 1; }},
        {7300, 300, 2000, 400, 90, true, u"Turned 90", nullptr},
        {9600, 5400, 2500, 1000, 200, false, u"Turned 200 and wrapped",
         [](TextRecord& r) {
             // White on a black box background keeps this turned text light on dark, as the
             // thresholded comparison needs.
             r.boxBackground = 1;
             r.backColor = 0x000000;
             r.foreColor = 0xFFFFFF;
         }},
    };
    std::vector<std::unique_ptr<KElement>> all;
    // Each case becomes one KLabel, in the order listed.
    for (const TextCase& textCase : cases) all.push_back(Text(textCase));
    return all;
}

// A six-row grid whose rows come from JSON data rather than from per-row records, in 300-high
// Arial with rules 25 wide.
std::unique_ptr<KGrid> DataGrid()
{
    GridRecord r;
    r.x = 6500;
    r.y = 2500;
    r.width = 3000;
    r.rowHeight = 450;
    r.rowCount = 6;
    r.rowsFromData = 1;
    r.lineWidth = 25;
    r.lineStyle = 0;
    SetFaceName(r.font, QStringLiteral("Arial"));
    r.font.lfHeight = 300;
    // Item and Qty read the data keys item and qty; Note has an empty DataSource and a fixed
    // Value, and is the only multiline column.
    r.columns = R"([{"Name":"Item","Value":"","DataSource":"item","Align":0,"Weight":2},
                    {"Name":"Qty","Value":"","DataSource":"qty","Align":2,"Weight":1},
                    {"Name":"Note","Value":"fixed","DataSource":"","Align":1,"Weight":2,"Multiline":1}])";
    auto grid = std::make_unique<KGrid>(kDpi, r);
    // Three data rows against a rowCount of six; qty is a JSON number, not a string.
    grid->SetRowsJson(R"([{"item":"Bolt M4","qty":120},{"item":"Nut","qty":7},{"item":"Washer wide","qty":3}])");
    return grid;
}

// Tables with a merged area, dashes, a turn and a fill.
std::vector<std::unique_ptr<KElement>> Tables()
{
    // A 3 × 3 table whose nine cells run row by row: cell 0 spans two columns and covers cell 1,
    // and cell 5 (row 1, column 2) spans two rows and covers cell 8 (row 2, column 2).
    TableRecord merged;
    merged.x = 500;
    merged.y = 500;
    merged.lineWidth = 30;
    merged.rowHeights = {500, 600, 500};
    merged.columnWidths = {1000, 800, 1200};
    merged.cells.resize(9);
    merged.cells[0].columnSpan = 2;
    merged.cells[1].covered = 1;
    merged.cells[5].rowSpan = 2;
    merged.cells[8].covered = 1;
    // The copies keep the merge layout, so between the three tables only position, line style,
    // fill and angle differ.
    TableRecord dashed = merged;
    dashed.x = 4500;
    dashed.lineStyle = 3;
    dashed.fillColor = 0x606060;  // dark: the fill shows in the thresholded comparison
    TableRecord turned = merged;
    turned.x = 7500;
    turned.y = 2500;
    // A turn of 315 puts the table's rules off both axes.
    turned.angle = 315;
    std::vector<std::unique_ptr<KElement>> all;
    for (const TableRecord& r : {merged, dashed, turned}) all.push_back(std::make_unique<KTable>(kDpi, r));
    return all;
}

}  // namespace

TEST(TextTablesSvg, ValidXmlThatRendersAsDrawn)
{
    // xmllint checks well-formedness and rsvg-convert rasters the SVG; without either, the test is
    // skipped rather than failed.
    if (!qdktest::HaveTool("xmllint") || !qdktest::HaveTool("rsvg-convert"))
        QDK_SKIP_MISSING_TOOL() << "xmllint or rsvg-convert missing";
    PaperRecord record;
    record.width = 12000;
    record.height = 6500;
    record.backgroundColor = 0xFFFFFF;
    KPaper paper;
    paper.LoadRecord(kDpi, record);
    // Both rasters are compared at the paper's size in dots, not in record units.
    const int width = paper.dots.width, height = paper.dots.height;

    std::vector<std::unique_ptr<KElement>> texts = Texts();
    // The grid joins the texts, so one SVG holds both.
    texts.push_back(DataGrid());
    const struct {
        const char* name;
        std::vector<std::unique_ptr<KElement>> elements;
        int reach;  // dots: text outlines two, rules one
    } labels[] = {{"texts and a grid", std::move(texts), 2}, {"tables", Tables(), 1}};
    for (const auto& label : labels) {
        SCOPED_TRACE(label.name);
        const std::string svg = printtest::LabelSvg(paper, label.elements);
        const qdktest::CommandResult lint = qdktest::RunCommand("xmllint", {"--noout", "-"}, svg);
        // ASSERT ends this label on invalid XML, before its rendering is compared.
        ASSERT_EQ(lint.exitCode, 0) << lint.err;
        // The label's own raster and the rendered SVG must agree in ink up to reach dots: two for
        // text outlines, one for table rules.
        printtest::ExpectSameInk(printtest::LabelRaster(paper, label.elements), printtest::Rendered(svg, width, height),
                                 label.reach);
    }
}

}  // namespace text_tables_svg_test
