/*
 * Builds the name and value rows that describe the paper or one element of the design surface.
 * Rows chains appenders that each format a value as text and add it in call order.
 * ElementPropertyRows picks the rows from the element's type. SurfacePropertyRows shows the first
 * selected element, or the paper when nothing is selected.
 */
#include "addin/local/LocalPropertyRows.h"

#include <QString>

#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DBox.h"
#include "model/design/DImage.h"
#include "model/design/DLabel.h"
#include "model/design/DLine.h"
#include "model/design/DShape.h"
#include "model/design/DTable.h"
#include "platform/LogFont.h"
#include "ui/UIBaseCanvas.h"

namespace morvak {

namespace {

// Each appender returns the builder, so rows are added in the order of the chained calls.
class Rows {
public:
    Rows& Text(const char* name, const QString& value)
    {
        rows.push_back({QString::fromUtf8(name), value});
        return *this;
    }
    // Hundredths of a millimetre as millimetres.
    Rows& Length(const char* name, int32_t value) { return Text(name, QString::asprintf("%.2f", value / 100.0)); }
    // The count is written as a plain whole number, with no unit or grouping.
    Rows& Count(const char* name, int64_t value) { return Text(name, QString::number(value)); }
    Rows& Color(const char* name, int32_t value)
    {
        // The value is cast to unsigned and written as at least six hex digits. 0xFF0000 shows as
        // #FF0000, while -1 shows as #FFFFFFFF.
        return Text(name, QString::asprintf("#%06X", static_cast<uint32_t>(value)));
    }
    // X and Y go through Length, so an x of 1250 shows as 12.50.
    Rows& Position(const DElement& element) { return Length("X轴", element.x).Length("Y轴", element.y); }
    // Every boxed element lists X, Y, width and height in that order.
    Rows& Box(const DElement& element, int32_t width, int32_t height)
    {
        return Position(element).Length("宽度", width).Length("高度", height);
    }

    std::vector<PropRecord> rows;
};

// Shapes share type, box and thickness. The caller adds the colour after these, and a box adds its
// corner radius first.
void AddShape(Rows& rows, const char* kind, const DShape& shape)
{
    rows.Text("类型", QString::fromUtf8(kind)).Box(shape, shape.width, shape.height).Length("厚度", shape.lineWidth);
}

// Both barcode kinds list their own type name, box, data source and content.
void AddCode(Rows& rows, const DElement& code, const QString& typeName, int32_t width, int32_t height,
             const QString& field, const QString& content)
{
    rows.Text("类型", typeName).Box(code, width, height).Text("数据件", field).Text("文字", content);
}

}  // namespace

std::vector<PropRecord> PaperPropertyRows(const DPaper& paper)
{
    Rows rows;
    // Widths, gaps and margins are lengths in hundredths of a millimetre. Columns, rows and DPI
    // are plain counts.
    rows.Text("类型", QStringLiteral("Paper"))
        .Length("宽度", paper.width)
        .Length("高度", paper.height)
        .Count("列数", paper.columns)
        .Count("行数", paper.rows)
        .Length("列间距", paper.columnGap)
        .Length("行间距", paper.rowGap)
        .Length("左边距", paper.leftMargin)
        .Length("右边距", paper.rightMargin)
        .Length("上边距", paper.topMargin)
        .Length("下边距", paper.bottomMargin)
        .Count("DPI", paper.dpi)
        .Color("背景", paper.backgroundColor)
        .Text("语言", paper.language);
    return std::move(rows.rows);
}

std::vector<PropRecord> ElementPropertyRows(const DElement& element)
{
    Rows rows;
    // Each static cast relies on element.type matching the element's class. Any type not listed
    // gives an empty vector.
    switch (element.type) {
    case ElementType::Line: {
        const auto& line = static_cast<const DLine&>(element);
        // A line lists its two end points instead of a box: x and y are the first, x2 and y2 the
        // second.
        rows.Text("类型", QStringLiteral("Line"))
            .Length("X轴1", line.x)
            .Length("Y轴1", line.y)
            .Length("X轴2", line.x2)
            .Length("Y轴2", line.y2)
            .Length("厚度", line.lineWidth)
            .Color("颜色", line.lineColor);
        break;
    }
    case ElementType::Image: {
        const auto& image = static_cast<const DImage&>(element);
        rows.Text("类型", QStringLiteral("Picture")).Box(image, image.width, image.height).Text("数据件", image.dataSource);
        break;
    }
    case ElementType::SingleLineText:
    case ElementType::MultiLineText: {
        const auto& text = static_cast<const DLabel&>(element);
        // The font row joins face and size, for example "Arial(12 pt)".
        const int32_t points = PointSize(text.font);
        rows.Text("类型", QStringLiteral("Text"))
            .Box(text, text.width, text.height)
            .Text("数据件", text.dataSource)
            .Text("文字", text.content)
            .Text("字体", QStringLiteral("%1(%2 pt)").arg(FaceName(text.font)).arg(points));
        break;
    }
    case ElementType::Ellipse:
        AddShape(rows, "Ellipse", static_cast<const DShape&>(element));
        rows.Color("颜色", static_cast<const DShape&>(element).lineColor);
        break;
    case ElementType::Box: {
        const auto& box = static_cast<const DBox&>(element);
        AddShape(rows, "Rectangle", box);
        // The corner radius is a length like the others, so 200 shows as 2.00.
        rows.Length("圆角", box.cornerRadius).Color("颜色", box.lineColor);
        break;
    }
    case ElementType::Table: {
        const auto& table = static_cast<const DTable&>(element);
        // A table lists only its position, with no size, followed by its row and column counts.
        rows.Text("类型", QStringLiteral("Table"))
            .Position(table)
            .Count("行数", table.RowCount())
            .Count("列数", table.ColumnCount())
            .Length("厚度", table.lineWidth)
            .Color("颜色", table.lineColor);
        break;
    }
    case ElementType::Barcode2D: {
        const auto& code = static_cast<const DBarcode2D&>(element);
        AddCode(rows, code, code.typeName, code.width, code.height, code.dataSource, code.content);
        break;
    }
    case ElementType::Barcode: {
        const auto& code = static_cast<const DBarcode&>(element);
        AddCode(rows, code, code.typeName, code.width, code.height, code.dataSource, code.content);
        break;
    }
    case ElementType::Diamond:
        AddShape(rows, "Diamond", static_cast<const DShape&>(element));
        rows.Color("颜色", static_cast<const DShape&>(element).lineColor);
        break;
    case ElementType::Triangle:
        AddShape(rows, "Triangle", static_cast<const DShape&>(element));
        rows.Color("颜色", static_cast<const DShape&>(element).lineColor);
        break;
    default:
        break;
    }
    return std::move(rows.rows);
}

std::vector<PropRecord> SurfacePropertyRows(const UIBaseCanvas& surface)
{
    // With several elements selected, only the first in the selection's order is shown.
    if (!surface.selection.empty()) return ElementPropertyRows(*surface.selection.begin()->second);
    return PaperPropertyRows(surface.paper);
}

}  // namespace morvak
