// Kept text outlines: each asked-for text, font, size, place and format gives exactly the outline
// a fresh layout gives, however the asks come in (with figure groups or without) and whatever was
// kept before.

#include "platform/FigureFill.h"
#include "platform/FontStyle.h"
#include "platform/GdiFont.h"
#include "platform/TextLayout.h"
#include "platform/TextOutlineCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Element for element, the same types and coordinates, and the same fill rule.
bool SamePath(const QPainterPath& a, const QPainterPath& b)
{
    if (a.fillRule() != b.fillRule() || a.elementCount() != b.elementCount()) return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element p = a.elementAt(i), q = b.elementAt(i);
        if (p.type != q.type || p.x != q.x || p.y != q.y) return false;
    }
    return true;
}

TEST(TextOutlineCache, GivesWhatAFreshLayoutGivesForEveryAsk)
{
    StringFormat centred;
    centred.alignment = StringAlignment::Center;
    StringFormat bottomRight;
    bottomRight.alignment = bottomRight.lineAlignment = StringAlignment::Far;
    const struct Ask {
        const char* what;
        QString text;
        GdiFont font;
        RectF rect;
        StringFormat format;
    } asks[] = {
        {"text", QStringLiteral("1234567"), GdiFont("Arial", FontStyleRegular, 20), {}, {}},
        {"another text", QStringLiteral("1234568"), GdiFont("Arial", FontStyleRegular, 20), {}, {}},
        {"size", QStringLiteral("1234567"), GdiFont("Arial", FontStyleRegular, 20.5f), {}, {}},
        {"style", QStringLiteral("1234567"), GdiFont("Arial", FontStyleBold | FontStyleUnderline, 20), {}, {}},
        {"face", QStringLiteral("1234567"), GdiFont("宋体", FontStyleRegular, 20), {}, {}},
        {"place", QStringLiteral("7"), GdiFont("Arial", FontStyleRegular, 20), {21, 150, 21, 27}, centred},
        {"next place", QStringLiteral("7"), GdiFont("Arial", FontStyleRegular, 20), {42, 150, 21, 27}, centred},
        {"format", QStringLiteral("7"), GdiFont("Arial", FontStyleRegular, 20), {42, 150, 21, 27}, bottomRight},
        {"empty", QString(), GdiFont("Arial", FontStyleRegular, 20), {}, {}},
    };
    TextOutlineCache& cache = TextOutlineCache::Instance();
    cache.Clear();
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < std::size(asks); ++i) {
            const Ask& ask = asks[i];
            // Every ask comes plain and in groups, in either order, then in groups once more.
            const bool inGroups = round == 2 || (round + i) % 2 == 1;
            SCOPED_TRACE(std::string(ask.what) + (round ? ", kept" : ", first") + (inGroups ? ", in groups" : ""));
            const QPainterPath fresh = TextLayout(ask.text, ask.font, ask.rect, ask.format).Path();
            if (!inGroups) {
                EXPECT_TRUE(SamePath(cache.Outline(ask.text, ask.font, ask.rect, ask.format), fresh));
                continue;
            }
            const TextOutlineCache::GroupedOutline outline = cache.OutlineInGroups(ask.text, ask.font, ask.rect, ask.format);
            EXPECT_TRUE(SamePath(outline.path, fresh));
            const std::vector<QPainterPath> groups = FigureGroups(fresh);
            ASSERT_TRUE(outline.groups);
            ASSERT_EQ(outline.groups->size(), groups.size());
            for (size_t g = 0; g < groups.size(); ++g) EXPECT_TRUE(SamePath((*outline.groups)[g], groups[g]));
        }
    EXPECT_EQ(cache.Count(), std::size(asks));
}

}  // namespace
