// The page dispatch, the rows every element page shares, and the pages of lines, shapes, tables,
// dynamic tables and icons.

#include "app/properties/PageRows.h"
#include "app/properties/PropertyPages.h"
#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DBox.h"
#include "model/design/DGrid.h"
#include "model/design/DImage.h"
#include "model/design/DLabel.h"
#include "model/design/DLine.h"
#include "model/design/DPath.h"
#include "model/design/DShape.h"
#include "model/design/DTable.h"
#include "model/design/DWordArt.h"

namespace morvak {
namespace pagerows {

constexpr int32_t kBlack = 0;
// All 32 bits are set, which as an int32 is -1; ColorText prints its low three bytes as "#FFFFFF".
constexpr int32_t kWhite = static_cast<int32_t>(0xFFFFFFFFu);

// A colour row whose automatic choice -1 is labelled "默认" and drawn black.
PropertyRow DefaultBlack(const QString& name, int32_t color, const QString& description, int32_t id)
{
    return PropertyRow::Color(name, color, QStringLiteral("默认"), kBlack, description, id);
}

// A colour row whose automatic choice -1 is labelled "无" and drawn with kWhite.
PropertyRow NoneWhite(const QString& name, int32_t color, const QString& description, int32_t id)
{
    return PropertyRow::Color(name, color, QStringLiteral("无"), kWhite, description, id);
}

// Design units shown as millimetres: 150 becomes 1.50.
PropertyRow Length(const QString& name, int32_t units, const QString& description, int32_t id)
{
    return PropertyRow::Float(name, Millimetres(units), description, id);
}

PropertyRow DataField(const QString& field, int32_t id)
{
    // Always named "数据件"; the data source's name is its text value.
    return PropertyRow::Text("数据件", field, "数据件的名称", id);
}

PropertyRow Position(const DElement& element, const QString& noun)
{
    // The noun prefixes both descriptions; X and Y come from the element's x and y, in
    // millimetres.
    return PropertyRow::Group("位置", {Length("X", element.x, noun + "左上角相对于纸张左边的偏移量", element.id),
                                       Length("Y", element.y, noun + "左上角相对于纸张上边的偏移量", element.id)});
}

PropertyRow Size(int32_t width, int32_t height, const QString& noun, int32_t id)
{
    // Takes width and height as arguments rather than from an element, so any caller can supply
    // its own pair.
    return PropertyRow::Group("大小", {Length("宽度", width, noun + "的宽度", id), Length("高度", height, noun + "的高度", id)});
}

void AddLine(PropertyPage& page, const DLine& line)
{
    const int32_t id = line.id;
    page.push_back(Length("厚度", line.lineWidth, "直线的厚度", id));
    page.push_back(DefaultBlack("颜色", line.lineColor, "直线的颜色", id));
    // A line's group holds both ends; unlike the shapes, a line gets no "大小" group.
    page.push_back(PropertyRow::Group("位置", {Length("X1", line.x, "直线起点相对于纸张左边的偏移量", id),
                                              Length("Y1", line.y, "直线起点相对于纸张上边的偏移量", id),
                                              Length("X2", line.x2, "直线终点相对于纸张左边的偏移量", id),
                                              Length("Y2", line.y2, "直线终点相对于纸张上边的偏移量", id)}));
}

// Ellipses, diamonds, rectangles (with "圆角") and triangles.
void AddShape(PropertyPage& page, const DShape& shape, const QString& noun, const DBox* box)
{
    const int32_t id = shape.id;
    page.push_back(Length("厚度", shape.lineWidth, noun + "的边框厚度", id));
    // The corner radius row sits between "厚度" and the colour group; only the Box case passes a
    // box.
    if (box != nullptr) page.push_back(Length("圆角", box->cornerRadius, "矩形的圆角半径", id));
    page.push_back(PropertyRow::Group("颜色", {DefaultBlack("边框颜色", shape.lineColor, noun + "的边框颜色", id),
                                              NoneWhite("填充颜色", shape.fillColor, noun + "的填充颜色", id)}));
    page.push_back(Position(shape, noun));
    page.push_back(Size(shape.width, shape.height, noun, id));
}

void AddTable(PropertyPage& page, const DTable& table)
{
    const int32_t id = table.id;
    // The counts are shown read-only; they come from the table's own ColumnCount and RowCount.
    page.push_back(PropertyRow::Integer("列数", table.ColumnCount(), "表格的列数", id).ReadOnly());
    page.push_back(PropertyRow::Integer("行数", table.RowCount(), "表格的行数", id).ReadOnly());
    page.push_back(Length("厚度", table.lineWidth, "表格的边框厚度", id));
    page.push_back(DefaultBlack("颜色", table.lineColor, "表格的边框颜色", id));
    page.push_back(Position(table, "表格"));
}

void AddGrid(PropertyPage& page, const DGrid& grid)
{
    const int32_t id = grid.id;
    page.push_back(DataField(grid.dataSource, id));
    // The stored font goes through ShownFont, so a positive line height shows as minus its points.
    page.push_back(PropertyRow::Font("字体", ShownFont(grid.font), "文本的字体", id));
    // The column count is the size of grid.columns, narrowed to int32.
    page.push_back(PropertyRow::Integer("列数", static_cast<int32_t>(grid.columns.size()), "表格的列数", id).ReadOnly());
    page.push_back(PropertyRow::Integer("行数", grid.rowCount, "表格的行数", id).ReadOnly());
    page.push_back(Length("厚度", grid.lineWidth, "表格的边框厚度", id));
    page.push_back(DefaultBlack("颜色", grid.lineColor, "表格的边框颜色", id));
    page.push_back(Position(grid, "表格"));
}

void AddIcon(PropertyPage& page, const DPath& icon)
{
    const int32_t id = icon.id;
    page.push_back(PropertyRow::Group("颜色", {DefaultBlack("填充颜色", icon.fillColor, "图标的填充颜色", id),
                                              NoneWhite("背景颜色", icon.backColor, "图标的背景颜色", id)}));
    page.push_back(Position(icon, "图标"));
    page.push_back(Size(icon.width, icon.height, "图标", id));
}

// The rows of the element's kind; false for a kind without a page.
bool AddKindRows(PropertyPage& page, const DElement& element)
{
    // Computed once for every element, but dereferenced only by the four shape cases.
    const auto* shape = dynamic_cast<const DShape*>(&element);
    switch (element.type) {
        case ElementType::Line: AddLine(page, static_cast<const DLine&>(element)); return true;
        case ElementType::Image: AddPicture(page, static_cast<const DImage&>(element)); return true;
        case ElementType::SingleLineText:
        // Single-line and multi-line texts share one page.
        case ElementType::MultiLineText: AddText(page, static_cast<const DLabel&>(element)); return true;
        case ElementType::Ellipse: AddShape(page, *shape, "椭圆", nullptr); return true;
        case ElementType::Box: AddShape(page, *shape, "矩形", static_cast<const DBox*>(shape)); return true;
        case ElementType::Diamond: AddShape(page, *shape, "菱形", nullptr); return true;
        case ElementType::Triangle: AddShape(page, *shape, "三角形", nullptr); return true;
        case ElementType::Table: AddTable(page, static_cast<const DTable&>(element)); return true;
        case ElementType::Barcode2D: AddCode2D(page, static_cast<const DBarcode2D&>(element)); return true;
        case ElementType::Barcode: AddBarcode(page, static_cast<const DBarcode&>(element)); return true;
        case ElementType::Path: AddIcon(page, static_cast<const DPath&>(element)); return true;
        case ElementType::WordArt: AddWordArt(page, static_cast<const DWordArt&>(element)); return true;
        case ElementType::Grid: AddGrid(page, static_cast<const DGrid&>(element)); return true;
        default: return false;  // serial-number texts and unknown kinds
    }
}

}  // namespace pagerows

PropertyPage ElementPage(const DElement& element)
{
    PropertyPage page;
    // "编号" and "类型" carry id 0, not the element's id, and are read-only, so no edit comes back
    // from them.
    page.push_back(PropertyRow::Integer("编号", element.id, "选中元素编号", 0).ReadOnly());
    page.push_back(PropertyRow::Text("类型", element.GetDisplayName(), "选中元素类型", 0).ReadOnly());
    // A kind without a page clears the two header rows as well, so the caller gets an empty page.
    if (!pagerows::AddKindRows(page, element)) page.clear();
    return page;
}

}  // namespace morvak
