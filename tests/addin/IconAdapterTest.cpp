/*
 * Tests the picture grids' adapters and the item control they bind. PathAdapter turns stored
 * outlines into 60 × 60 pictures, and ImageAdapter keeps pictures by key. Both give a UIIconItem
 * its record, tooltip and picture when it is bound to an item index, and fall back to the
 * adapter's default picture. The helpers build solid pictures, rectangle outlines and records, and
 * Bound creates and binds a control the way a grid does.
 */
#include <gtest/gtest.h>
#include <QPainterPath>
#include <memory>

#include "addin/controls/ImageAdapter.h"
#include "addin/controls/PathAdapter.h"
#include "addin/controls/UIIconItem.h"
#include "tests/addin/AddinTestSupport.h"
#include "ui/ResourceTable.h"

namespace {

using addintest::PixelAt;
using morvak::IconRecord;
using morvak::ImageAdapter;
using morvak::PathAdapter;
using morvak::UIIconItem;
using uitest::RecordingManager;

// These are the background and outline colours RenderPath is expected to draw, compared as
// 0xRRGGBB against PixelAt results.
constexpr uint32_t kGround = 0xEDEDED, kBlack = 0x000000;

QImage Solid(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QPainterPath RectPath(qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath path;
    path.addRect(x, y, w, h);
    return path;
}

template <typename Adapter>
void AddItem(Adapter& adapter, const QString& key)
{
    // The adapter owns the record, and the item's index is its position in `items` after this
    // push.
    adapter.items.push_back(std::make_unique<IconRecord>(IconRecord{key, "/pictures/" + key}));
}

// The control the adapter makes for a grid, bound to item index.
template <typename Adapter>
std::unique_ptr<UIIconItem> Bound(Adapter& adapter, int index)
{
    std::unique_ptr<morvak::UIControl> control = adapter.CreateItemControl();
    // The control is bound only when the adapter made a UIIconItem; otherwise null comes back for
    // the test to catch.
    auto item = std::unique_ptr<UIIconItem>(dynamic_cast<UIIconItem*>(control.release()));
    if (item) adapter.BindItemControl(item.get(), index);
    return item;
}

TEST(PathAdapter, RenderPathFitsTheOutlineIntoTheTopLeftCorner)
{
    RecordingManager manager;
    PathAdapter adapter(&manager);
    adapter.paths["wide"] = RectPath(10, 5, 120, 80);  // moved by (−10, −5), scaled by 0.5
    adapter.paths["square"] = RectPath(0, 0, 30, 30);  // no move, scaled by 60 ÷ height

    QImage picture;
    ASSERT_TRUE(adapter.RenderPath("wide", picture));
    EXPECT_EQ(picture.size(), QSize(60, 60));
    EXPECT_EQ(picture.format(), QImage::Format_RGB888);
    // Scaled by 0.5, the 120 × 80 box covers x 0–59 and y 0–39. Its four corners are therefore
    // black, and row 40 below it is background.
    for (const auto& [x, y] : {std::pair{0, 0}, {59, 0}, {0, 39}, {59, 39}}) EXPECT_EQ(PixelAt(picture, x, y), kBlack);
    for (const auto& [x, y] : {std::pair{0, 40}, {59, 40}, {30, 59}}) EXPECT_EQ(PixelAt(picture, x, y), kGround);
    EXPECT_EQ(adapter.paths["wide"].boundingRect(), QRectF(0, 0, 60, 40));  // the stored outline keeps the fit

    QImage again;
    ASSERT_TRUE(adapter.RenderPath("wide", again));
    // Rendering the already fitted outline a second time gives the same picture, so the fit does
    // not drift.
    EXPECT_EQ(again, picture);

    ASSERT_TRUE(adapter.RenderPath("square", picture));
    // The 30 × 30 square scaled by 2 fills the whole 60 × 60 picture, so even the far corner is
    // black.
    EXPECT_EQ(PixelAt(picture, 59, 59), kBlack);
    EXPECT_EQ(adapter.paths["square"].boundingRect(), QRectF(0, 0, 60, 60));
}

TEST(PathAdapter, OutlinesThatCannotBeRenderedShowTheDefaultPicture)
{
    RecordingManager manager;
    PathAdapter adapter(&manager);
    ASSERT_FALSE(adapter.defaultImage.isNull());
    // The default picture is already loaded when the adapter is built.
    EXPECT_EQ(adapter.defaultImage, morvak::LoadPngResource(13429));
    QPainterPath line;
    line.moveTo(5, 0);
    line.lineTo(5, 50);  // no width
    // An empty outline, a zero-width line and a key with no outline at all are the three failing
    // cases, in the order of items 0–2.
    adapter.paths["empty"] = QPainterPath();
    adapter.paths["line"] = line;
    adapter.paths["good"] = RectPath(0, 0, 10, 20);
    for (const char* key : {"empty", "line", "missing", "good"}) AddItem(adapter, key);
    adapter.paths["Missing"] = RectPath(0, 0, 10, 10);  // keys match exactly

    QImage picture;
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(adapter.RenderPath(adapter.items[index]->key, picture));
        // A control bound to a failing item shows the default picture rather than an empty one.
        EXPECT_EQ(Bound(adapter, index)->image, adapter.defaultImage);
    }
    ASSERT_TRUE(adapter.RenderPath("good", picture));
    // For a good outline, the bound control holds exactly the picture RenderPath produced.
    EXPECT_EQ(Bound(adapter, 3)->image, picture);

    adapter.defaultImage = QImage();  // a module without the default picture
    // With no default set, a failing item is bound to a null picture; nothing else is put in its
    // place.
    EXPECT_TRUE(Bound(adapter, 0)->image.isNull());
}

TEST(ImageAdapter, BindsTheKeysPictureOrTheDefaultToDraggableItems)
{
    RecordingManager manager;
    ImageAdapter adapter(&manager);
    const QImage red = Solid(8, 8, qRgb(255, 0, 0)), blue = Solid(8, 8, qRgb(0, 0, 255));
    AddItem(adapter, "a.png");
    AddItem(adapter, "b.png");
    adapter.images["a.png"] = red;
    adapter.images["a.png"] = blue;  // a later store replaces the picture
    // The count follows the records, not the pictures: two items, though only one picture is
    // stored.
    EXPECT_EQ(adapter.GetCount(), 2);

    const auto a = Bound(adapter, 0);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->draggable);
    EXPECT_EQ(a->image, blue);
    // The control points at the adapter's own record instead of holding a copy.
    EXPECT_EQ(a->record, adapter.items[0].get());
    EXPECT_EQ(a->tooltip, "a.png");
    // b.png has no stored picture, so its control falls back to the default.
    EXPECT_EQ(Bound(adapter, 1)->image, adapter.defaultImage);

    // Other controls and indexes out of range are left alone.
    morvak::UIControl plain(&manager);
    adapter.BindItemControl(&plain, 0);
    EXPECT_TRUE(plain.tooltip.isEmpty());
    UIIconItem item(&manager);
    // Index 2 equals the item count, the first index past the end.
    for (const int index : {-1, 2}) adapter.BindItemControl(&item, index);
    EXPECT_EQ(item.record, nullptr);

    // Clear empties both the records and the picture map.
    adapter.Clear();
    EXPECT_EQ(adapter.GetCount(), 0);
    EXPECT_TRUE(adapter.images.isEmpty());
}

TEST(UIIconItem, DrawsItsPictureStretchedIntoTheSquareInsideTheCell)
{
    uitest::Window w;
    auto* item = w.Add(new UIIconItem(&w.manager));
    // In a 91 × 91 cell the picture fills pixels 2 to 88 on each axis. That leaves a white border
    // at 0–1 and 89–90.
    item->SetSize(91, 91);
    const IconRecord record{"x", ""};
    item->image = Solid(10, 10, qRgb(255, 0, 0));
    // Paints the whole window tree into a 100 × 100 image; it is called again after each change.
    const auto paint = [&] { return uitest::PaintTree(w.manager, 100, 100); };

    item->record = &record;
    const QImage drawn = paint();
    for (const auto& [x, y] : {std::pair{2, 2}, {88, 88}, {2, 88}, {88, 2}}) EXPECT_EQ(PixelAt(drawn, x, y), 0xFF0000u);
    for (const auto& [x, y] : {std::pair{1, 1}, {89, 89}, {89, 2}, {2, 89}}) EXPECT_EQ(PixelAt(drawn, x, y), 0xFFFFFFu);

    item->record = nullptr;  // nothing without a record
    EXPECT_EQ(PixelAt(paint(), 40, 40), 0xFFFFFFu);
}

}  // namespace
