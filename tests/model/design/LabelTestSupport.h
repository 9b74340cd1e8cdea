/*
 * Surface bundles the paper, the picture store and the element map so that tests can add elements
 * the way a design surface does, keyed by each element's id. FillEveryKind sets the paper first,
 * because elements are created against it. It then adds each element through Surface and puts each
 * picture into the shared store. For each element, derived state such as layout, symbol or
 * measurement is computed only after that element's fields are set.
 */
#pragma once
// A design surface's label state (paper, pictures, elements) and a label with every element kind,
// for the label-file and undo tests.

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DBox.h"
#include "model/design/DDiamond.h"
#include "model/design/DEllipse.h"
#include "model/design/DGrid.h"
#include "model/design/DImage.h"
#include "model/design/DLabelMultiline.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DLine.h"
#include "model/design/DPath.h"
#include "model/design/DRfidObject.h"
#include "model/design/DTable.h"
#include "model/design/DTriangle.h"
#include "model/design/DVariable.h"
#include "model/design/DWordArt.h"
#include "model/design/ElementMap.h"
#include "model/design/PictureStore.h"
#include "platform/LogFont.h"

namespace labeltest {

// What a design surface holds of one label.
struct Surface {
    morvak::DPaper paper;
    morvak::PictureStore pictures;
    morvak::ElementMap elements;

    // Takes the reference before the pointer is moved into the map; the element stays on the heap,
    // so the returned reference stays usable while the map owns it.
    template <class Element>
    Element& Add(std::unique_ptr<Element> element)
    {
        Element& added = *element;
        elements.emplace(element->GetId(), std::move(element));
        return added;
    }
    // For kinds built from the paper alone; callers then set position and size fields directly.
    template <class Element>
    Element& Add()
    {
        return Add(std::make_unique<Element>(paper));
    }
};

// A picture of two flat colours.
inline QImage TwoColours(int width, int height, QColor left, QColor right)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(left);
    QPainter painter(&image);
    // The right part starts at width / 2 and takes the rest, so an odd width gives the extra
    // column to the right colour: width 8 splits 4 and 4, width 5 splits 2 and 3.
    painter.fillRect(width / 2, 0, width - width / 2, height, right);
    // Ending the painter before returning finishes all drawing into the image before it is handed
    // back.
    painter.end();
    return image;
}

inline QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A 100 × 60 mm label at 203 dpi with one element of every kind, in this id order: line, ellipse,
// box, diamond, triangle, table, picture (bound), single-line text (bound, formatted, edit list,
// serial), multi-line text, barcode (bound, formatted), QR Code (bound, formatting another
// element's content, with a logo), icon, word art, serial number, grid; and an RFID text.
// The shown contents are those that reading the label computes.
inline void FillEveryKind(Surface& s)
{
    using namespace morvak;
    DPaper& paper = s.paper;
    // Sizes are in hundredths of a millimetre, as 10000 for the 100 mm width shows.
    paper.width = 10000;
    paper.height = 6000;
    paper.leftMargin = 100;
    paper.rows = 2;
    paper.columnGap = 60;
    paper.backgroundColor = 0xFFFFFF;
    paper.cornerRadius = 150;
    paper.backgroundPattern = 2;
    paper.horizontalOffset = -25;
    // The same id that the copy test reads from the label-v7.vrl fixture.
    paper.labelId = Text("6b29fc40-ca47-1067-b31d-00dd010662da");
    paper.language = Text("ZPLII");
    DRfidObject rfid;
    rfid.mimeType = 1;
    rfid.text = Text("RFID-标签");
    // The RFID text is stored as JSON on the paper rather than added as an element, so it never
    // enters the element map.
    rfid.ToJson(paper.rfidText);

    DLine& line = s.Add(DLine::CreateAt(paper, Point{100, 200}, Point{3000, 200}));
    line.lineWidth = 25;
    line.lineColor = 0x0000FF;
    line.lineStyle = 1;

    DEllipse& ellipse = s.Add(DEllipse::CreateAt(paper, Point{110, 120}, Point{2110, 1120}));
    ellipse.angle = 90;
    ellipse.fillColor = 0x00FF00;
    DBox& box = s.Add(DBox::CreateAt(paper, Point{10, 20}, Point{3010, 1520}));
    box.SetCornerRadius(200);
    box.lineStyle = 3;
    DDiamond& diamond = s.Add(DDiamond::CreateAt(paper, Point{5, 6}, Point{705, 806}));
    diamond.printable = false;
    DTriangle& triangle = s.Add(DTriangle::CreateAt(paper, Point{1, 2}, Point{501, 402}));
    triangle.triangleKind = DTriangle::kRight;
    triangle.angle = 180;

    DTable& table = s.Add(DTable::CreateAt(paper, Point{100, 100}, 2, 3, 1000, 500, 35, 0x123456, -1, 3));
    table.cells[0].columnSpan = 2;
    // The first cell spans two columns and the next is flagged covered, giving the file a merged
    // cell to store.
    table.cells[1].covered = 1;

    DImage& image = s.Add(DImage::CreateAt(paper, Point{50, 60}));
    image.width = 1000;
    image.height = 800;
    image.dataSource = Text("图片字段");
    // The picture goes into the surface's shared store, and the element keeps what AddImage
    // returns.
    image.picture = s.pictures.AddImage(TwoColours(8, 4, Qt::red, Qt::blue));

    DLabelSingleline& single = s.Add<DLabelSingleline>();
    single.x = 300;
    single.y = 400;
    single.width = 5000;
    single.height = 600;
    single.dataSource = Text("品名");
    single.rawContent = Text("苹果");
    single.format = Text("{0}箱");
    // content is the format applied to rawContent: {0} in '{0}箱' takes '苹果', giving '苹果箱'.
    single.content = Text("苹果箱");
    single.editType = 1;
    single.editOptions = Text("苹果|香蕉");
    single.autoSerial = true;
    single.serialFactorId = Text("SN-01");
    single.serialFactorName = Text("流水号一");
    single.previewEditable = true;
    // Laid out after text and size are set, so the layout reflects them.
    single.LayoutText(false);

    DLabelMultiline& multi = s.Add<DLabelMultiline>();
    multi.x = 10;
    multi.y = 2000;
    multi.width = 3000;
    multi.height = 900;
    // One assignment sets raw and shown text alike, since this element has no format or data
    // source to change it.
    multi.rawContent = multi.content = Text("第一行\n第二行");
    multi.lineSpacing = 120;
    multi.shrinkToFit = true;
    multi.hAlign = 2;
    multi.vAlign = 1;
    multi.backColor = 0xFFFFFF;
    multi.LayoutText(false);

    DBarcode& barcode = s.Add<DBarcode>();
    barcode.x = 100;
    barcode.y = 3000;
    barcode.typeName = Text("Code 128");
    barcode.dataSource = Text("编号");
    barcode.rawContent = Text("ABC-123");
    barcode.format = Text("{0}9");
    // '{0}9' applied to 'ABC-123' gives 'ABC-1239'.
    barcode.content = Text("ABC-1239");
    barcode.moduleWidth = 2;
    barcode.barHeight = 1000;
    barcode.showText = true;
    barcode.margin = 50;
    // Regenerated after content, module width, bar height and margin are set, so the symbol is
    // built from them.
    barcode.Regenerate();

    DBarcode2D& code = s.Add<DBarcode2D>();
    code.x = 6000;
    code.y = 500;
    code.typeName = Text("QR Code");
    code.dataSource = Text("网址");
    code.rawContent = Text("https://example.com/");
    // {"品名"} names the single-line text's data source, whose raw value '苹果' is placed before this
    // element's own raw content, as the shown content spells out.
    code.format = Text("{\"品名\"} {0}");
    code.content = Text("苹果 https://example.com/");
    code.moduleWidth = code.moduleHeight = 4;
    code.errorLevel = 2;
    code.logo = s.pictures.AddImage(TwoColours(6, 6, Qt::green, Qt::black));
    // Regenerated only after the logo is added, so the logo is already set when the symbol is
    // rebuilt.
    code.Regenerate(true);

    DPath& icon = s.Add<DPath>();
    icon.x = 10;
    icon.y = 20;
    icon.fillColor = 0x804020;
    icon.SetPath(IconOutline::Make({{0x00, 0, 0}, {0x01, 10.5f, 0}, {0x03, 10.5f, 5}, {0x03, 8, 10.25f},
                                    {0x03, 5, 10.25f}, {0xA1, 0, 10}}),
                 1000, 1000);

    DWordArt& art = s.Add<DWordArt>();
    art.x = 100;
    art.y = 4500;
    art.width = 3000;
    art.height = 1000;
    art.effect = 5;
    art.outline = true;
    art.text = Text("艺术字");

    DVariable& serial = s.Add<DVariable>();
    serial.x = 7;
    serial.y = 8;
    serial.text = Text("000123");
    // The definition is plain JSON text, kept apart from the shown value '000123'.
    serial.definition = "{\"start\":1}";
    // Measured after the text is set, so the measurement uses '000123'.
    serial.MeasureText();

    DGrid& grid = s.Add<DGrid>();
    grid.y = 5000;
    grid.width = 8000;
    grid.rowCount = 3;
    grid.dataSource = Text("明细");
    grid.columns = {DGridColumn{Text("品名"), QString(), Text("name"), 0, 2, 0},
                    DGridColumn{Text("数量"), Text("1"), QString(), 2, 1, 1}};
}

}  // namespace labeltest
