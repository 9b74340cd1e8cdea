/*
 * Tests for the list, data-source, font and property adapters, each making one item control and
 * binding it to a record, checked through the item's state, its text rectangles and the painted
 * pixels. ItemWindow places the item at the origin of a window, and Paint renders the whole tree
 * so tests can probe single pixels or scan areas with AnyPixel. Light and Dark sort pixels by all
 * three colour bytes, so mid greys match neither. Rebinding after a change to selectedIndex, or
 * mouse events sent through the window's manager, drive the selected, pressed and hot looks.
 */
#include <gtest/gtest.h>
#include <memory>

#include "addin/controls/DataSourceAdapter.h"
#include "addin/controls/FontAdapter.h"
#include "addin/controls/ListAdapter.h"
#include "addin/controls/PropAdapter.h"
#include "tests/addin/AddinTestSupport.h"

namespace record_adapter_test {

namespace {

using addintest::PixelAt;
using morvak::FieldBinding;
using morvak::ListRecord;
using morvak::UIControl;

// Colours as 0xRRGGBB, the same layout Light and Dark take apart with their shifts, compared
// directly with what PixelAt returns.
constexpr uint32_t kGround = 0xEDEDED, kSelected = 0x0A246A, kGreen = 0x00FF00, kLine = 0x808080;

// Shared by the tests that set adapter.measurer; the adapters only hold its address, and a
// namespace-scope object outlives every adapter made in a test.
const addintest::FixedWidthMeasurer kMeasurer;

// Every text is `width` wide and 16 high.
class SameWidthMeasurer : public morvak::TextMeasurer {
public:
    explicit SameWidthMeasurer(int32_t width) : width_(width) {}
    // The font and the text are ignored, so any string measures width × 16; this lets the property
    // test check where the name is clipped without depending on how wide its letters are.
    Size Measure(const LOGFONTW&, const QString&) const override { return Size{width_, 16}; }

private:
    int32_t width_;
};

// Whether some pixel of area (window coordinates) passes test.
template <typename Test>
bool AnyPixel(const QImage& image, const Rect& area, Test test)
{
    // The area is half-open: top and left rows are tested, bottom and right are not, so Rect{22,
    // 0, 29, 24} scans x from 22 to 28.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (test(PixelAt(image, x, y))) return true;
    return false;
}

bool Light(uint32_t rgb)
{
    // All three bytes must exceed 200; Dark below requires all three under 100, so kLine (0x80 in
    // each byte, 128) is neither light nor dark.
    return ((rgb >> 16) & 0xFF) > 200 && ((rgb >> 8) & 0xFF) > 200 && (rgb & 0xFF) > 200;
}

bool Dark(uint32_t rgb)
{
    return ((rgb >> 16) & 0xFF) < 100 && ((rgb >> 8) & 0xFF) < 100 && (rgb & 0xFF) < 100;
}

// A window whose root holds one item control made and bound by an adapter, at (0, 0).
struct ItemWindow : uitest::Window {
    template <typename Adapter>
    UIControl* Show(Adapter& adapter, int index, int32_t width, int32_t height)
    {
        // The control is created by the adapter, added to the window's root, sized and only then
        // bound, and the returned pointer lets a test cast it to the adapter's own item type.
        UIControl* item = Add(adapter.CreateItemControl().release());
        item->SetSize(width, height);
        adapter.BindItemControl(item, index);
        return item;
    }
    // Renders the whole tree into 300 × 100; pixels outside the item show the window's own
    // background.
    QImage Paint() { return uitest::PaintTree(manager, 300, 100); }
};

TEST(ListAdapter, DrawsPictureNumberAndTextsAndTheSelectedRecordInWhiteOnBlue)
{
    ItemWindow w;
    morvak::ListAdapter adapter(&w.manager);
    // The default picture is checked first, then replaced by a plain green one so that its pixels
    // can be told apart from the number drawn over it.
    ASSERT_EQ(adapter.picture.size(), QSize(40, 40));
    adapter.picture = QImage(40, 40, QImage::Format_RGB32);
    adapter.picture.fill(qRgb(0, 255, 0));
    adapter.measurer = &kMeasurer;
    adapter.items.push_back(std::make_unique<ListRecord>(ListRecord{7, "Pallet", "Shipping", "/l/p.vrl", "/l"}));
    adapter.items.push_back(std::make_unique<ListRecord>(ListRecord{8, "Case", "Retail", "/l/c.vrl", "/l"}));
    auto* item = static_cast<morvak::UIListItem*>(w.Show(adapter, 0, 231, 24));
    EXPECT_TRUE(item->draggable);
    EXPECT_EQ(item->tooltip, "Pallet");
    const Rect rect{0, 0, 231, 24};
    // The widths follow the texts: 42 for the six letters of "Pallet" and 56 for the eight of
    // "Shipping", 7 per letter in both.
    EXPECT_EQ(item->TitleRect(rect), (Rect{29, 2, 29 + 42, 18}));
    EXPECT_EQ(item->SubtitleRect(rect), (Rect{29, 23, 29 + 56, 39}));

    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        // Item 0 counts as selected only when selectedIndex is 0, and the change is picked up only
        // by binding again, as the next line does.
        adapter.selectedIndex = selected ? 0 : 1;
        adapter.BindItemControl(item, 0);
        EXPECT_EQ(item->selected, selected);
        const QImage drawn = w.Paint();
        const uint32_t ground = selected ? kSelected : kGround;
        // The picture fills 20 × 20 from (2, 2); the number sits over its top-left corner.
        EXPECT_EQ(PixelAt(drawn, 21, 21), kGreen);
        EXPECT_EQ(PixelAt(drawn, 22, 12), ground);
        EXPECT_EQ(PixelAt(drawn, 12, 22), ground);
        EXPECT_EQ(PixelAt(drawn, 1, 23), ground);
        // Pure green has a red byte of 0 and so is never Light, which means a light pixel here can
        // only come from the number.
        EXPECT_TRUE(AnyPixel(drawn, Rect{2, 2, 22, 22}, Light));
        // The gap from x 22 to 28, between the picture and the text column, holds nothing but
        // background.
        EXPECT_FALSE(AnyPixel(drawn, Rect{22, 0, 29, 24}, [&](uint32_t p) { return p != ground; }));
        EXPECT_EQ(PixelAt(drawn, 200, 12), ground);
        EXPECT_TRUE(AnyPixel(drawn, item->TitleRect(rect), selected ? Light : Dark));
        // The text must never take the other state's colour: no dark ink on the selected blue, and
        // no pure white on the normal background.
        const auto otherText = [&](uint32_t p) { return selected ? Dark(p) : p == 0xFFFFFF; };
        EXPECT_FALSE(AnyPixel(drawn, Rect{29, 0, 231, 24}, otherText));
    }
}

TEST(ListAdapter, GetSelectedRecordOnlyInsideTheRecords)
{
    uitest::RecordingManager manager;
    morvak::ListAdapter adapter(&manager);
    for (int i = 0; i < 2; ++i) adapter.items.push_back(std::make_unique<ListRecord>());
    // The index is valid only from 0 to size − 1; both −1 and 2, which equals the count, give
    // nullptr.
    const struct {
        int selectedIndex;
        ListRecord* expected;
    } cases[] = {{-1, nullptr}, {0, adapter.items[0].get()}, {1, adapter.items[1].get()}, {2, nullptr}};
    for (const auto& c : cases) {
        adapter.selectedIndex = c.selectedIndex;
        EXPECT_EQ(adapter.GetSelectedRecord(), c.expected) << c.selectedIndex;
    }
}

TEST(DataSourceAdapter, ShowsTheKindsPictureAndThePressedState)
{
    ItemWindow w;
    morvak::DataSourceAdapter adapter(&w.manager);
    adapter.measurer = &kMeasurer;
    adapter.items.push_back(std::make_unique<FieldBinding>(FieldBinding{11, FieldBinding::Text, 0, "Name"}));
    // A kind of 5 lies outside 1 to 4, so the item is expected to have no picture once it is bound
    // to this record.
    adapter.items.push_back(std::make_unique<FieldBinding>(FieldBinding{12, 5, 0, "Rows"}));
    auto* item = static_cast<morvak::UIDataSourceItem*>(w.Show(adapter, 0, 231, 24));
    EXPECT_FALSE(item->draggable);
    EXPECT_EQ(item->tooltip, "Name");
    // The width is 28, the four letters of "Name" at 7 each.
    EXPECT_EQ(item->TextRect(Rect{0, 0, 231, 24}), (Rect{29, 2, 57, 18}));
    const Rect picture{2, 2, 18, 18}, text{29, 2, 57, 18};

    QImage drawn = w.Paint();
    EXPECT_EQ(PixelAt(drawn, 100, 10), kGround);
    // Row 23 is the last row of the 24-high item, and the separator line is drawn there.
    EXPECT_EQ(PixelAt(drawn, 100, 23), kLine);
    EXPECT_EQ(PixelAt(drawn, 17, 17), kGround);  // white is transparent
    EXPECT_TRUE(AnyPixel(drawn, picture, Dark));
    EXPECT_TRUE(AnyPixel(drawn, text, Dark));

    // Held down: the selected colour, the pressed picture (black transparent) and white text.
    w.manager.OnLButtonDown(Point{100, 10});
    EXPECT_TRUE(item->pressed);
    drawn = w.Paint();
    EXPECT_EQ(PixelAt(drawn, 100, 10), kSelected);
    EXPECT_EQ(PixelAt(drawn, 17, 17), kSelected);
    EXPECT_TRUE(AnyPixel(drawn, picture, Light));
    EXPECT_TRUE(AnyPixel(drawn, text, Light));
    w.manager.OnLButtonUp(Point{100, 10});
    EXPECT_FALSE(item->pressed);
    EXPECT_EQ(PixelAt(w.Paint(), 100, 10), kGround);

    // A kind outside 1 to 4: the name without a picture.
    adapter.BindItemControl(item, 1);
    EXPECT_TRUE(item->normalPicture.isNull());
    drawn = w.Paint();
    // The check stops at row 22 so that the separator on row 23 is not counted as a picture.
    EXPECT_FALSE(AnyPixel(drawn, Rect{0, 0, 29, 23}, [](uint32_t p) { return p != kGround; }));
    EXPECT_TRUE(AnyPixel(drawn, text, Dark));
}

TEST(FontAdapter, AFontItemIsHighlightedWhileTheMouseIsOverIt)
{
    ItemWindow w;
    morvak::FontAdapter adapter(&w.manager);
    adapter.items.push_back(std::make_unique<morvak::FontRecord>(morvak::FontRecord{"Symbols"}));
    auto* item = static_cast<morvak::UIFontItem*>(w.Show(adapter, 0, 200, 21));
    EXPECT_EQ(item->tooltip, "Symbols");

    // (50, 10) is inside the 200 × 21 item; (250, 80) further down is outside it, which clears hot
    // again.
    w.manager.OnMouseMove(Point{50, 10});
    EXPECT_TRUE(item->hot);
    QImage drawn = w.Paint();
    EXPECT_EQ(PixelAt(drawn, 190, 10), kSelected);
    EXPECT_TRUE(AnyPixel(drawn, Rect{2, 0, 198, 21}, Light));
    w.manager.OnMouseMove(Point{250, 80});
    EXPECT_FALSE(item->hot);
    drawn = w.Paint();
    EXPECT_EQ(PixelAt(drawn, 190, 10), kGround);
    EXPECT_TRUE(AnyPixel(drawn, Rect{2, 0, 198, 21}, Dark));
}

TEST(PropAdapter, TheNameIsCutAt85AndTheValueStartsAt95)
{
    ItemWindow w;
    morvak::PropAdapter adapter(&w.manager);
    const SameWidthMeasurer measurer(120);
    adapter.measurer = &measurer;
    // Every text measures 120 wide, more than the name column can hold, so the name has to be
    // clipped.
    adapter.AddProperty("WWWWWWWWWWWWWWWWWWWW", "Wide");
    adapter.AddProperty(QString(), "x");
    ASSERT_EQ(adapter.GetCount(), 2);
    // An empty name is still added as a property and not dropped.
    EXPECT_TRUE(adapter.items[1]->name.isEmpty());
    auto* item = static_cast<morvak::UIPropItem*>(w.Show(adapter, 0, 180, 24));
    EXPECT_TRUE(item->tooltip.isEmpty());
    const Rect rect{0, 0, 180, 24};
    // The name column is 85 wide, from 5 to 90, and the value starts 5 pixels after it at 95.
    EXPECT_EQ(item->NameRect(rect), (Rect{5, 2, 90, 18}));
    EXPECT_EQ(item->ValueRect(rect), (Rect{95, 2, 180, 18}));

    const QImage drawn = w.Paint();
    const auto ink = [](uint32_t p) { return p != 0xFFFFFF; };  // no ground of its own: the window's white
    // The clipped name reaches the column's edge, nothing is drawn in the 90 to 95 gap, and the
    // value's ink starts at 95.
    EXPECT_TRUE(AnyPixel(drawn, Rect{80, 2, 90, 18}, ink));
    EXPECT_FALSE(AnyPixel(drawn, Rect{90, 0, 95, 24}, ink));
    EXPECT_TRUE(AnyPixel(drawn, Rect{95, 2, 105, 18}, ink));
}

TEST(RecordAdapters, BindOnlyTheirOwnItemsForRecordsThatExist)
{
    uitest::RecordingManager manager;
    morvak::FontAdapter fonts(&manager);
    morvak::PropAdapter props(&manager);
    fonts.items.push_back(std::make_unique<morvak::FontRecord>(morvak::FontRecord{"A"}));
    fonts.items.push_back(nullptr);
    props.AddProperty("n", "v");

    morvak::UIFontItem fontItem(&manager);
    // The property adapter must leave a font item alone; after it come −1, a null record (1) and a
    // position past the end (2), and none of them may bind a record.
    props.BindItemControl(&fontItem, 0);  // another adapter's kind
    for (const int index : {-1, 1, 2}) fonts.BindItemControl(&fontItem, index);
    EXPECT_EQ(fontItem.record, nullptr);
    fonts.BindItemControl(&fontItem, 0);
    EXPECT_EQ(fontItem.record, fonts.items[0].get());

    // Clear removes every record, so the count drops to 0.
    fonts.Clear();
    EXPECT_EQ(fonts.GetCount(), 0);
}

}  // namespace

}  // namespace record_adapter_test
