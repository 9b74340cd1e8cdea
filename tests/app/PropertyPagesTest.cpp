// The properties pages as row models, and edits made through their rows on a design surface.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <functional>

#include "app/properties/CPropertiesWnd.h"
#include "app/properties/PropertiesDocument.h"
#include "app/properties/PropertyGrid.h"
#include "app/properties/PropertyPages.h"
#include "model/design/DDiamond.h"
#include "model/design/DEllipse.h"
#include "model/file/RecordClamp.h"
#include "tests/ui/CanvasObjects.h"

namespace {

using morvak::DElement;
using morvak::PropertyKind;
using morvak::PropertyPage;
using morvak::PropertyRow;
using morvak::PropertyValue;
using uitest::ObjectFixture;

// Each row as "name:kind", "!" when read-only, a group's children in brackets.
QString Shape(const PropertyPage& page)
{
    // The table is indexed by PropertyKind's integer value, so its letters must keep the enum's
    // declaration order and length.
    QStringList rows;
    for (const PropertyRow& row : page) {
        static const char* const kKinds[] = {"G", "T", "F", "I", "K", "N", "P", "B", "C"};
        QString kind = kKinds[static_cast<int>(row.kind)];
        // A text row limited to its option list is marked L instead of its kind letter, as 语言 and
        // 空心 show.
        if (row.kind == PropertyKind::Text && row.optionsOnly) kind = "L";
        // A spin range replaces either letter, so the DPI row reads S50-10000.
        if (row.spin) kind = QStringLiteral("S%1-%2").arg(row.spin->minimum).arg(row.spin->maximum);
        QString text = row.name + ":" + kind + (row.Editable() ? "" : "!");
        // Recurses into the children, so a group reads like 尺寸:G!(宽度:F 高度:F).
        if (!row.children.empty()) text += "(" + Shape(row.children) + ")";
        rows << text;
    }
    return rows.join(' ');
}

// Every row after "编号" and "类型" carries the element's id; those two carry 0.
void ExpectIds(const PropertyPage& page, int32_t id, bool top = true)
{
    for (size_t i = 0; i < page.size(); ++i) {
        // Only the first two rows of the top level count as the header; nested calls pass
        // top=false, so a group's first children are still checked against the id.
        const bool header = top && i < 2;
        // Group rows themselves are skipped; only their children are checked, through the
        // recursive call below.
        if (page[i].kind != PropertyKind::Group) {
            // The row name is streamed so that a failure says which row carried the wrong id.
            EXPECT_EQ(page[i].elementId, header ? 0 : id) << page[i].name.toStdString();
        }
        ExpectIds(page[i].children, id, false);
    }
}

// The properties pane with the real pages on a fake surface, as the label document drives it.
struct PaneOnSurface : morvak::PropertiesDocument {
    // The pane reaches the document through a callback that returns this, and it gets the paper
    // and element page builders to fill its grid from.
    PaneOnSurface() : pane([this] { return this; }, {morvak::PaperPage, morvak::ElementPage}) {}

    morvak::UIBaseCanvas& Canvas() override { return *f.canvas; }
    void SelectElementById(int32_t id) override
    {
        // An id that is not in the element map leaves the selection as it was, but the page is
        // still rebuilt below.
        const auto found = f.canvas->elements.find(id);
        if (found != f.canvas->elements.end()) f.canvas->SelectElement(found->second.get());
        OnPropertiesChanged();
    }
    void OnPropertiesChanged() override
    {
        // With nothing selected the paper page is shown; otherwise the element page is built for
        // the last entry of the selection map.
        if (f.canvas->selection.empty())
            pane.ShowPaperProperties(f.canvas->elements, f.canvas->paper);
        else
            pane.ShowElementProperties(f.canvas->elements, f.canvas->selection.rbegin()->second);
    }
    // Nothing is redrawn in these tests, so this override does nothing.
    void UpdateAllViews() override {}

    // The tests read the page again after each edit instead of keeping rows found before it.
    const PropertyPage& Page() const { return pane.Grid()->Page(); }

    // Declared before pane, so the fixture and its canvas are built before the pane and are
    // destroyed after it.
    ObjectFixture f;
    morvak::CPropertiesWnd pane;
};

QString Value(const PropertyPage& page, const char* name, const char* child = nullptr)
{
    // With a child name, only that group's children are searched; otherwise the search takes the
    // name alone.
    const PropertyRow* row = child ? morvak::FindRow(page, QString(name), QString(child)) : morvak::FindRow(page, QString(name));
    return row ? row->ValueText() : QStringLiteral("<none>");
}

TEST(PropertyPages, PaperPageShowsTheLabelsSizeCountsAndFixedLists)
{
    morvak::DPaper paper;
    // Lengths are in hundredths of a millimetre: 6000 shows as 60.00 and a margin of 125 as 1.25.
    paper.width = 6000;
    paper.height = 4000;
    paper.dpi = 203;
    paper.language = "TSPL";
    // Pattern 7 reads 墙纹 here, and -1 reads 无 further down.
    paper.backgroundPattern = 7;
    paper.leftMargin = 125;
    const PropertyPage page = morvak::PaperPage(paper);
    EXPECT_EQ(Shape(page),
              "元素:T! DPI:S50-10000 语言:L 背景颜色:K 底纹:L 尺寸:G!(宽度:F 高度:F) 布局:G!(列数:S1-100 行数:S1-100) "
              "间距:G!(列间距:F 行间距:F) 边距:G!(左边距:F 右边距:F 上边距:F 下边距:F)");
    // Paper rows carry element id 0 throughout; top=false keeps the first two rows from being
    // treated as a header.
    ExpectIds(page, 0, false);
    EXPECT_EQ(Value(page, "元素"), "纸张");
    EXPECT_EQ(Value(page, "尺寸", "宽度"), "60.00");
    EXPECT_EQ(Value(page, "尺寸", "高度"), "40.00");
    // A group's own text joins its children's texts with ", ".
    EXPECT_EQ(Value(page, "尺寸"), "60.00, 40.00");
    EXPECT_EQ(Value(page, "DPI"), "203");
    EXPECT_EQ(Value(page, "布局", "列数"), "1");
    EXPECT_EQ(Value(page, "布局", "行数"), "1");
    EXPECT_EQ(Value(page, "边距", "左边距"), "1.25");
    EXPECT_EQ(Value(page, "语言"), "TSPL") << "a language outside the list is shown as it is";
    EXPECT_EQ(morvak::FindRow(page, u"语言")->options, QStringList({"ZPLII", "PPLA", "PPLB"}));
    EXPECT_EQ(Value(page, "底纹"), "墙纹");
    EXPECT_EQ(morvak::FindRow(page, u"底纹")->options, QStringList({"无", "箱纹", "布纹", "墙纹"}));
    paper.backgroundPattern = -1;
    EXPECT_EQ(Value(morvak::PaperPage(paper), "底纹"), "无");
    const PropertyRow* background = morvak::FindRow(page, u"背景颜色");
    EXPECT_EQ(background->automaticText, "默认");
    // 0xFFFFFF is white as a COLORREF.
    EXPECT_EQ(background->automaticColor, 0xFFFFFF);
    EXPECT_EQ(morvak::FindRow(page, u"DPI")->description, "指定打印机的DPI");
}

TEST(PropertyPages, EachKindHasItsRowsInOrder)
{
    using Make = std::function<DElement*(ObjectFixture&)>;
    // Turns a std::type_identity tag into a maker that adds a default element of that type to the
    // fixture.
    const auto shape = [](auto tag) -> Make {
        return [](ObjectFixture& f) -> DElement* { return f.Add<typename decltype(tag)::type>(); };
    };
    const QString position = "位置:G!(X:F Y:F)";
    const QString size = "大小:G!(宽度:F 高度:F)";
    const QString shapeRows = "厚度:F 颜色:G!(边框颜色:K 填充颜色:K) " + position + " " + size;
    const struct {
        const char* what;
        Make make;
        QString rows;
    } cases[] = {
        {"直线", shape(std::type_identity<morvak::DLine>{}),
         "厚度:F 颜色:K 位置:G!(X1:F Y1:F X2:F Y2:F)"},
        {"椭圆", shape(std::type_identity<morvak::DEllipse>{}), shapeRows},
        {"菱形", shape(std::type_identity<morvak::DDiamond>{}), shapeRows},
        {"三角形", shape(std::type_identity<morvak::DTriangle>{}), shapeRows},
        {"矩形", [](ObjectFixture& f) -> DElement* { return f.Box(1250, 800, 2250, 1400); },
         "厚度:F 圆角:F 颜色:G!(边框颜色:K 填充颜色:K) " + position + " " + size},
        {"表格", [](ObjectFixture& f) -> DElement* {
             return f.Add(morvak::DTable::CreateAt(f.canvas->paper, {0, 0}, 3, 2, 1000, 500, 20, 0, -1, 0));
         },
         "列数:I! 行数:I! 厚度:F 颜色:K " + position},
        {"动态表格", shape(std::type_identity<morvak::DGrid>{}),
         "数据件:T 字体:N 列数:I! 行数:I! 厚度:F 颜色:K " + position},
        {"图标", shape(std::type_identity<morvak::DPath>{}), "颜色:G!(填充颜色:K 背景颜色:K) " + position + " " + size},
        {"图片", shape(std::type_identity<morvak::DImage>{}), "数据件:T 图标:P " + position + " " + size},
        {"文本", [](ObjectFixture& f) -> DElement* { return f.Text("ABC"); },
         "数据件:T 内容:T 字体:N 颜色:G!(字体颜色:K 背景颜色:K) " + position + " " + size},
        {"多行文本", shape(std::type_identity<morvak::DLabelMultiline>{}),
         "数据件:T 内容:T 字体:N 颜色:G!(字体颜色:K 背景颜色:K) " + position + " " + size},
        {"二维码", [](ObjectFixture& f) -> DElement* { return f.Code2D("QR Code"); },
         "码字:T! 数据件:T 文字:T 放大因子:S1-100 " + position + " " + size},
        {"一维码", [](ObjectFixture& f) -> DElement* { return f.Barcode(); },
         "码字:T! 数据件:T 文字:T 窄条宽度:S1-100 符号高度:F 字体:N " + position},
        {"艺术字", shape(std::type_identity<morvak::DWordArt>{}),
         "样式:B 内容:T 字体:N 颜色:K 角度:S1-100 空心:L 厚度:F " + position + " " + size},
        {"流水号", shape(std::type_identity<morvak::DVariable>{}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh fixture, so element ids and counts do not carry over from earlier
        // cases.
        ObjectFixture f;
        DElement* element = c.make(f);
        const PropertyPage page = morvak::ElementPage(*element);
        // An empty expected shape means the kind shows no rows at all, as with 流水号.
        if (c.rows.isEmpty()) {
            EXPECT_TRUE(page.empty());
            continue;
        }
        // Every non-empty element page starts with the read-only 编号 and 类型 header rows.
        EXPECT_EQ(Shape(page), "编号:I! 类型:T! " + c.rows);
        EXPECT_EQ(Value(page, "编号"), QString::number(element->id));
        EXPECT_EQ(Value(page, "类型"), element->GetDisplayName());
        EXPECT_EQ(page[0].description, "选中元素编号");
        EXPECT_EQ(page[1].description, "选中元素类型");
        // The header carries 0 and every other row carries the element's id, which is how an edit
        // finds its element.
        ExpectIds(page, element->id);
    }
}

TEST(PropertyPages, ValuesDescriptionsAndOptionsOfTheElementPages)
{
    ObjectFixture f;
    auto* line = f.Add<morvak::DLine>();
    line->lineWidth = 20;
    // A lineWidth of 20 hundredths of a millimetre shows as 0.20.
    EXPECT_EQ(Value(morvak::ElementPage(*line), "厚度"), "0.20");

    const PropertyPage box = morvak::ElementPage(*f.Box(1250, 800, 2250, 1400));
    const PropertyRow* place = morvak::FindRow(box, u"位置");
    EXPECT_FALSE(place->Editable());
    // The group's text joins X and Y: a box starting at 1250, 800 shows 12.50, 8.00.
    EXPECT_EQ(place->ValueText(), "12.50, 8.00");
    EXPECT_EQ(morvak::FindRow(box, u"位置", u"X")->description, "矩形左上角相对于纸张左边的偏移量");
    EXPECT_EQ(morvak::FindRow(box, u"圆角")->description, "矩形的圆角半径");
    const PropertyRow* fill = morvak::FindRow(box, u"颜色", u"填充颜色");
    EXPECT_EQ(fill->automaticText, "无");
    // The value is compared unsigned: all ones, the same bits as the -1 that the 填充颜色 edit below
    // stores for 无.
    EXPECT_EQ(static_cast<uint32_t>(fill->automaticColor), 0xFFFFFFFFu);
    const PropertyRow* border = morvak::FindRow(box, u"颜色", u"边框颜色");
    EXPECT_EQ(border->automaticText, "默认");
    EXPECT_EQ(border->automaticColor, 0);

    auto* triangle = f.Add<morvak::DTriangle>();
    EXPECT_EQ(morvak::FindRow(morvak::ElementPage(*triangle), u"大小", u"高度")->description, "三角形的高度");

    auto* art = f.Add<morvak::DWordArt>();
    art->effect = 9;
    art->outline = true;
    // PointSizeLineHeight turns 18 pt into the stored line height, and the row shows it back as
    // -18, minus points.
    art->font.lfHeight = morvak::PointSizeLineHeight(art->font, 18);
    PropertyPage page = morvak::ElementPage(*art);
    EXPECT_EQ(Value(page, "样式"), "自由拉伸");
    EXPECT_EQ(morvak::FindRow(page, u"样式")->description, "艺术字样式");
    EXPECT_EQ(Value(page, "空心"), "是");
    EXPECT_EQ(morvak::FindRow(page, u"空心")->options, QStringList({"否", "是"}));
    EXPECT_EQ(morvak::FindRow(page, u"字体")->font.lfHeight, -18);
    EXPECT_EQ(morvak::FindRow(page, u"字体")->description, "艺术字的字体");
    // Changing effect changes the style text on a rebuilt page: 9 reads 自由拉伸 and 6 reads 向上弧形.
    art->effect = 6;
    EXPECT_EQ(Value(morvak::ElementPage(*art), "样式"), "向上弧形");

    // The 1-D code's text height is kept in module widths: nine modules of 3 dots at 203 dpi make
    // a 3.38 mm line, the line height of an 8 pt text.
    page = morvak::ElementPage(*f.Barcode());
    EXPECT_EQ(morvak::FindRow(page, u"字体")->font.lfHeight, -8);
    EXPECT_EQ(Value(page, "码字"), "Code 128");

    page = morvak::ElementPage(*f.Add<morvak::DImage>());
    const PropertyRow* file = morvak::FindRow(page, u"图标");
    // An image with no file shows an empty value.
    EXPECT_EQ(file->ValueText(), "");
    // The filter is made of pairs, a description and then its patterns, separated by | and ended
    // by ||.
    EXPECT_EQ(file->fileFilter,
              "图标文件(*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif|所有文件(*.*)|*.*||");
    EXPECT_EQ(file->defaultExtension, ".bmp");
    EXPECT_EQ(file->description, "选择本地图标");
}

// An edit of a row goes through the pane to the surface under the row's id and name; the rebuilt
// page shows what was stored.
TEST(PropertyPages, EditsThroughTheRowsStoreWhatTheSurfaceAllows)
{
    using Make = std::function<DElement*(ObjectFixture&)>;
    using Stored = std::function<QString(ObjectFixture&, DElement*)>;
    // Reports the element's bounds as "width height" in hundredths of a millimetre.
    const auto sides = [](ObjectFixture&, DElement* e) {
        const auto b = e->GetBounds();
        return QStringLiteral("%1 %2").arg(b.Width()).arg(b.Height());
    };
    // A triangle of the given kind with 1000 × 1000 sides, so each case starts from the same size.
    const auto triangle = [](int32_t kind) -> Make {
        return [kind](ObjectFixture& f) -> DElement* {
            auto* t = f.Add<morvak::DTriangle>();
            t->triangleKind = kind;
            t->width = t->height = 1000;
            return t;
        };
    };
    // A 1000 × 1000 ellipse with fill 0xFF, so the 无 case has a real colour to replace.
    const Make ellipse = [](ObjectFixture& f) -> DElement* {
        auto* e = f.Add<morvak::DEllipse>();
        e->width = e->height = 1000;
        e->fillColor = 0xFF;
        return e;
    };
    const auto code2D = [](const char* type) -> Make {
        return [type](ObjectFixture& f) -> DElement* { return f.Code2D(type); };
    };
    // Reports the 2-D code's module width and height, which the 放大因子 row edits.
    const Stored factors = [](ObjectFixture&, DElement* e) {
        const auto* c = static_cast<morvak::DBarcode2D*>(e);
        return QStringLiteral("%1 %2").arg(c->moduleWidth).arg(c->moduleHeight);
    };
    const Make barcode = [](ObjectFixture& f) -> DElement* { return f.Barcode(); };
    const Make art = [](ObjectFixture& f) -> DElement* { return f.Add<morvak::DWordArt>(); };
    // The paper case has no element; the loop then passes id 0, and the paper page stays shown.
    const Make paper = [](ObjectFixture&) -> DElement* { return nullptr; };

    // Typed values are in the row's units: 0.5 mm stores 50, a 20 mm width on an equilateral
    // triangle stores 2000 wide and 1732 high (2000 × √3 / 2), factors 0 and 250 are held to the
    // 1–100 spin range as 1 and 100, and a 200 narrow bar stores 100.
    const struct {
        const char* what;
        Make make;
        const char* group;  // null: a top-level row
        const char* name;
        PropertyValue typed;
        bool changes;
        Stored stored;
        QString expected;
        QString shown;  // the rebuilt page's value; empty: not checked
    } cases[] = {
        {"line thickness", [](ObjectFixture& f) -> DElement* { return f.Add<morvak::DLine>(); }, nullptr, "厚度", 0.5f,
         true, [](ObjectFixture&, DElement* e) { return QString::number(static_cast<morvak::DLine*>(e)->lineWidth); },
         "50", "0.50"},
        {"rectangle radius", [](ObjectFixture& f) -> DElement* { return f.Box(0, 0, 1000, 600); }, nullptr, "圆角", 5.0f,
         true, [](ObjectFixture&, DElement* e) { return QString::number(static_cast<morvak::DBox*>(e)->cornerRadius); },
         "300", "3.00"},
        {"equilateral width", triangle(0), "大小", "宽度", 20.0f, true, sides, "2000 1732", ""},
        {"right isosceles height", triangle(3), "大小", "高度", 15.0f, true, sides, "1500 1500", ""},
        {"ellipse width 0", ellipse, "大小", "宽度", 0.0f, false, sides, "1000 1000", ""},
        {"ellipse width -1", ellipse, "大小", "宽度", -1.0f, false, sides, "1000 1000", ""},
        {"ellipse fill none", ellipse, "颜色", "填充颜色", -1, true,
         [](ObjectFixture&, DElement* e) { return QString::number(static_cast<morvak::DEllipse*>(e)->fillColor); }, "-1",
         "无"},
        {"fitted text width", [](ObjectFixture& f) -> DElement* { return f.Text("ABC", {}, true); }, "大小", "宽度",
         30.0f, false, [](ObjectFixture&, DElement* e) { return QString::number(static_cast<morvak::DLabel*>(e)->autoSize); },
         "1", ""},
        {"text width 1", [](ObjectFixture& f) -> DElement* { return f.Text("ABC"); }, "大小", "宽度", 1.0f, true,
         [](ObjectFixture&, DElement* e) { return QString::number(static_cast<morvak::DLabel*>(e)->width); }, "200",
         "2.00"},
        {"QR factor 4", code2D("QR Code"), nullptr, "放大因子", 4, true, factors, "4 4", "4"},
        {"QR factor 0", code2D("QR Code"), nullptr, "放大因子", 0, true, factors, "1 1", "1"},
        {"QR factor 250", code2D("QR Code"), nullptr, "放大因子", 250, true, factors, "100 100", "100"},
        {"PDF 417 factor", code2D("pdf 417"), nullptr, "放大因子", 5, true, factors, "5 3", "5"},
        {"2-D code width", code2D("QR Code"), "大小", "宽度", 30.0f, false,
         [](ObjectFixture&, DElement* e) { return QString::number(static_cast<morvak::DBarcode2D*>(e)->fixedSize); }, "0",
         ""},
        {"narrow bar 200", barcode, nullptr, "窄条宽度", 200, true,
         [](ObjectFixture&, DElement* e) { return QString::number(static_cast<morvak::DBarcode*>(e)->moduleWidth); },
         "100", "100"},
        {"bar height below the text", barcode, nullptr, "符号高度", 0.1f, true,
         [](ObjectFixture&, DElement* e) {
             // This case expects the 0.1 mm height to be raised to the text height.
             auto* b = static_cast<morvak::DBarcode*>(e);
             return QString::number(b->barHeight == b->TextHeight());
         },
         "1", ""},
        {"content Code 128 rejects", barcode, nullptr, "文字", QStringLiteral("条码"), false,
         [](ObjectFixture&, DElement* e) { return static_cast<morvak::DBarcode*>(e)->content; }, "123456", "123456"},
        {"word art style", art, nullptr, "样式", QStringLiteral("向上弧形"), true,
         [](ObjectFixture&, DElement* e) { return QString::number(static_cast<morvak::DWordArt*>(e)->effect); }, "6",
         "向上弧形"},
        {"word art hollow", art, nullptr, "空心", QStringLiteral("是"), true,
         [](ObjectFixture&, DElement* e) { return QString::number(static_cast<morvak::DWordArt*>(e)->outline); }, "1",
         "是"},
        {"word art filled", art, nullptr, "空心", QStringLiteral("否"), false,
         [](ObjectFixture&, DElement* e) { return QString::number(static_cast<morvak::DWordArt*>(e)->outline); }, "0",
         "否"},
        {"word art angle", art, nullptr, "角度", 150, true,
         [](ObjectFixture&, DElement* e) { return QString::number(static_cast<morvak::DWordArt*>(e)->circleStep); },
         "150", "150"},
        {"paper DPI 0", paper, nullptr, "DPI", 0, false,
         [](ObjectFixture& f, DElement*) { return QString::number(f.canvas->paper.dpi); }, "203", "203"},
        {"paper rows 0", paper, "布局", "行数", 0, false,
         [](ObjectFixture& f, DElement*) { return QString::number(f.canvas->paper.rows); }, "1", "1"},
        {"equal value", [](ObjectFixture& f) -> DElement* { return f.Box(0, 0, 1000, 600); }, "大小", "宽度", 10.0f,
         false, sides, "1000 600", "10.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh pane and surface for each case, so snapshot counts start at zero.
        PaneOnSurface p;
        ObjectFixture& f = p.f;
        DElement* element = c.make(f);
        p.SelectElementById(element ? element->id : 0);
        const PropertyRow* row = c.group ? morvak::FindRow(p.Page(), QString(c.group), QString(c.name))
                                         : morvak::FindRow(p.Page(), QString(c.name));
        ASSERT_NE(row, nullptr);
        // Only editable rows can send a change, so an edit through a read-only row would show
        // nothing about the surface.
        ASSERT_TRUE(row->Editable());
        // The change carries the row's kind, element id and name, so the surface is addressed the
        // same way the grid addresses it.
        const morvak::PropertyChange change{row->kind, row->elementId, row->name, c.typed, {}};
        // Holds the barcode's symbol from before the edit; dynamic_cast gives null for other
        // elements and for the paper's null element.
        const std::shared_ptr<const morvak::DPathInfo> symbol =
            dynamic_cast<morvak::DBarcode*>(element) ? static_cast<morvak::DBarcode*>(element)->symbol : nullptr;

        p.pane.OnPropertyChanged(change);
        // Runs pending events so that anything the pane posts is handled before the counts and
        // values are read.
        QApplication::processEvents();
        // One snapshot for a stored edit, and none for a refused one or for a value equal to the
        // current one, such as 10.00 on a 1000-wide box.
        EXPECT_EQ(f.Snapshots(), c.changes ? 1u : 0u);
        EXPECT_EQ(c.stored(f, element), c.expected);
        // An empty shown value means the rebuilt page is not checked for that case.
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(Value(p.Page(), c.group ? c.group : c.name, c.group ? c.name : nullptr), c.shown);
        }
        // A refused edit on a barcode must leave the very same symbol object in place.
        if (symbol && !c.changes) {
            EXPECT_EQ(static_cast<morvak::DBarcode*>(element)->symbol, symbol) << "not rebuilt";
        }
    }

    // The QR code's size follows its factor.
    ObjectFixture f;
    morvak::DBarcode2D* code = f.Code2D("QR Code");
    // Clone returns a base-class pointer; it is released and cast so the copy keeps its DBarcode2D
    // members.
    auto expected = std::unique_ptr<morvak::DBarcode2D>(static_cast<morvak::DBarcode2D*>(code->Clone().release()));
    expected->moduleWidth = expected->moduleHeight = 6;
    // The copy, with its factors set to 6 directly, gives the size the surface should reach.
    expected->UpdateSize();
    const int32_t before = code->width;
    // Goes straight to the canvas, with no pane involved, under the element's id and row name.
    ASSERT_TRUE(f.canvas->SetElementProperty(code->id, "放大因子", 6));
    EXPECT_GT(code->width, before);
    EXPECT_EQ(code->width, expected->width);
    EXPECT_EQ(code->height, expected->height);
}

TEST(PropertyPages, SerialNumberTextsShowNoRowsButStaySelectedInTheObjectList)
{
    PaneOnSurface p;
    p.f.Box(0, 0, 1000, 600);
    auto* serial = p.f.Add<morvak::DVariable>();
    p.SelectElementById(serial->id);
    EXPECT_TRUE(p.Page().empty());
    // Two elements were added, and the list holds three entries, with the serial number current
    // under its own name and id.
    EXPECT_EQ(p.pane.ObjectList()->count(), 3);
    EXPECT_EQ(p.pane.ObjectList()->currentText(), QStringLiteral("流水号 %1").arg(serial->id));
}

}  // namespace
