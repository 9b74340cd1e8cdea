// Pictures and icon outlines dropped at a window rectangle, whether a rectangle meets the visible
// paper, and selecting an element by id.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainterPath>

#include "model/design/DImage.h"
#include "model/design/DPath.h"
#include "tests/ui/FakeCanvas.h"

namespace uitest {
namespace {

// A 100 × 60 mm label at 203 dpi in a 900 × 600 surface: the work area starts at (18, 18) and the
// paper at (38, 54) of the window.
struct DropFixture : CanvasFixture {
    DropFixture() { NewLabel(10000, 6000); }
};

TEST(CanvasDrops, OnlyRectanglesMeetingTheVisiblePaperCount)
{
    DropFixture f;
    ASSERT_EQ(f.canvas->paperRect, (Rect{20, 36, 846, 532}));
    struct Case {
        Rect window;
        bool meets;
    };
    const Case cases[] = {
        {{30, 40, 90, 100}, true},      // across the paper's top-left corner
        {{19, 100, 38, 160}, false},    // the grey area just left of the paper
        {{37, 100, 97, 160}, true},     // one pixel onto it
        {{865, 100, 884, 120}, false},  // right of the paper
        {{0, 0, 18, 18}, false},        // the rulers' corner
        {{100, 560, 160, 620}, false},  // below the paper, over the scroll bar
    };
    for (const Case& c : cases) EXPECT_EQ(f.canvas->MeetsVisiblePaper(c.window), c.meets) << c.window.toString();
}

TEST(CanvasDrops, DropsBecomeTheOnlySelectionWithAnUndoStep)
{
    DropFixture f;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    EXPECT_FALSE(f.canvas->DropImage(QImage(), Rect{38, 54, 98, 114}));
    EXPECT_TRUE(f.canvas->elements.empty());

    ASSERT_TRUE(f.canvas->DropImage(picture, Rect{38, 54, 98, 114}));
    ASSERT_EQ(f.Selected().size(), 1u);
    const auto* image = dynamic_cast<const morvak::DImage*>(f.Selected()[0]);
    ASSERT_NE(image, nullptr);
    int32_t width = 20;
    int32_t height = 10;
    f.canvas->PixelsToDesign(width, height);
    EXPECT_EQ((Rect{image->x, image->y, image->x + image->width, image->y + image->height}),
              (Rect{0, 0, width, height}));
    ASSERT_NE(image->picture, nullptr);
    EXPECT_EQ(f.listener.Take(), (std::vector<std::string>{"data:2", "selection:1"}));

    QPainterPath outline;
    outline.addRect(0, 0, 10, 60);
    QPainterPath empty;
    EXPECT_FALSE(f.canvas->DropPath(empty, Rect{100, 100, 160, 160}));
    ASSERT_TRUE(f.canvas->DropPath(outline, Rect{138, 54, 198, 114}));
    ASSERT_EQ(f.Selected().size(), 1u);
    const auto* path = dynamic_cast<const morvak::DPath*>(f.Selected()[0]);
    ASSERT_NE(path, nullptr);
    width = 10;
    height = 60;
    f.canvas->PixelsToDesign(width, height);
    Point at{138 - 18, 54 - 18};
    f.canvas->WindowToDesign(at.x, at.y);
    EXPECT_EQ(path->GetBounds(), (Rect{at.x, at.y, at.x + width, at.y + height}));
    EXPECT_EQ(path->fillColor, 0);
    EXPECT_EQ(f.canvas->elements.size(), 2u);
    EXPECT_EQ(f.listener.Take(), (std::vector<std::string>{"data:2", "selection:1"}));
}

TEST(CanvasDrops, SelectElementByIdSelectsThatElementAlone)
{
    DropFixture f;
    DElement* a = f.Box(0, 0, 10, 10);
    DElement* b = f.Box(20, 0, 30, 10);
    f.Select({a, b});
    f.canvas->SelectElementById(9999);
    EXPECT_EQ(f.Selected(), (std::vector<DElement*>{a, b}));
    EXPECT_TRUE(f.listener.Take().empty());
    f.canvas->SelectElementById(b->id);
    EXPECT_EQ(f.Selected(), (std::vector<DElement*>{b}));
    EXPECT_EQ(f.listener.Take(), (std::vector<std::string>{"selection:1"}));
}

}  // namespace
}  // namespace uitest
