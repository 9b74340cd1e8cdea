// Texts, serial numbers and word art keep what they laid out for drawing: a draw after any change
// must look as a fresh element's draw does.

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>
#include <memory>

#include "model/design/DLabel.h"
#include "model/design/DLabelMultiline.h"
#include "model/design/DVariable.h"
#include "model/design/DWordArt.h"
#include "model/design/LayoutCache.h"
#include "platform/LogFont.h"
#include "tests/model/design/TextTestSupport.h"

namespace text_draw_cache_test {

using namespace morvak;
using namespace texttest;

namespace {

// Antialiasing is on, so a fresh draw and a cached draw must match even in their soft edge pixels.
QImage Drawn(const DElement& element, float scale)
{
    QImage image = WhiteCanvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    element.Draw(painter, false, false, scale);
    return image;
}

// Draws the element (keeping its layout), changes it, and compares its next draw with one of a
// fresh element made from its record.
template <class Element>
void ExpectFreshDrawAfterEachChange(const char* kind, const std::function<std::unique_ptr<Element>()>& make,
                                    const std::function<std::unique_ptr<DElement>(const Element&)>& fresh,
                                    const std::vector<std::pair<const char*, std::function<void(Element&)>>>& changes)
{
    // Each change starts from a new element, so only one change is tested at a time.
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(std::string(kind) + ": " + name);
        std::unique_ptr<Element> element = make();
        const QImage before = Drawn(*element, kScale);
        // The clone is taken after the first draw, so it holds what that draw laid out. The last
        // check shows the change to the original leaves the clone's drawing as it was.
        const std::unique_ptr<DElement> snapshot = element->Clone();  // shares the kept layout
        change(*element);
        float scale = kScale;
        // The "scale" change edits nothing. The element is drawn at 0.15 instead, so a layout kept
        // for the old scale must not be reused.
        if (std::string(name) == "scale") scale = 0.15f;
        const QImage after = Drawn(*element, scale);
        // Without this the equality below could pass with a stale drawing.
        EXPECT_NE(after, before) << "the change shows";
        // An element rebuilt from the record has no kept layout, so its draw is the reference.
        EXPECT_EQ(after, Drawn(*fresh(*element), scale));
        EXPECT_EQ(Drawn(*snapshot, kScale), before) << "a copy keeps its own drawing";
    }
}

TEST(TextDrawCache, EveryChangeDrawsAsAFreshElement)
{
    DPaper paper = TextPaper();

    ExpectFreshDrawAfterEachChange<DLabel>(
        "text",
        [&] {
            auto text = std::make_unique<DLabelMultiline>(paper);
            text->x = 500;
            text->y = 400;
            text->width = 3000;
            text->height = 1500;
            text->backColor = 0x00FFFF;
            SetFaceName(text->font, QStringLiteral("Arial"));
            text->rawContent = text->content = QStringLiteral("Lot A-17 品名 with wrapping words");
            // The layout is made before the first draw, so that draw can keep it.
            text->LayoutText(false);
            return std::unique_ptr<DLabel>(std::move(text));
        },
        [&](const DLabel& text) { return DLabel::FromRecord(paper, text.ToRecord(), 7); },
        {
            {"content",
             [](DLabel& t) { t.content = t.rawContent = QStringLiteral("Lot B-18 品名 with wrapping words"); }},
            {"font height", [](DLabel& t) { t.font.lfHeight += 60; }},
            {"face", [](DLabel& t) { SetFaceName(t.font, QStringLiteral("宋体")); }},
            {"weight", [](DLabel& t) { t.font.lfWeight = 700; }},
            {"alignment", [](DLabel& t) { t.hAlign = 2; }},
            {"vertical alignment", [](DLabel& t) { t.vAlign = 2; }},
            {"line spacing", [](DLabel& t) { t.lineSpacing = 150; }},
            {"shrink", [](DLabel& t) { t.height = 400, t.shrinkToFit = true; }},
            {"auto size", [](DLabel& t) { t.autoSize = true; }},
            {"box background", [](DLabel& t) { t.boxBackground = true; }},
            {"width", [](DLabel& t) { t.width = 2000; }},
            {"move", [](DLabel& t) { t.x += 130; }},
            {"scale", [](DLabel&) {}},
        });

    ExpectFreshDrawAfterEachChange<DVariable>(
        "serial number",
        [&] {
            auto serial = std::make_unique<DVariable>(paper);
            serial->x = 500;
            serial->y = 400;
            serial->text = QStringLiteral("000123");
            // The text is measured before the first draw so the draw has something to keep.
            serial->MeasureText();
            return serial;
        },
        [&](const DVariable& serial) {
            auto copy = std::make_unique<DVariable>(paper);
            copy->FromRecord(serial.ToRecord());
            return std::unique_ptr<DElement>(std::move(copy));
        },
        {
            {"text", [](DVariable& s) { s.text = QStringLiteral("000124"); }},
            {"font", [](DVariable& s) { s.font.lfHeight += 100; }},
            {"move", [](DVariable& s) { s.y += 70; }},
            {"scale", [](DVariable&) {}},
        });

    ExpectFreshDrawAfterEachChange<DWordArt>(
        "word art",
        [&] {
            auto art = std::make_unique<DWordArt>(paper);
            SetFaceName(art->font, QStringLiteral("Arial"));
            art->text = QStringLiteral("ABCDE");
            art->effect = 1;  // circle
            art->circleStep = 20;
            // The bounds give the word art its 4000 × 3000 box, which the "box" change later
            // narrows.
            art->SetBounds(Rect{500, 500, 4500, 3500});
            return art;
        },
        [&](const DWordArt& art) {
            auto copy = std::make_unique<DWordArt>(paper);
            copy->FromRecord(art.ToRecord());
            return std::unique_ptr<DElement>(std::move(copy));
        },
        {
            {"text", [](DWordArt& a) { a.text = QStringLiteral("ABCDF"); }},
            {"effect", [](DWordArt& a) { a.effect = 5; }},
            {"circle step", [](DWordArt& a) { a.circleStep = 35; }},
            {"font", [](DWordArt& a) { a.font.lfWeight = 700; }},
            {"box", [](DWordArt& a) { a.width -= 1000; }},
            {"scale", [](DWordArt&) {}},
        });
}

// A few layouts stay, the most recently used first: zooming back and forth lays out nothing again,
// and a fifth zoom level pushes out the one used longest ago.
TEST(TextDrawCache, KeepsTheLastFewLayouts)
{
    LayoutCache<int, int> cache;
    int made = 0;
    // The factory counts each layout it makes, and its result, scale × 10, is what Get must hand
    // back.
    const auto draw = [&](int scale) { return cache.Get(scale, [&] { return ++made, scale * 10; }); };
    const struct {
        int scale;
        int madeAfter;
    } draws[] = {{1, 1}, {2, 2}, {1, 2}, {2, 2}, {3, 3}, {4, 4}, {1, 4}, {5, 5}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& d : draws) {
        SCOPED_TRACE(d.scale);
        EXPECT_EQ(draw(d.scale), d.scale * 10);
        EXPECT_EQ(made, d.madeAfter);
        // After every draw the count is at most kKept.
        EXPECT_LE(cache.Count(), (LayoutCache<int, int>::kKept));
    }
}

}  // namespace

}  // namespace text_draw_cache_test
