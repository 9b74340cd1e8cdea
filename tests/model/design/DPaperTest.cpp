#include "model/design/DPaper.h"

#include <gtest/gtest.h>

using morvak::DPaper;

namespace {

DPaper FilledPaper()
{
    DPaper p;
    p.elementCounter = 17;
    p.leftMargin = 1, p.topMargin = 2, p.rightMargin = 3, p.bottomMargin = 4;
    p.width = 5000, p.height = 3000;
    p.rows = 2, p.columns = 3, p.rowGap = 5, p.columnGap = 6;
    p.dpi = 300;
    p.backgroundColor = 0x00112233;
    p.backgroundPattern = 2;
    p.cornerRadius = 7;
    p.rotation = 90;
    p.horizontalOffset = -8, p.verticalOffset = 9;
    p.labelId = QStringLiteral("{6B29FC40-CA47-1067-B31D-00DD010662DA}");
    p.language = QStringLiteral("ZPLII");
    p.rfidText = "{\"epc\":\"标签\"}";
    return p;
}

}  // namespace

TEST(DPaper, StartsWithTheDefaults)
{
    const DPaper p;
    EXPECT_EQ(p.elementCounter, 0);
    EXPECT_EQ(p.rows, 1);
    EXPECT_EQ(p.columns, 1);
    EXPECT_EQ(p.dpi, 203);
    EXPECT_EQ(p.width, 0);
    EXPECT_TRUE(p.labelId.isEmpty() && p.language.isEmpty() && p.rfidText.empty());
}

TEST(DPaper, CloneAndAssignCopyEveryFieldIncludingTheCounter)
{
    const DPaper source = FilledPaper();

    const auto clone = source.Clone();
    EXPECT_TRUE(*clone == source);
    EXPECT_EQ(clone->elementCounter, 17);

    DPaper target;
    target.Assign(source);
    EXPECT_TRUE(target == source);
    EXPECT_EQ(target.rfidText, source.rfidText);

    DPaper same = FilledPaper();
    same.Assign(same);
    EXPECT_TRUE(same == source);
}
