// The paper's page.

#include <algorithm>

#include "app/properties/PageRows.h"
#include "app/properties/PropertyPages.h"
#include "model/design/DPaper.h"

namespace morvak {

// Every row uses element id 0, which a PropertyChange reads as the paper.
PropertyPage PaperPage(const DPaper& paper)
{
    using pagerows::Length;
    // Both lists are built once, on the first call, and are shared by later pages.
    static const QStringList kLanguages{QStringLiteral("ZPLII"), QStringLiteral("PPLA"), QStringLiteral("PPLB")};
    static const QStringList kPatterns{QStringLiteral("无"), QStringLiteral("箱纹"), QStringLiteral("布纹"),
                                       QStringLiteral("墙纹")};
    // An out-of-range stored pattern is clamped before indexing: 5 shows "墙纹" (index 3) and -1
    // shows "无" (index 0).
    const QString pattern = kPatterns[std::clamp(paper.backgroundPattern, 0, 3)];

    PropertyPage page;
    page.push_back(PropertyRow::Text("元素", "纸张", "选中元素类型", 0).ReadOnly());
    // DPI edits are limited to 50 through 10000.
    page.push_back(PropertyRow::Spin("DPI", paper.dpi, 50, 10000, "指定打印机的DPI", 0));
    page.push_back(PropertyRow::Choice("语言", paper.language, kLanguages, "其中之一: “ZPLII”、“PPLA”或“PPLB”", 0));
    // The automatic background is named "默认" and its swatch is drawn white (0xFFFFFF).
    page.push_back(PropertyRow::Color("背景颜色", paper.backgroundColor, "默认", 0xFFFFFF, "指定纸张的背景颜色", 0));
    page.push_back(PropertyRow::Choice("底纹", pattern, kPatterns, "其中之一: “无”、“箱纹”、“布纹”或“墙纹”", 0));
    page.push_back(PropertyRow::Group("尺寸", {Length("宽度", paper.width, "纸张的宽度（毫米）", 0),
                                              Length("高度", paper.height, "纸张的高度（毫米）", 0)}));
    // Columns and rows are plain counts from 1 to 100, not lengths, so they skip Length's
    // millimetre display.
    page.push_back(PropertyRow::Group("布局", {PropertyRow::Spin("列数", paper.columns, 1, 100, "纸张的列数", 0),
                                              PropertyRow::Spin("行数", paper.rows, 1, 100, "纸张的行数", 0)}));
    page.push_back(PropertyRow::Group("间距", {Length("列间距", paper.columnGap, "纸张的列间距（毫米）", 0),
                                              Length("行间距", paper.rowGap, "纸张的行间距（毫米）", 0)}));
    page.push_back(PropertyRow::Group("边距", {Length("左边距", paper.leftMargin, "纸张的左边距（毫米）", 0),
                                              Length("右边距", paper.rightMargin, "纸张的右边距（毫米）", 0),
                                              Length("上边距", paper.topMargin, "纸张的上边距（毫米）", 0),
                                              Length("下边距", paper.bottomMargin, "纸张的下边距（毫米）", 0)}));
    return page;
}

}  // namespace morvak
