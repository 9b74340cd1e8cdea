// The properties grid's plain rows: value texts, shown fonts and finding rows inside groups.

#include <gtest/gtest.h>

#include "app/properties/PropertyRow.h"

namespace {

using morvak::FindRow;
using morvak::Millimetres;
using morvak::PropertyPage;
using morvak::PropertyRow;

// Sets only the height and the face name, copying at most 31 characters and stopping at the face's
// terminator.
LOGFONTW Face(const char16_t* face, int32_t height)
{
    LOGFONTW font;
    font.lfHeight = height;
    for (int i = 0; i < 31 && face[i]; ++i) font.lfFaceName[i] = face[i];
    return font;
}

TEST(PropertyRow, ValueTextsAsTheGridShowsThem)
{
    // Float rows take hundredths of a millimetre through Millimetres, so 1234 reads 12.34 and -5
    // reads -0.05; 0x0000FF is a COLORREF with red in its low byte, shown as #FF0000.
    const struct {
        const char* what;
        PropertyRow row;
        const char* text;
    } cases[] = {
        {"length in single precision", PropertyRow::Float("宽度", Millimetres(1234), "", 1), "12.34"},
        {"length truncated to 209 reads 2.09", PropertyRow::Float("宽度", Millimetres(209), "", 1), "2.09"},
        {"negative length", PropertyRow::Float("X", Millimetres(-5), "", 1), "-0.05"},
        {"spin integer", PropertyRow::Spin("DPI", 203, 50, 10000, "", 0), "203"},
        {"automatic colour", PropertyRow::Color("背景颜色", -1, "默认", 0xFFFFFF, "", 0), "默认"},
        {"red COLORREF", PropertyRow::Color("颜色", 0x0000FF, "默认", 0, "", 2), "#FF0000"},
        {"font in points", PropertyRow::Font("字体", Face(u"宋体", -9), "", 3), "宋体(9pt)"},
        {"choice outside its list", PropertyRow::Choice("语言", "DPL", {"ZPLII", "PPLA", "PPLB"}, "", 0), "DPL"},
        {"value-list group",
         PropertyRow::Group("尺寸", {PropertyRow::Float("宽度", Millimetres(6000), "", 0),
                                     PropertyRow::Float("高度", Millimetres(4000), "", 0)}),
         "60.00, 40.00"},
    };
    // Compared as std::string so that a failure prints both texts.
    for (const auto& c : cases) EXPECT_EQ(c.row.ValueText().toStdString(), c.text) << c.what;
}

TEST(PropertyRow, ShownFontsArePointsAndRowsAreFoundInsideGroups)
{
    // ShownFont turns a positive line height into minus points; 0 and negative heights are kept as
    // they are.
    EXPECT_EQ(morvak::ShownFont(Face(u"Arial", 365)).lfHeight, -9) << "a line height to minus points";
    EXPECT_EQ(morvak::ShownFont(Face(u"Arial", 0)).lfHeight, 0);
    EXPECT_EQ(morvak::ShownFont(Face(u"Arial", -12)).lfHeight, -12) << "already points";

    // Both groups' children carry id 7, so a found child shows which row was reached.
    const PropertyPage page = {
        PropertyRow::Text("元素", "纸张", "选中元素类型", 0).ReadOnly(),
        PropertyRow::Group("位置", {PropertyRow::Float("X", 1.0f, "", 7), PropertyRow::Float("Y", 2.0f, "", 7)}),
        PropertyRow::Group("大小", {PropertyRow::Float("宽度", 3.0f, "", 7)}),
    };
    // A name alone is also searched inside groups, which is how Y is found in 位置.
    ASSERT_NE(FindRow(page, u"Y"), nullptr);
    EXPECT_EQ(FindRow(page, u"Y")->elementId, 7);
    EXPECT_EQ(FindRow(page, u"位置", u"X")->ValueText(), "1.00");
    EXPECT_EQ(FindRow(page, u"大小", u"X"), nullptr) << "X is not in that group";
    EXPECT_EQ(FindRow(page, u"高度"), nullptr);
    EXPECT_FALSE(FindRow(page, u"元素")->Editable());
    EXPECT_FALSE(FindRow(page, u"位置")->Editable()) << "a group is never edited as a whole";
    EXPECT_TRUE(FindRow(page, u"X")->Editable());
    // A button row gets its description without one being passed.
    EXPECT_EQ(PropertyRow::Button("样式", "自由拉伸", 4).description, "艺术字样式");
}

}  // namespace
