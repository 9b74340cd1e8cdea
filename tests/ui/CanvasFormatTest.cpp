// Formatting the selection and the properties window's setters on the design surface.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <sstream>

#include "model/file/RecordClamp.h"
#include "platform/LogFont.h"
#include "tests/ui/CanvasObjects.h"

namespace uitest {
namespace {

using morvak::DBarcode;
using morvak::DBarcode2D;
using morvak::DBox;
using morvak::DGrid;
using morvak::DImage;
using morvak::DLabel;
using morvak::DLine;
using morvak::DPath;
using morvak::DTriangle;
using morvak::DWordArt;
using morvak::PropertyValue;
using morvak::UIBaseCanvas;

template <class... Values>
std::string Join(Values... values)
{
    std::ostringstream out;
    const char* separator = "";
    ((out << separator << values, separator = " "), ...);
    return out.str();
}

template <class Element>
Element& As(DElement* object)
{
    return *dynamic_cast<Element*>(object);
}

TEST(CanvasFormat, SelectionSettersChangeSuitableObjectsAndTheCurrentFormat)
{
    using Setup = std::function<std::vector<DElement*>(ObjectFixture&)>;
    using State = std::function<std::string(UIBaseCanvas&, const std::vector<DElement*>&)>;
    const Setup text500 = [](ObjectFixture& f) -> std::vector<DElement*> {
        auto* text = f.Text("ABC");
        LOGFONTW font = text->font;
        font.lfHeight = 500;
        text->SetFont(font);
        return {text};
    };
    const State textHeight = [](UIBaseCanvas& c, const std::vector<DElement*>& o) {
        return Join(As<DLabel>(o[0]).font.lfHeight, c.defaultFont.lfHeight);
    };
    const struct {
        const char* what;
        Setup objects;  // the selection, in this order
        std::function<bool(UIBaseCanvas&)> run;
        bool result;
        std::vector<std::string> calls;
        State state;
        std::string expected;
    } cases[] = {
        {"size 9: 12 px of 宋体, 12.63 px a line",
         text500,
         [](UIBaseCanvas& c) { return c.SetSelectionFontSize(9); },
         true,
         {"data:3", "properties"},
         textHeight,
         "334 -12"},
        {"size -9",
         text500,
         [](UIBaseCanvas& c) { return c.SetSelectionFontSize(-9); },
         true,
         {"data:3", "properties"},
         textHeight,
         "334 -12"},
        {"the size the text shows (500: 18 px, 14 pt) keeps its height",
         text500,
         [](UIBaseCanvas& c) { return c.SetSelectionFontSize(14); },
         false,
         {},
         textHeight,
         "500 -19"},
        {"size of an extreme value stays within a file's font heights",
         text500,
         [](UIBaseCanvas& c) { return c.SetSelectionFontSize(INT32_MIN); },
         true,
         {"data:3", "properties"},
         textHeight,
         "100000 -1333333"},
        {"bold on a text and a line",
         [](ObjectFixture& f) -> std::vector<DElement*> {
             return {f.Text("ABC"), DLine::CreateAt(f.canvas->paper, {0, 0}, {500, 0}).release()};
         },
         [](UIBaseCanvas& c) { return c.SetSelectionBold(true); },
         true,
         {"data:3", "properties"},
         [](UIBaseCanvas&, const std::vector<DElement*>& o) {
             const DLine& line = As<DLine>(o[1]);
             return Join(As<DLabel>(o[0]).font.lfWeight, line.lineWidth, line.lineColor, line.lineStyle);
         },
         "700 20 0 0"},
        {"bold on lines only",
         [](ObjectFixture& f) -> std::vector<DElement*> {
             return {f.Add<DLine>(), f.Add<DLine>()};
         },
         [](UIBaseCanvas& c) { return c.SetSelectionBold(true); },
         false,
         {},
         [](UIBaseCanvas& c, const std::vector<DElement*>&) { return Join(c.defaultFont.lfWeight); },
         "700"},
        {"font name on word art",
         [](ObjectFixture& f) -> std::vector<DElement*> { return {f.Add<DWordArt>()}; },
         [](UIBaseCanvas& c) { return c.SetSelectionFontName("Arial"); },
         true,
         {"data:3", "properties"},
         [](UIBaseCanvas& c, const std::vector<DElement*>& o) {
             return Join(::FaceName(As<DWordArt>(o[0]).font).toStdString(), ::FaceName(c.defaultFont).toStdString());
         },
         "Arial Arial"},
        {"fill colour with nothing selected",
         [](ObjectFixture&) { return std::vector<DElement*>{}; },
         [](UIBaseCanvas& c) { return c.SetSelectionFillColor(0xFF); },
         false,
         {},
         [](UIBaseCanvas& c, const std::vector<DElement*>&) { return Join(c.defaultFillColor); },
         "255"},
        {"fill colour on a box",
         [](ObjectFixture& f) -> std::vector<DElement*> { return {f.Box(0, 0, 500, 500)}; },
         [](UIBaseCanvas& c) { return c.SetSelectionFillColor(0xFF); },
         true,
         {"data:3"},
         [](UIBaseCanvas& c, const std::vector<DElement*>& o) {
             return Join(As<DBox>(o[0]).fillColor, c.defaultFillColor);
         },
         "255 -1"},
        {"line colour on a line and an icon",
         [](ObjectFixture& f) -> std::vector<DElement*> {
             return {f.Add<DLine>(), f.Add<DPath>()};
         },
         [](UIBaseCanvas& c) { return c.SetSelectionLineColor(0xFF00); },
         true,
         {"data:3"},
         [](UIBaseCanvas& c, const std::vector<DElement*>& o) {
             return Join(As<DLine>(o[0]).lineColor, As<DPath>(o[1]).fillColor, As<DPath>(o[1]).backColor,
                         c.defaultLineColor);
         },
         "65280 65280 -1 0"},
        {"inverse of two texts, one inverse",
         [](ObjectFixture& f) -> std::vector<DElement*> {
             auto* inverse = f.Text("A");
             inverse->invert = true;
             return {inverse, f.Text("B")};
         },
         [](UIBaseCanvas& c) { return c.ToggleSelectionInverse(); },
         true,
         {"data:3", "properties"},
         [](UIBaseCanvas& c, const std::vector<DElement*>& o) {
             return Join(As<DLabel>(o[0]).invert, As<DLabel>(o[1]).invert, c.defaultInverse);
         },
         "1 1 1"},
        {"inverse with nothing selected",
         [](ObjectFixture&) { return std::vector<DElement*>{}; },
         [](UIBaseCanvas& c) { return c.ToggleSelectionInverse(); },
         false,
         {},
         [](UIBaseCanvas& c, const std::vector<DElement*>&) { return Join(c.defaultInverse); },
         "1"},
        {"centred on an auto-sized and a fixed text",
         [](ObjectFixture& f) -> std::vector<DElement*> {
             return {f.Text("A", {}, true), f.Text("A")};
         },
         [](UIBaseCanvas& c) { return c.SetSelectionTextHAlign(1); },
         true,
         {"data:3", "properties"},
         [](UIBaseCanvas& c, const std::vector<DElement*>& o) {
             const DLabel& fixed = As<DLabel>(o[1]);
             return Join(As<DLabel>(o[0]).hAlign, fixed.hAlign, c.defaultHAlign,
                         fixed.textOffsetX == (fixed.width - fixed.textWidth) / 2);
         },
         "1 1 1 1"},
        {"line width on a table and a text",
         [](ObjectFixture& f) -> std::vector<DElement*> {
             return {f.Add<morvak::DTable>(), f.Text("A")};
         },
         [](UIBaseCanvas& c) { return c.SetSelectionLineWidth(50); },
         true,
         {"data:3"},
         [](UIBaseCanvas& c, const std::vector<DElement*>& o) {
             return Join(As<morvak::DTable>(o[0]).lineWidth, c.defaultLineWidth);
         },
         "50 20"},
        {"inverse of one box",
         [](ObjectFixture& f) -> std::vector<DElement*> { return {f.Box(0, 0, 9, 9)}; },
         [](UIBaseCanvas& c) { return c.ToggleSelectionInverse(); },
         false,
         {},
         [](UIBaseCanvas& c, const std::vector<DElement*>&) { return Join(c.defaultInverse); },
         "0"},
        {"rotation -90 from 0",
         [](ObjectFixture& f) -> std::vector<DElement*> { return {f.Box(0, 0, 9, 9)}; },
         [](UIBaseCanvas& c) { return c.RotateSelection(-90); },
         true,
         {"data:3", "properties"},
         [](UIBaseCanvas&, const std::vector<DElement*>& o) { return Join(o[0]->angle); },
         "270"},
        {"rotation +1 from 359",
         [](ObjectFixture& f) -> std::vector<DElement*> {
             DBox* box = f.Box(0, 0, 9, 9);
             box->angle = 359;
             return {box};
         },
         [](UIBaseCanvas& c) { return c.RotateSelection(1); },
         true,
         {"data:3", "properties"},
         [](UIBaseCanvas&, const std::vector<DElement*>& o) { return Join(o[0]->angle); },
         "0"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ObjectFixture f;
        std::vector<DElement*> objects = row.objects(f);
        for (DElement*& object : objects)
            if (!f.canvas->elements.count(object->id)) object = f.Add(std::unique_ptr<DElement>(object));
        f.Select({});
        for (DElement* object : objects) f.canvas->ToggleSelected(object);
        f.manager.requests.clear();

        EXPECT_EQ(row.run(*f.canvas), row.result);
        EXPECT_EQ(f.Snapshots(), row.result ? 1u : 0u);
        EXPECT_EQ(f.listener.Take(), row.calls);
        EXPECT_EQ(f.manager.requests.empty(), !row.result) << "a change repaints";
        EXPECT_EQ(row.state(*f.canvas, objects), row.expected);
    }
}

TEST(CanvasFormat, SetElementPropertySetsTheNamedFieldOfThePaperOrOneObject)
{
    using Make = std::function<DElement*(ObjectFixture&)>;  // null: the paper
    using State = std::function<std::string(UIBaseCanvas&, DElement*)>;
    const Make paper = [](ObjectFixture&) -> DElement* { return nullptr; };
    const Make line = [](ObjectFixture& f) -> DElement* {
        return f.Add(DLine::CreateAt(f.canvas->paper, {0, 0}, {800, 0}));
    };
    const Make text = [](ObjectFixture& f) -> DElement* { return f.Text("ABC"); };
    const Make autoText = [](ObjectFixture& f) -> DElement* { return f.Text("ABC", {}, true); };
    const Make box = [](ObjectFixture& f) -> DElement* { return f.Box(0, 0, 1000, 600); };
    const auto triangle = [](int32_t kind) -> Make {
        return [kind](ObjectFixture& f) -> DElement* {
            auto* t = f.Add<DTriangle>();
            t->triangleKind = kind;
            t->width = t->height = 1000;
            return t;
        };
    };
    const auto code2D = [](const char* type, bool fixed) -> Make {
        return [type, fixed](ObjectFixture& f) -> DElement* {
            DBarcode2D* code = f.Code2D(type);
            code->fixedSize = fixed;
            return code;
        };
    };
    const Make barcode = [](ObjectFixture& f) -> DElement* { return f.Barcode(); };
    const Make wordArt = [](ObjectFixture& f) -> DElement* { return f.Add<DWordArt>(); };
    const Make serial = [](ObjectFixture& f) -> DElement* { return f.Add<morvak::DVariable>(); };

    const State paperSize = [](UIBaseCanvas& c, DElement*) { return Join(c.paper.width, c.paper.height); };
    const State position = [](UIBaseCanvas&, DElement* o) { return Join(o->x, o->y); };
    const State size = [](UIBaseCanvas&, DElement* o) {
        const Rect b = o->GetBounds();
        return Join(b.Width(), b.Height());
    };
    const State factors = [](UIBaseCanvas&, DElement* o) {
        const auto& code = As<DBarcode2D>(o);
        return Join(code.moduleWidth, code.moduleHeight);
    };
    const State barHeight = [](UIBaseCanvas&, DElement* o) {
        return Join(As<DBarcode>(o).moduleWidth, As<DBarcode>(o).barHeight);
    };

    const struct {
        const char* what;
        Make object;
        const char* name;
        PropertyValue value;
        bool result;
        bool repaints;
        State state;
        std::string expected;
    } cases[] = {
        {"paper dpi", paper, "DPI", 300, true, false, [](UIBaseCanvas& c, DElement*) { return Join(c.paper.dpi); },
         "300"},
        {"paper dpi 0", paper, "DPI", 0, false, false, [](UIBaseCanvas& c, DElement*) { return Join(c.paper.dpi); },
         "203"},
        {"paper columns 0", paper, "列数", 0, false, false, [](UIBaseCanvas& c, DElement*) { return Join(c.paper.columns); },
         "1"},
        {"paper rows 3", paper, "行数", 3, true, true, [](UIBaseCanvas& c, DElement*) { return Join(c.paper.rows); }, "3"},
        {"paper language", paper, "语言", QString("PPLA"), true, false,
         [](UIBaseCanvas& c, DElement*) { return c.paper.language.toStdString(); }, "PPLA"},
        {"paper pattern", paper, "底纹", QStringLiteral("布纹"), true, true,
         [](UIBaseCanvas& c, DElement*) { return Join(c.paper.backgroundPattern); }, "2"},
        {"paper pattern unknown", paper, "底纹", QStringLiteral("花纹"), false, false,
         [](UIBaseCanvas& c, DElement*) { return Join(c.paper.backgroundPattern); }, "0"},
        {"paper width 2.1 mm, truncated in single precision", paper, "宽度", 2.1f, true, true, paperSize, "209 6000"},
        {"paper width 12.345 mm", paper, "宽度", 12.345f, true, true, paperSize, "1234 6000"},
        {"paper height below 0.01 mm", paper, "高度", 0.004f, false, false, paperSize, "10000 6000"},
        {"paper height in whole mm", paper, "高度", 25, true, true, paperSize, "10000 2500"},
        {"paper width as text", paper, "宽度", QString("20"), false, false, paperSize, "10000 6000"},
        {"paper width not a number", paper, "宽度", std::numeric_limits<float>::quiet_NaN(), false, false, paperSize,
         "10000 6000"},
        {"paper columns", paper, "列数", 3, true, true,
         [](UIBaseCanvas& c, DElement*) { return Join(c.paper.columns); }, "3"},
        {"paper margin beyond a file's lengths", paper, "下边距", 1e9f, true, true,
         [](UIBaseCanvas& c, DElement*) { return Join(c.paper.bottomMargin); }, "1000000"},
        {"paper unknown name", paper, "厚度", 1.0f, false, false, paperSize, "10000 6000"},
        {"line width", line, "厚度", 0.5f, true, true,
         [](UIBaseCanvas&, DElement* o) { return Join(As<DLine>(o).lineWidth); }, "50"},
        {"line second end", line, "Y2", 12.5f, true, true,
         [](UIBaseCanvas&, DElement* o) { return Join(As<DLine>(o).x2, As<DLine>(o).y2); }, "800 1250"},
        {"line X moves the first end", line, "X", 3.0f, true, true,
         [](UIBaseCanvas&, DElement* o) { return Join(o->x, As<DLine>(o).x2); }, "300 800"},
        {"image field", [](ObjectFixture& f) -> DElement* { return f.Add<DImage>(); }, "数据件", QString("Pic"), true,
         false, [](UIBaseCanvas&, DElement* o) { return As<DImage>(o).dataSource.toStdString(); }, "Pic"},
        {"image width 0", [](ObjectFixture& f) -> DElement* { return f.Add<DImage>(); }, "宽度", 0.0f, false, false,
         size, "0 0"},
        {"text content", text, "内容", QString("XYZ"), true, true,
         [](UIBaseCanvas&, DElement* o) { return (As<DLabel>(o).content + As<DLabel>(o).rawContent).toStdString(); },
         "XYZXYZ"},
        {"text width 1.5 mm", text, "宽度", 1.5f, true, true,
         [](UIBaseCanvas&, DElement* o) { return Join(As<DLabel>(o).width); }, "200"},
        {"auto-sized text width", autoText, "宽度", 1.5f, false, false,
         [](UIBaseCanvas&, DElement* o) { return Join(As<DLabel>(o).width == 200); }, "0"},
        {"text colour", text, "字体颜色", 0xFF, true, true,
         [](UIBaseCanvas&, DElement* o) { return Join(As<DLabel>(o).foreColor); }, "255"},
        {"box corner beyond half the smaller side", box, "圆角", 5.0f, true, true,
         [](UIBaseCanvas&, DElement* o) { return Join(As<DBox>(o).cornerRadius); }, "300"},
        {"box height -1", box, "高度", -1.0f, false, false, size, "1000 600"},
        {"box position beyond a file's positions", box, "Y", -2e7f, true, true, position, "0 -1000000"},
        {"equilateral triangle width 20", triangle(0), "宽度", 20.0f, true, true, size, "2000 1732"},
        {"unknown triangle kind height", triangle(7), "高度", 17.32f, true, true, size, "1999 1732"},
        {"right isosceles triangle height 15", triangle(3), "高度", 15.0f, true, true, size, "1500 1500"},
        {"right triangle width", triangle(2), "宽度", 20.0f, true, true, size, "2000 1000"},
        {"QR factor", code2D("QR Code", false), "X方向放大因子", 4, true, true,
         [](UIBaseCanvas&, DElement* o) {
             const auto& code = As<DBarcode2D>(o);
             return Join(code.moduleWidth, code.moduleHeight, code.width, code.height);
         },
         "4 4 1051 1051"},  // 21 modules of 4 dots at 203 dpi
        {"QR factor clamped", code2D("QR Code", false), "放大因子", 250, true, true, factors, "100 100"},
        {"pdf 417 keeps its factors apart", code2D("pdf 417", false), "Y方向放大因子", 5, true, true, factors, "3 5"},
        {"QR side while not fixed", code2D("QR Code", false), "宽度", 20.0f, false, false, factors, "3 3"},
        {"fixed QR side", code2D("QR Code", true), "高度", 20.0f, true, true, size, "2000 2000"},
        {"fixed PDF 417 side", code2D("PDF 417", true), "宽度", 20.0f, true, true,
         [](UIBaseCanvas&, DElement* o) { return Join(As<DBarcode2D>(o).width); }, "2000"},
        {"barcode symbol height below the text line", barcode, "符号高度", 1, true, true, barHeight, "3 338"},
        {"barcode symbol height", barcode, "符号高度", 12.5f, true, true, barHeight, "3 1250"},
        {"barcode narrow bar clamped", barcode, "窄条宽度", 200, true, true, barHeight, "100 500"},
        {"barcode content the symbology refuses", barcode, "内容", QStringLiteral("条码"), false, false,
         [](UIBaseCanvas&, DElement* o) { return As<DBarcode>(o).content.toStdString(); }, "123456"},
        {"barcode content", barcode, "文字", QString("654321"), true, true,
         [](UIBaseCanvas&, DElement* o) {
             return (As<DBarcode>(o).content + As<DBarcode>(o).rawContent).toStdString();
         },
         "654321654321"},
        {"icon colour", [](ObjectFixture& f) -> DElement* { return f.Add<DPath>(); }, "填充颜色", 0xFF, true, true,
         [](UIBaseCanvas&, DElement* o) { return Join(As<DPath>(o).fillColor); }, "255"},
        {"icon colour as an unsigned COLORREF", [](ObjectFixture& f) -> DElement* { return f.Add<DPath>(); },
         "填充颜色", uint32_t{0xFFFFFFFF}, true, true,
         [](UIBaseCanvas&, DElement* o) { return Join(As<DPath>(o).fillColor); }, "-1"},
        {"word art effect", wordArt, "样式", QStringLiteral("向上弧形"), true, true,
         [](UIBaseCanvas&, DElement* o) { return Join(As<DWordArt>(o).effect); }, "6"},
        {"word art hollow", wordArt, "空心", QStringLiteral("是"), true, true,
         [](UIBaseCanvas&, DElement* o) { return Join(As<DWordArt>(o).outline); }, "1"},
        {"word art width 1 mm", wordArt, "宽度", 1.0f, true, true, size, "200 2000"},
        {"grid field", [](ObjectFixture& f) -> DElement* { return f.Add<DGrid>(); }, "数据件", QString("Rows"), true,
         false, [](UIBaseCanvas&, DElement* o) { return As<DGrid>(o).dataSource.toStdString(); }, "Rows"},
        {"serial number X", serial, "X", 1.0f, true, true, position, "100 0"},
        {"serial number width", serial, "宽度", 30.0f, false, false, size, "2000 2000"},
        {"equal value", box, "宽度", 10.0f, false, false, size, "1000 600"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ObjectFixture f;
        DElement* object = row.object(f);
        const int32_t id = object ? object->id : 0;
        f.manager.requests.clear();

        EXPECT_EQ(f.canvas->SetElementProperty(id, QString::fromUtf8(row.name), row.value), row.result);
        EXPECT_EQ(f.Snapshots(), row.result ? 1u : 0u);
        EXPECT_EQ(f.listener.Take(), row.result ? std::vector<std::string>{"data:3"} : std::vector<std::string>{});
        EXPECT_EQ(f.manager.requests.size(), row.repaints ? 1u : 0u);
        EXPECT_EQ(row.state(*f.canvas, object), row.expected);
    }

    ObjectFixture f;
    f.Box(0, 0, 9, 9);
    EXPECT_FALSE(f.canvas->SetElementProperty(999, "X", 1.0f)) << "no object has this id";
    EXPECT_EQ(f.Snapshots(), 0u);
}

TEST(CanvasFormat, SetElementFontTakesPointsOrPixelHeights)
{
    LOGFONTW points;
    points.lfHeight = 9;
    points.lfWeight = 700;
    ::SetFaceName(points, "Arial");
    LOGFONTW pixels = points;
    pixels.lfHeight = -12;

    using Make = std::function<DElement*(ObjectFixture&)>;
    const Make text = [](ObjectFixture& f) -> DElement* { return f.Text("ABC"); };
    const auto height = [](DElement* o) {
        if (auto* t = dynamic_cast<DLabel*>(o)) return t->font.lfHeight;
        if (auto* g = dynamic_cast<DGrid*>(o)) return g->font.lfHeight;
        return dynamic_cast<DWordArt*>(o)->font.lfHeight;
    };
    const struct {
        const char* what;
        Make object;
        const char* name;
        LOGFONTW font;
        bool result;
        int32_t height;
    } cases[] = {
        {"text in points: 9 pt is 12 px, 13.80 px a line", text, "字体", points, true, 365},
        {"text in pixels", text, "字体", pixels, true, 365},
        {"grid in pixels", [](ObjectFixture& f) -> DElement* { return f.Add<DGrid>(); }, "字体", pixels, true, 365},
        {"word art in points", [](ObjectFixture& f) -> DElement* { return f.Add<DWordArt>(); }, "字体", points, true,
         365},
        {"another name", text, "颜色", points, false, 318},
        {"a box", [](ObjectFixture& f) -> DElement* { return f.Box(0, 0, 9, 9); }, "字体", points, false, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ObjectFixture f;
        DElement* object = row.object(f);
        f.manager.requests.clear();
        EXPECT_EQ(f.canvas->SetElementFont(object->id, QString::fromUtf8(row.name), row.font), row.result);
        EXPECT_EQ(f.Snapshots(), row.result ? 1u : 0u);
        EXPECT_EQ(f.manager.requests.size(), row.result ? 1u : 0u);
        if (row.height) {
            EXPECT_EQ(height(object), row.height);
        }
    }

    ObjectFixture f;
    DElement* label = text(f);
    EXPECT_EQ(morvak::StoredLineHeight(pixels), 365) << "what the label reader makes of this font";
    EXPECT_FALSE(f.canvas->SetElementFont(0, "字体", points)) << "the paper has no font";
    ASSERT_TRUE(f.canvas->SetElementFont(label->id, "字体", pixels));
    EXPECT_EQ(::FaceName(As<DLabel>(label).font), "Arial");
    EXPECT_EQ(As<DLabel>(label).font.lfWeight, 700);
    EXPECT_FALSE(f.canvas->SetElementFont(label->id, "字体", pixels)) << "the same font again";
    EXPECT_EQ(f.Snapshots(), 1u);

    // The font as the window shows it (500 is 16 px, 12 pt of Arial) keeps its stored height.
    LOGFONTW stored = points;
    stored.lfHeight = 500;
    ASSERT_TRUE(As<DLabel>(label).SetFont(stored));
    for (const int32_t shown : {12, -16}) {
        LOGFONTW edited = points;
        edited.lfHeight = shown;
        EXPECT_FALSE(f.canvas->SetElementFont(label->id, "字体", edited)) << shown;
        EXPECT_EQ(As<DLabel>(label).font.lfHeight, 500);
    }
    LOGFONTW bigger = points;
    bigger.lfHeight = 13;
    ASSERT_TRUE(f.canvas->SetElementFont(label->id, "字体", bigger));
    EXPECT_EQ(As<DLabel>(label).font.lfHeight, 517) << "17 px, 19.55 px a line";
}

TEST(CanvasFormat, PicturesReadAChosenFileAndBarcodesTakeAChosenFont)
{
    QTemporaryDir dir;
    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("a.png")));
    ASSERT_TRUE(red.save(dir.filePath("b.bmp")));
    QFile text(dir.filePath("c.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
    text.close();

    ObjectFixture f;
    auto* image = f.Add<DImage>();
    image->width = 1000;
    image->height = 800;
    for (const QString name : {"c.png", "", "missing.bmp"})
        EXPECT_FALSE(f.canvas->SetElementProperty(image->id, "图标", name.isEmpty() ? name : dir.filePath(name))) << name.toStdString();
    EXPECT_FALSE(f.canvas->SetElementProperty(image->id, "图标", 5));
    EXPECT_EQ(image->picture, nullptr);
    for (const char* name : {"a.png", "b.bmp"}) {
        ASSERT_TRUE(f.canvas->SetElementProperty(image->id, "图标", dir.filePath(name))) << name;
        ASSERT_NE(image->picture, nullptr);
        EXPECT_EQ(image->picture->image.pixel(2, 1), QColor(Qt::red).rgb());
    }
    EXPECT_EQ(Join(image->width, image->height), "1000 800") << "the box stays";
    EXPECT_EQ(f.Snapshots(), 2u);

    // A 1-D code's text takes face and style; its height stays in module widths.
    DBarcode* barcode = f.Barcode();
    barcode->showText = true;
    barcode->Regenerate();
    const std::shared_ptr<const morvak::DPathInfo> before = barcode->symbol;
    LOGFONTW chosen;
    chosen.lfHeight = -12;
    chosen.lfItalic = 1;
    ::SetFaceName(chosen, "Courier New");
    ASSERT_TRUE(f.canvas->SetElementFont(barcode->id, "字体", chosen));
    EXPECT_TRUE(barcode->customFont);
    EXPECT_EQ(::FaceName(barcode->font), "Courier New");
    EXPECT_EQ(barcode->font.lfItalic, 1);
    EXPECT_EQ(barcode->font.lfHeight, morvak::DefaultBarcodeFont().lfHeight);
    ASSERT_NE(barcode->symbol, nullptr);
    EXPECT_NE(barcode->symbol, before) << "rebuilt";
    EXPECT_FALSE(f.canvas->SetElementFont(barcode->id, "字体", chosen)) << "the same font again";
    EXPECT_EQ(f.Snapshots(), 3u);
}

}  // namespace
}  // namespace uitest
