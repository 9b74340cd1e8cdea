// The pages of the elements that carry content: pictures, texts, 2-D codes, 1-D codes and word art.

#include "app/properties/PageRows.h"
#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DImage.h"
#include "model/design/DLabel.h"
#include "model/design/DWordArt.h"

namespace morvak::pagerows {

namespace {

// "码字", "数据件", "文字" and the module row (1 to 100) of a 1-D or 2-D code.
void AddCodeRows(PropertyPage& page, const QString& noun, const QString& typeName, const QString& field,
                 const QString& content, const QString& factorName, int32_t factor, int32_t id)
{
    // The type row is read-only, so only the data field, the text and the module row can be
    // edited, and the module spin stays within 1 to 100.
    page.push_back(PropertyRow::Text("码字", typeName, noun + "的类型", id).ReadOnly());
    page.push_back(DataField(field, id));
    page.push_back(PropertyRow::Text("文字", content, noun + "的文字", id));
    page.push_back(PropertyRow::Spin(factorName, factor, 1, 100, noun + "的" + factorName, id));
}

}  // namespace

void AddPicture(PropertyPage& page, const DImage& image)
{
    const int32_t id = image.id;
    page.push_back(DataField(image.dataSource, id));
    // The row starts with an empty path. Its filter is in the "name|patterns|...||" form, which
    // the grid's delegate turns into a Qt filter through QtFileFilter when the file dialog opens.
    page.push_back(PropertyRow::File("图标", QString(),
                                     "图标文件(*.bmp;*.jpg;*.jpeg;*.png;*.gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif|所有文件(*.*)|*.*||",
                                     ".bmp", "选择本地图标", id));
    page.push_back(Position(image, "图片"));
    page.push_back(Size(image.width, image.height, "图片", id));
}

void AddText(PropertyPage& page, const DLabel& text)
{
    const int32_t id = text.id;
    page.push_back(DataField(text.dataSource, id));
    page.push_back(PropertyRow::Text("内容", text.content, "文本的内容", id));
    page.push_back(PropertyRow::Font("字体", ShownFont(text.font), "文本的字体", id));
    // The text's two colours sit in one group: the font colour's automatic value is drawn black
    // and the background's automatic value is drawn white.
    page.push_back(PropertyRow::Group("颜色", {DefaultBlack("字体颜色", text.foreColor, "文本的字体颜色", id),
                                              NoneWhite("背景颜色", text.backColor, "文本的背景颜色", id)}));
    page.push_back(Position(text, "文本"));
    page.push_back(Size(text.width, text.height, "文本", id));
}

void AddCode2D(PropertyPage& page, const DBarcode2D& code)
{
    const int32_t id = code.id;
    // For a 2-D code, moduleWidth is shown as the magnification factor "放大因子".
    AddCodeRows(page, "二维码", code.typeName, code.dataSource, code.content, "放大因子", code.moduleWidth, id);
    page.push_back(Position(code, "二维码"));
    page.push_back(Size(code.width, code.height, "二维码", id));
}

// No size group: a 1-D code's size follows from its symbol.
void AddBarcode(PropertyPage& page, const DBarcode& barcode)
{
    const int32_t id = barcode.id;
    // A 1-D code keeps the same moduleWidth field, shown here as the narrow bar width "窄条宽度".
    AddCodeRows(page, "一维码", barcode.typeName, barcode.dataSource, barcode.content, "窄条宽度", barcode.moduleWidth, id);
    page.push_back(Length("符号高度", barcode.barHeight, "一维码的符号高度", id));
    // The text's height is kept in module widths: the row shows the text line it makes.
    LOGFONTW font = barcode.font;
    // Only the copy gets the computed height, so the element's stored font keeps its height in
    // module widths.
    font.lfHeight = barcode.TextHeight();
    page.push_back(PropertyRow::Font("字体", ShownFont(font), "文本的字体", id));
    page.push_back(Position(barcode, "一维码"));
}

void AddWordArt(PropertyPage& page, const DWordArt& art)
{
    const int32_t id = art.id;
    // The style row shows the effect's name; picking a style is left to the button row's editor.
    page.push_back(PropertyRow::Button("样式", DWordArt::EffectName(art.effect), id));
    page.push_back(PropertyRow::Text("内容", art.text, "艺术字的内容", id));
    page.push_back(PropertyRow::Font("字体", ShownFont(art.font), "艺术字的字体", id));
    page.push_back(DefaultBlack("颜色", art.color, "艺术字的字体颜色", id));
    // The arc angle of each character is a spin limited to 1 to 100.
    page.push_back(PropertyRow::Spin("角度", art.circleStep, 1, 100, "单个文字圆弧角度", id));
    // The outline flag becomes a two-choice row, so the edit comes back as the text "否" or "是",
    // not as a bool.
    page.push_back(PropertyRow::Choice("空心", art.outline ? "是" : "否", {"否", "是"}, "其中之一: “否”、“是”", id));
    page.push_back(Length("厚度", art.outlineWidth, "艺术字的边框厚度", id));
    page.push_back(Position(art, "艺术字"));
    page.push_back(Size(art.width, art.height, "艺术字", id));
}

}  // namespace morvak::pagerows
