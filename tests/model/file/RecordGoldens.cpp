#include "RecordGoldens.h"

#include <algorithm>

#include "tests/support/TestSupport.h"

namespace goldens {

using namespace morvak;

StoredFont Font(int32_t height, const std::u16string& face, uint8_t italic, uint8_t charSet)
{
    StoredFont font;
    font.lfHeight = height;
    font.lfWeight = 400;
    font.lfItalic = italic;
    font.lfCharSet = charSet;
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return font;
}

StoredFont Song() { return Font(318, u"宋体", 1, 134); }
StoredFont Arial() { return Font(9, u"Arial"); }

std::vector<uint8_t> Png1x1()
{
    // The image fixture's picture starts at byte 100.
    const std::vector<uint8_t> image = qdktest::ReadFileBytes(qdktest::FixturePath("records/image.bin"));
    return image.size() > 100 ? std::vector<uint8_t>(image.begin() + 100, image.end()) : std::vector<uint8_t>();
}

LineRecord Line()
{
    LineRecord r;
    r.x = 100, r.y = 200, r.x2 = 3000, r.y2 = 200;
    r.lineWidth = 20, r.lineColor = 0x0000FF, r.lineStyle = 1;
    return r;
}

EllipseRecord Ellipse()
{
    EllipseRecord r;
    r.x = 110, r.y = 120, r.width = 2000, r.height = 1000, r.angle = 90;
    r.lineWidth = 30, r.lineColor = 0x00FF00, r.fillColor = -1, r.lineStyle = 2;
    return r;
}

DiamondRecord Diamond()
{
    DiamondRecord r;
    r.printable = 0;
    r.x = 5, r.y = 6, r.width = 700, r.height = 800, r.angle = 45;
    r.lineWidth = 10, r.lineColor = 0, r.fillColor = 0xFFFFFF, r.lineStyle = 0;
    return r;
}

BoxRecord Box()
{
    BoxRecord r;
    r.x = 10, r.y = 20, r.width = 3000, r.height = 1500, r.lineWidth = 25, r.cornerRadius = 200;
    r.lineColor = 0x123456, r.fillColor = -1, r.lineStyle = 3, r.angle = 270;
    return r;
}

TriangleRecord Triangle()
{
    TriangleRecord r;
    r.x = 1, r.y = 2, r.width = 500, r.height = 400, r.lineWidth = 15, r.triangleKind = 2;
    r.lineColor = 0xFF0000, r.fillColor = 0x00FF00, r.lineStyle = 4, r.angle = 180;
    return r;
}

TableRecord Table()
{
    TableRecord r;
    r.x = 100, r.y = 100, r.angle = 0, r.lineWidth = 20, r.lineColor = 0, r.fillColor = -1, r.lineStyle = 0;
    r.rowHeights = {500, 600};
    r.columnWidths = {1000, 1100, 1200};
    r.cells = {{1, 2, 0}, {1, 1, 1}, {1, 1, 0}, {2, 1, 0}, {1, 1, 0}, {1, 1, 0}};
    return r;
}

ImageRecord Image()
{
    ImageRecord r;
    r.x = 50, r.y = 60, r.width = 1000, r.height = 800;
    r.dataSource = "图片字段";
    r.picture = Png1x1();
    return r;
}

TextRecord TextV7()
{
    TextRecord r;
    r.invert = 0, r.autoSize = 1, r.singleLine = 1, r.boxBackground = 1, r.autoSerial = 1, r.previewEditable = 1;
    r.x = 300, r.y = 400, r.width = 5000, r.height = 600, r.foreColor = 0, r.backColor = -1, r.hAlign = 1;
    r.font = Song();
    r.dataSource = "品名", r.serialFactorId = "SN-01", r.serialFactorName = "流水号一";
    r.rawContent = "苹果", r.format = "[品名]", r.formatType = 2, r.shrinkToFit = 1;
    r.editType = 1, r.editOptions = "苹果|香蕉", r.lineSpacing = 120;
    return r;
}

TextRecord TextV6()
{
    TextRecord r;
    r.contentIsFormat = 1, r.invert = 1, r.autoSize = 0, r.singleLine = 0;
    r.x = 10, r.y = 20, r.width = 3000, r.height = 900, r.angle = 90;
    r.foreColor = 0x0000FF, r.backColor = 0xFFFFFF, r.hAlign = 2, r.vAlign = 1;
    r.font = Song();
    r.rawContent = "第一行\r\n第二行";
    r.boxBackground = 1, r.previewEditable = 0, r.keyword = 1;
    return r;
}

BarcodeRecord BarcodeV7()
{
    BarcodeRecord r;
    r.showText = 1, r.checkDigit = 1, r.printAsGraphic = 1, r.customFont = 1, r.previewEditable = 1, r.keyword = 1;
    r.x = 100, r.y = 200, r.width = 4000, r.height = 1200, r.moduleWidth = 2, r.barHeight = 1000, r.textAlign = 3;
    r.wideRatio = 2.5f;
    r.font = Arial();
    r.typeName = "Code 128", r.dataSource = "编号";
    r.rawContent = "ABC-123", r.format = "{编号}", r.formatType = 1;
    r.foreColor = 0x00112233, r.backColor = -1, r.margin = 50;
    return r;
}

BarcodeRecord BarcodeV6()
{
    BarcodeRecord r;
    r.printable = 0, r.showText = 1, r.textAbove = 1, r.includeAsterisks = 1;
    r.x = 11, r.y = 22, r.width = 333, r.height = 444, r.moduleWidth = 3, r.barHeight = 800, r.angle = 180;
    r.textAlign = 1, r.wideRatio = 3.0f;
    r.font = Arial();
    r.typeName = "EAN 13", r.rawContent = "6901234567892", r.previewEditable = 1;
    return r;
}

Barcode2DRecord Barcode2DV7()
{
    Barcode2DRecord r;
    r.autoExtent = 1, r.autoSerial = 1, r.keyword = 1;
    r.x = 500, r.y = 600, r.width = 2000, r.height = 2000, r.moduleWidth = 4, r.moduleHeight = 4;
    r.errorLevel = 2, r.version = 5, r.mask = -1;
    r.typeName = "QR Code", r.dataSource = "网址", r.serialFactorId = "SF", r.serialFactorName = "序列";
    r.rawContent = "https://example.com/", r.format = "https://{网址}", r.formatType = 1;
    r.foreColor = 0, r.backColor = 0xFFFFFF, r.margin = 100, r.fixedSize = 1;
    r.logo = Png1x1();
    return r;
}

Barcode2DRecord Barcode2DV6()
{
    Barcode2DRecord r;
    r.printAsGraphic = 1;
    r.x = 1, r.y = 2, r.width = 3, r.height = 4, r.angle = 270, r.moduleWidth = 2, r.moduleHeight = 3;
    r.errorLevel = 1, r.version = 0, r.mask = 3;
    r.typeName = "Data Matrix", r.rawContent = "DM内容";
    r.previewEditable = 1, r.keyword = 1;
    r.logo = Png1x1();
    return r;
}

PathRecord Path()
{
    PathRecord r;
    r.x = 10, r.y = 20, r.width = 1000, r.height = 1000, r.fillColor = 0, r.backColor = -1;
    r.points = {{0x00, 0, 0}, {0x01, 10.5f, 0}, {0x03, 10.5f, 5}, {0x03, 8, 10.25f}, {0x03, 5, 10.25f},
                {0xA1, 0, 10}};
    return r;
}

WordArtRecord WordArt()
{
    WordArtRecord r;
    r.outline = 1, r.effect = 5;
    r.x = 100, r.y = 200, r.width = 3000, r.height = 1000, r.color = 0x0000FF, r.circleStep = 10, r.outlineWidth = 3;
    r.font = Song();
    r.text = "艺术字";
    return r;
}

SerialNumberRecord SerialNumber()
{
    SerialNumberRecord r;
    r.inverse = 1, r.secondFlag = 1;
    r.x = 7, r.y = 8, r.width = 2000, r.height = 318, r.textColor = 0, r.backColor = -1;
    r.font = Song();
    r.text = "000123";
    r.definition = "{\"start\":1}";
    return r;
}

GridRecord Grid()
{
    GridRecord r;
    r.x = 0, r.y = 1000, r.width = 8000, r.rowHeight = 500, r.rowsFromData = 1, r.rowCount = 10;
    r.lineWidth = 20, r.lineStyle = 1, r.lineColor = 0, r.spareValue = 7;
    r.font = Song();
    r.dataSource = "明细";
    r.columns = "[{\"name\":\"品名\",\"width\":2000}]";
    return r;
}

}  // namespace goldens
