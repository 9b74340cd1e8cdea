// The print list's view: item layout and scrolling, the mouse, and each item painted with its data.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <json/value.h>
#include <string>
#include <vector>

#include "PrintListLabels.h"
#include "foundation/JsonParse.h"
#include "model/design/DLabel.h"
#include "printing/jobs/PrintRecords.h"
#include "printing/jobs/dialogs/UIBasePrint.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UITestSupport.h"

namespace print_list_view_test {

namespace {

using morvak::UIBasePrint;
using printlisttest::LabelBuilder;

// This is the list background. PaintItem fills the image with it first, so anything else in the
// image was painted by the list.
const QRgb kList = qRgb(82, 86, 89);
// Used for empty sheet cells and for the area clipped off by rounded corners.
const QRgb kGrey = qRgb(192, 192, 192);
const QRgb kWhite = qRgb(255, 255, 255);
constexpr int kSheetLeft = 5;  // the sheet inside its item picture
constexpr int kSheetTop = 3;

Json::Value JsonOf(const std::string& text)
{
    Json::Value value;
    EXPECT_TRUE(morvak::ParseJson(text, value)) << text;
    return value;
}

// ASSERT_EQ returns only from this helper; a failed load ends the helper, not the test.
void Load(UIBasePrint& list, const LabelBuilder& label)
{
    const std::vector<uint8_t> bytes = label.Bytes();
    ASSERT_EQ(list.LoadLabel(bytes.data(), bytes.size()), 0);
}

// A white label of the given size with nothing on it.
struct WhiteLabel : LabelBuilder {
    // LabelBuilder's constructor runs first, so the label id is kept and only the size and
    // background change.
    WhiteLabel(int32_t width, int32_t height)
    {
        paper.width = width;
        paper.height = height;
        paper.backgroundColor = 0xFFFFFF;
    }
};

class DbClicks : public morvak::OnDataItemDbClickListener {
public:
    // Records every index the list reports, so more than one report per click can be detected.
    void OnDataItemDbClick(morvak::UIControl*, int index) override { indexes.push_back(index); }
    std::vector<int> indexes;
};

// The index a double click at p reports; -1 when the listener hears nothing.
int DoubleClicked(UIBasePrint& list, Point p)
{
    // The listener is set only for this one call and is cleared before clicks goes out of scope.
    // The list therefore never keeps a pointer to the local.
    DbClicks clicks;
    list.itemDbClickListener = &clicks;
    list.OnDbClick(p);
    list.itemDbClickListener = nullptr;
    EXPECT_LE(clicks.indexes.size(), 1u);
    return clicks.indexes.empty() ? -1 : clicks.indexes.front();
}

Point Centre(const Rect& r)
{
    // Integer halves: the centre of {0, 0, 17, 17} is (8, 8).
    return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Item index painted alone into an image of its size, on the list's colour.
QImage PaintItem(UIBasePrint& list, int index)
{
    // The image is the preview width by the item height, not the control size, and the record is
    // drawn at the origin. Pixel positions in tests are therefore relative to the item picture,
    // and kSheetLeft and kSheetTop place the sheet inside it.
    const morvak::PrintListGeometry& g = list.Geometry();
    QImage image(g.previewWidth, g.itemHeight, QImage::Format_RGB32);
    image.fill(kList);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    list.PaintRecord(painter, Rect{0, 0, g.previewWidth, g.itemHeight}, index);
    return image;
}

// Pixels of the region for which the test holds.
int Count(const QImage& image, const QRect& region, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    // The loops include region.bottom() and region.right(), which QRect puts one below top +
    // height. A QRect(x, y, w, h) therefore counts exactly w × h pixels.
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// A control of width × height showing a label, its items and, with scroll, the thumb moved by that
// many pixels.
struct LayoutCase {
    const char* what;
    int32_t width, height;
    int32_t labelWidth, labelHeight;  // -1: no label
    int32_t columns, rows, gap, margin;
    int count;
    bool widthMode;  // the toggle pressed once
    int32_t scroll;
    Point doubleClick;
    // Expected.
    int32_t itemHeight, previewWidth;
    int32_t thumbHeight, thumbTop;  // 0, 0: no thumb
    // first, last and clicked are -1 when there is no item to show or hit.
    int first, last, clicked;
    bool canScrollUp, canScrollDown;
};

// The list area is the control width less the 17-pixel bar, and the thumb's track is the height
// less the two 17-pixel arrows: 266 for 300. In "one step down", 540 pixels are hidden above, so
// items 540 / 138 = 3 to (540 + 299) / 138 = 6 show, and a click at y 100 hits (540 + 100) / 138 =
// 4. In fit mode 3 items of 300 give a thumb of 266 × 300 / 900 = 88. In width mode the item
// height is (400 − 10) × 6000 / 4000 + 11 = 596.
const LayoutCase kLayouts[] = {
    {"no label", 217, 300, -1, -1, 1, 1, 0, 0, 2, false, 0, {100, 50}, 0, 0, 0, 0, -1, -1, -1, false, false},
    {"everything fits", 217, 300, 6000, 4000, 1, 1, 0, 0, 2, false, 0, {100, 150}, 138, 200, 0, 0, 0, 1, 1, false,
     false},
    // 9600 × 4500 with margins and gaps: 11 + 190 × 4500 / 9600 = 100, three items exactly fill 300.
    {"sheet of 2 × 3 exactly fits", 217, 300, 3000, 2000, 3, 2, 100, 200, 3, false, 0, {100, 250}, 100, 200, 0, 0,
     0, 2, 2, false, false},
    // (300 − 11) × 4000 / 6000 = 192.67 → 193; 193 + 10 < 400: one item fills the height.
    {"fit mode narrower than the list", 417, 300, 4000, 6000, 1, 1, 0, 0, 3, false, 0, {200, 299}, 300, 203, 88, 17,
     0, 1, 0, false, true},
    {"the same in width mode", 417, 300, 4000, 6000, 1, 1, 0, 0, 3, true, 0, {200, 299}, 596, 400, 44, 17, 0, 0, 0,
     false, true},
    // 300 × 266 / 13800 = 5 → 16.
    {"thumb at least 16", 217, 300, 6000, 4000, 1, 1, 0, 0, 100, false, 0, {100, 299}, 138, 200, 16, 17, 0, 2, 2,
     false, true},
    // The thumb moves 10 of its 250 pixels of travel: 13500 × 10 / 250 = 540.
    {"one step down", 217, 300, 6000, 4000, 1, 1, 0, 0, 100, false, 10, {100, 100}, 138, 200, 16, 27, 3, 6, 4, true,
     true},
    {"scrolled to the end", 217, 300, 6000, 4000, 1, 1, 0, 0, 100, false, 1000, {100, 299}, 138, 200, 16, 267, 97,
     99, 99, true, false},
    {"sheet of width 0", 217, 300, 0, 4000, 1, 1, 0, 0, 3, false, 0, {100, 50}, 0, 200, 0, 0, -1, -1, -1, false,
     false},
};

TEST(PrintListView, LaysOutScrollsAndFindsItems)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.what);
        UIBasePrint list(nullptr);
        list.SetSize(c.width, c.height);
        if (c.labelWidth >= 0) {
            WhiteLabel label(c.labelWidth, c.labelHeight);
            label.paper.columns = c.columns;
            label.paper.rows = c.rows;
            label.paper.columnGap = label.paper.rowGap = c.gap;
            label.paper.leftMargin = label.paper.topMargin = label.paper.rightMargin = label.paper.bottomMargin =
                c.margin;
            label.Text({"name", false, true});
            Load(list, label);
        }
        for (int i = 0; i < c.count; ++i) list.AppendItem(Json::Value(Json::objectValue));
        // Pressing the centre of the toggle once switches to width mode, so FitMode is then
        // expected to be false.
        if (c.widthMode) list.OnMouseDown(Centre(list.Geometry().toggleRect));
        // A scroll of 0 leaves the view as it is. 1000 runs past the end and stops at 17 + 250 =
        // 267, as "scrolled to the end" expects.
        list.MoveThumbBy(c.scroll);

        const morvak::PrintListGeometry& g = list.Geometry();
        // The geometry's text is added to every failure message in this case.
        SCOPED_TRACE(g.toString());
        EXPECT_EQ(list.FitMode(), !c.widthMode);
        EXPECT_EQ(g.itemHeight, c.itemHeight);
        EXPECT_EQ(g.previewWidth, c.previewWidth);
        EXPECT_EQ(g.thumbRect.Height(), c.thumbHeight);
        if (c.thumbHeight > 0) {
            EXPECT_EQ(g.thumbRect.top, c.thumbTop);
            EXPECT_EQ(g.thumbRect.left, c.width - 17);
            EXPECT_EQ(g.thumbRect.right, c.width);
        }
        EXPECT_EQ(list.FirstVisibleItem(), c.first);
        EXPECT_EQ(list.LastVisibleItem(), c.last);
        EXPECT_EQ(DoubleClicked(list, c.doubleClick), c.clicked);
        EXPECT_EQ(list.UpArrowBitmap(), c.canScrollUp ? UIBasePrint::kUpArrow : UIBasePrint::kUpArrowOff);
        EXPECT_EQ(list.DownArrowBitmap(), c.canScrollDown ? UIBasePrint::kDownArrow : UIBasePrint::kDownArrowOff);
    }
}

// The portrait label of "fit mode narrower than the list": 3 items of 203 × 300 in a 400 × 300 list.
void LoadPortraitList(UIBasePrint& list, int items = 3)
{
    list.SetSize(417, 300);
    WhiteLabel label(4000, 6000);
    label.Text({"name", false, true});
    Load(list, label);
    for (int i = 0; i < items; ++i) list.AppendItem(Json::Value(Json::objectValue));
}

TEST(PrintListView, TogglingFitModeChangesOnlyTheItemSize)
{
    uitest::RecordingManager manager;
    UIBasePrint list(&manager);
    LoadPortraitList(list);
    // The item is centred: (400 − 203) / 2 = 98.
    EXPECT_EQ(list.Geometry().ItemRect(0).left, 98) << "narrow items are centred";

    manager.requests.clear();
    list.OnMouseDown(Centre(list.Geometry().toggleRect));
    EXPECT_FALSE(list.FitMode());
    EXPECT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(list.Geometry().previewWidth, 400);
    EXPECT_EQ(list.Geometry().itemHeight, 596);
    EXPECT_EQ(list.Geometry().ItemRect(0).left, 0);
    ASSERT_FALSE(manager.requests.empty());
    // Every request before the last has painting turned off, and the last one repaints the whole
    // window.
    for (size_t i = 0; i + 1 < manager.requests.size(); ++i) EXPECT_FALSE(manager.requests[i].paintEnabled);
    EXPECT_TRUE(manager.requests.back().all && manager.requests.back().paintEnabled) << "then the whole window";

    list.OnMouseDown(Centre(list.Geometry().toggleRect));
    EXPECT_TRUE(list.FitMode());
    EXPECT_EQ(list.Geometry().previewWidth, 203);
    EXPECT_EQ(list.Geometry().itemHeight, 300);
}

TEST(PrintListView, WheelArrowsAndThumbScroll)
{
    UIBasePrint list(nullptr);
    list.SetSize(217, 300);
    Load(list, WhiteLabel(6000, 4000));
    for (int i = 0; i < 100; ++i) list.AppendItem(Json::Value(Json::objectValue));
    const morvak::PrintListGeometry& g = list.Geometry();
    // 13500 hidden pixels over 250 pixels of travel: 54 per pixel of thumb.
    const auto expect = [&](int thumbTop, int64_t contentTop) {
        EXPECT_EQ(g.thumbRect.top, thumbTop);
        EXPECT_EQ(g.contentTop, contentTop);
        EXPECT_EQ(g.contentBottom, contentTop + 13800);
    };

    // A wheel delta of -120 scrolls down one step of 10 thumb pixels, which is 540 content pixels.
    // A delta of +120 scrolls back.
    EXPECT_TRUE(list.OnMouseWheel(0, -120, Point{50, 50}));
    expect(27, -540);
    EXPECT_TRUE(list.OnMouseWheel(0, 120, Point{50, 50}));
    expect(17, 0);
    EXPECT_TRUE(list.OnMouseWheel(0, 120, Point{50, 50})) << "at the top the wheel is still taken";
    expect(17, 0);

    // Each press on the down arrow scrolls one step, so two presses take the thumb from 17 to 37.
    // Releasing at Point{}, away from the arrow, still ends the press.
    list.OnMouseDown(Centre(g.downArrowRect));
    EXPECT_EQ(list.mouseState, UIBasePrint::kMouseOnDownArrow);
    list.OnMouseUp(Centre(g.downArrowRect));
    EXPECT_EQ(list.mouseState, UIBasePrint::kMouseIdle);
    list.OnMouseDown(Centre(g.downArrowRect));
    list.OnMouseUp(Point{});
    expect(37, -1080);
    // While it is held, the up arrow shows its held bitmap; the press scrolls one step back, to
    // 27.
    list.OnMouseDown(Centre(g.upArrowRect));
    EXPECT_EQ(list.UpArrowBitmap(), UIBasePrint::kUpArrowHeld);
    list.OnMouseUp(Point{});
    expect(27, -540);

    // Dragging the thumb by 50 pixels, and past the end of the track.
    list.OnMouseDown(Point{208, 30});
    EXPECT_EQ(list.mouseState, UIBasePrint::kMouseDragsThumb);
    // Only the vertical move counts. From 30 to 80 the thumb moves 50 pixels to 77, which is 50 ×
    // 54 = 2700 more content and 3240 in all.
    list.OnMouseMove(Point{150, 80});
    expect(77, -3240);
    // Dragging far below the track stops at the end of travel: thumb 267, content -13500.
    list.OnMouseMove(Point{208, 900});
    expect(267, -13500);
    list.OnMouseUp(Point{208, 900});
    // After the release, moving the mouse no longer drags the thumb.
    list.OnMouseMove(Point{208, 30});
    expect(267, -13500);

    // A taller window shows more; the content's bottom stays at the list's bottom.
    list.SetSize(217, 600);
    list.Layout();
    EXPECT_EQ(g.contentTop, -13200);
    EXPECT_EQ(g.contentBottom, 600);
    EXPECT_EQ(g.thumbRect.bottom, 600 - 17);

    // The window scrolls the printing item to the top.
    list.ScrollItemToTop(10);
    EXPECT_EQ(g.contentTop, -1380);
    EXPECT_EQ(list.FirstVisibleItem(), 10);
}

TEST(PrintListView, DoubleClicksReachTheListenerOnlyForItems)
{
    UIBasePrint list(nullptr);
    LoadPortraitList(list, 100);  // 100 items of 300 pixels: a thumb
    const morvak::PrintListGeometry& g = list.Geometry();
    EXPECT_EQ(DoubleClicked(list, Point{200, 150}), 0);
    list.MoveThumbBy(50);
    // The hit item is found in content coordinates: (scrolled offset + 150) / 300.
    EXPECT_EQ(DoubleClicked(list, Point{200, 150}), (-g.contentTop + 150) / 300);
    // The thumb, the arrows and the toggle are not items, so they report nothing.
    EXPECT_EQ(DoubleClicked(list, Centre(g.thumbRect)), -1);
    EXPECT_EQ(DoubleClicked(list, Centre(g.upArrowRect)), -1);
    EXPECT_EQ(DoubleClicked(list, Centre(g.downArrowRect)), -1);
    EXPECT_EQ(DoubleClicked(list, Centre(g.toggleRect)), -1);

    UIBasePrint plain(nullptr);
    plain.SetSize(417, 300);
    WhiteLabel noInput(4000, 6000);
    // The field is bound but not editable, so the label has no input field.
    noInput.Text({"name"});
    Load(plain, noInput);
    plain.AppendItem(Json::Value(Json::objectValue));
    EXPECT_EQ(DoubleClicked(plain, Point{200, 150}), -1) << "no editable field";
}

TEST(PrintListView, WithoutALabelOrSheetOnlyTheBarAndToggleAreDrawn)
{
    UIBasePrint list(nullptr);
    list.SetSize(217, 300);
    list.AppendItem(Json::Value(Json::objectValue));
    QImage image(217, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        list.DrawContent(painter, Rect{0, 0, 217, 300});
    }
    // The two counts match only if every non-background pixel in the 200-pixel list area lies
    // within the toggle's rectangle.
    const QRect toggle = morvak::ToQRect(list.Geometry().toggleRect);
    EXPECT_EQ(Count(image, QRect(0, 0, 200, 300), [&](QRgb rgb) { return rgb != kList; }),
              Count(image, toggle, [&](QRgb rgb) { return rgb != kList; }))
        << "the list area holds nothing but the toggle";

    // Neither a sheet without width nor an index outside the items paints anything.
    UIBasePrint flat(nullptr);
    flat.SetSize(217, 300);
    Load(flat, WhiteLabel(0, 4000));
    flat.AppendItem(Json::Value(Json::objectValue));
    // For the list with no label and the zero-width sheet, item 0, one past the last item and -1
    // all leave the 100 × 100 image white.
    for (UIBasePrint* l : {&list, &flat}) {
        for (int index : {0, 1, -1}) {
            QImage item(100, 100, QImage::Format_RGB32);
            item.fill(Qt::white);
            QPainter painter(&item);
            l->PaintRecord(painter, Rect{0, 0, 100, 100}, index);
            painter.end();
            EXPECT_EQ(qdktest::CountPixels(item, kWhite), 100 * 100) << index;
        }
    }
}

// A 600-pixel list for painting tests, with one item per value.
void LoadForPainting(UIBasePrint& list, const LabelBuilder& label, const std::vector<std::string>& items)
{
    // A width of 617 leaves a 600-pixel list area beside the 17-pixel bar. In fit mode this gives
    // a sheet of 590 pixels across.
    list.SetSize(617, 500);
    Load(list, label);
    for (const std::string& item : items) list.AppendItem(JsonOf(item));
}

TEST(PrintListView, FourRecordsOnASheetOfSixLeaveTheLastTwoCellsGrey)
{
    // 3 × 2 labels of 30 × 20 mm with rounded corners, 590 × 262 pixels for a 9000 × 4000 sheet.
    WhiteLabel label(3000, 2000);
    label.paper.columns = 3;
    label.paper.rows = 2;
    label.paper.cornerRadius = 400;
    UIBasePrint list(nullptr);
    // One item whose value is an array of four records fills four of the sheet's six cells.
    LoadForPainting(list, label, {R"([{"a":"1"},{"a":"2"},{"a":"3"},{"a":"4"}])"});
    const QImage image = PaintItem(list, 0);

    // Labels are 196 × 131 pixels at x 0, 197, 393 and y 0, 131 (scale 262 / 4000).
    const int xs[] = {0, 197, 393};
    const int ys[] = {0, 131};
    for (int cell = 0; cell < 6; ++cell) {
        SCOPED_TRACE(cell);
        // Cells go row by row, so cell 3 is the first cell of the second row.
        const int left = kSheetLeft + xs[cell % 3];
        const int top = kSheetTop + ys[cell / 3];
        // The cell centre, 98 × 65 into a 196 × 131 label, is white for cells 0 to 3, which have
        // records, and grey for the empty cells 4 and 5.
        EXPECT_EQ(image.pixel(left + 98, top + 65), cell < 4 ? kWhite : kGrey);
        // The corner pixel is grey in every cell, filled or not, because the rounding clips it.
        EXPECT_EQ(image.pixel(left, top), kGrey) << "outside the rounded corner";
    }
    // The corner is clipped smoothly: between the grey corner and the white inside lie blends.
    const int blends = Count(image, QRect(kSheetLeft, kSheetTop, 26, 26), [](QRgb rgb) {
        // Only grey levels strictly between 192 and 255 count. Plain grey and white are excluded,
        // which leaves the edge pixels.
        return qRed(rgb) > 192 && qRed(rgb) < 255 && qRed(rgb) == qGreen(rgb) && qGreen(rgb) == qBlue(rgb);
    });
    EXPECT_GT(blends, 5);
}

TEST(PrintListView, CodesShowTheRecordsValues)
{
    WhiteLabel label(6000, 4000);
    morvak::DBarcode2D& qr = label.Code2D({"code"});
    qr.x = qr.y = 300;
    qr.moduleWidth = qr.moduleHeight = 4;
    morvak::DBarcode& sku = label.Barcode({"sku"});
    sku.x = 300;
    sku.y = 2500;
    UIBasePrint list(nullptr);
    LoadForPainting(list, label, {R"({"code": "QDK-0001 甲", "sku": "SKU-12345"})"});
    const QImage image = PaintItem(list, 0);
    const int half = image.height() / 2;  // the QR Code lies above, the barcode below

    // Each half is decoded on its own, so each image holds only one code.
    const qdktest::Decoded top = qdktest::DecodeBarcode(image.copy(0, 0, image.width(), half));
    ASSERT_TRUE(top.ok);
    EXPECT_EQ(top.format, "QRCode");
    EXPECT_EQ(top.text, "QDK-0001 甲");
    const qdktest::Decoded bottom = qdktest::DecodeBarcode(image.copy(0, half, image.width(), image.height() - half));
    ASSERT_TRUE(bottom.ok);
    EXPECT_EQ(bottom.format, "Code128");
    EXPECT_EQ(bottom.text, "SKU-12345");
}

TEST(PrintListView, MissingAndEmptyFieldsHideTheirElements)
{
    // A text whose box is filled black, bound to "name", with its own text "样例".
    WhiteLabel label(6000, 4000);
    morvak::DLabelSingleline& text = label.Text({"name"});
    text.x = text.y = 1000;
    text.width = 2000;
    text.height = 1000;
    text.autoSize = false;
    text.boxBackground = true;
    text.backColor = 0;
    // With defaultValueMode, a missing field or a null item shows the element's own text. An empty
    // string hides the element in both modes, and a member set to null hides it without defaults.
    // A number is shown like text.
    const struct {
        const char* item;
        bool defaults;
        bool shown;
    } rows[] = {
        {R"({"name": "x"})", false, true},  {R"({"name": 5})", false, true},  {R"({})", false, false},
        {R"({})", true, true},              {"null", false, false},           {"null", true, true},
        {R"({"name": ""})", false, false},  {R"({"name": ""})", true, false}, {R"({"name": null})", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.item) + (row.defaults ? " with defaults" : ""));
        UIBasePrint list(nullptr);
        LoadForPainting(list, label, {row.item});
        // Set after the items are loaded and before painting, which is when it is read.
        list.defaultValueMode = row.defaults;
        const QImage image = PaintItem(list, 0);
        // The box lies at about 100 to 230 × 100 to 165 pixels (scale 0.0655).
        const int black = Count(image, QRect(kSheetLeft + 75, kSheetTop + 75, 150, 75), [](QRgb rgb) {
            return qRed(rgb) < 40 && qGreen(rgb) < 40 && qBlue(rgb) < 40;
        });
        // More than 1000 dark pixels out of the 150 × 75 = 11250 sampled means the box was
        // painted.
        if (row.shown)
            EXPECT_GT(black, 1000);
        else
            EXPECT_EQ(black, 0);
    }
}

TEST(PrintListView, CountFieldsAreShownRawOtherFormatsApply)
{
    WhiteLabel label(6000, 4000);
    // The two $…$ count fields have formats, yet they are expected to show their raw values.
    label.Text({"$打印份数$", false, false, "", "{0}份"});
    label.Text({"$流水份数$", false, false, "", "{0}次"});
    label.Text({"批号", false, false, "", "{0}-A"});
    label.Text({"脚本", false, false, "", "function format(r) return r['批号'] .. '!' end", 1});
    UIBasePrint list(nullptr);
    LoadForPainting(list, label, {R"({"$打印份数$": "3", "$流水份数$": 2, "批号": "X", "脚本": ""})"});
    PaintItem(list, 0);
    // Ids follow creation order from 1, so ids 1 to 4 are the four texts. PaintItem above is
    // called for its effect on their content.
    const auto shown = [&](int id) { return static_cast<const morvak::DLabel&>(*list.Elements().at(id)).content; };
    EXPECT_EQ(shown(1), "3");
    EXPECT_EQ(shown(2), "2");
    EXPECT_EQ(shown(3), "X-A");
    // The type-1 format is run on the record, so 批号 "X" becomes "X!". The field's own empty value
    // is not used.
    EXPECT_EQ(shown(4), "X!");
}

// A status shows in a band above the label picture, in its halo colour, and covers none of the label.
TEST(PrintListView, StatusTextsWearTheirHaloColoursAboveTheLabel)
{
    // This is the label's background as painted. The bounding box of these pixels gives the label
    // picture.
    const QRgb yellow = qRgb(255, 255, 0);
    const auto red = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; };
    const auto green = [](QRgb c) { return qRed(c) < 60 && qGreen(c) > 100 && qGreen(c) < 160 && qBlue(c) < 60; };
    const auto black = [](QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; };
    // Status -1 with text shows red and without text shows nothing. Status 2 shows green and 1
    // shows black. Status 0 shows nothing even when it has text.
    const struct {
        int status;
        const char* text;
        int reds, greens, blacks;  // 1: some, 0: none
    } rows[] = {
        {-1, "关键词已存在！", 1, 0, 0},
        {-1, "", 0, 0, 0},
        {2, "", 0, 1, 0},
        {1, "", 0, 0, 1},
        {0, "未用", 0, 0, 0},
    };
    WhiteLabel label(6000, 4000);
    // Read with blue in the high byte, so 0x00FFFF paints as yellow.
    label.paper.backgroundColor = 0x00FFFF;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.status);
        UIBasePrint list(nullptr);
        LoadForPainting(list, label, {"{}"});
        list.SetRecordStatus(0, row.status, QString::fromUtf8(row.text));
        const QImage image = PaintItem(list, 0);
        QRect picture;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == yellow) picture |= QRect(x, y, 1, 1);
        ASSERT_GT(picture.width(), 500);
        const bool shown = row.reds + row.greens + row.blacks > 0;
        // With a status, the picture starts more than 20 pixels below the sheet top, leaving room
        // for the band. Without one it stays at the top.
        EXPECT_EQ(picture.top() > kSheetTop + 20, shown) << "a band only for a status";
        // The status and the number: in the band, or where the status would lie over the label.
        const QRect nearStatus(kSheetLeft + 15, kSheetTop, 140, picture.top() - kSheetTop + 45);
        EXPECT_EQ(Count(image, nearStatus, red) > 10, row.reds == 1);
        EXPECT_EQ(Count(image, nearStatus, green) > 10, row.greens == 1);
        EXPECT_EQ(Count(image, nearStatus, black) > 10, row.blacks == 1);
        if (shown) {
            const auto white = [](QRgb c) { return qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230; };
            // Some near-white pixels lie around the status: the halo.
            EXPECT_GT(Count(image, nearStatus, white), 0);
            // The picture's top 60 rows are all yellow, so the status covers none of the label.
            EXPECT_EQ(Count(image, QRect(picture.topLeft(), QSize(picture.width(), 60)),
                            [&](QRgb c) { return c != yellow; }),
                      0);
        }
    }
}

std::string Base64Png(QColor colour)
{
    // A 4 × 4 image of one colour, PNG-encoded and then base64-encoded, the form in which an item
    // field carries a picture.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    const std::vector<uint8_t> png = qdktest::EncodeImage(image, "png");
    return QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size()))
        .toBase64()
        .toStdString();
}

TEST(PrintListView, PicturesFollowTheirItemRowAndField)
{
    // Two bound pictures side by side ("photo" with its own green picture, "logo"), and a hidden
    // editable text that puts "photo" on the form.
    WhiteLabel label(6000, 4000);
    morvak::DImage& photo = label.Image("photo");
    photo.x = photo.y = 500;
    photo.width = photo.height = 2000;
    photo.picture = label.pictures.AddImage(labeltest::TwoColours(4, 4, Qt::green, Qt::green));
    morvak::DImage& logo = label.Image("logo");
    logo.x = 3500;
    logo.y = 500;
    logo.width = logo.height = 2000;
    // Hidden from print but editable, this text puts photo among the form fields, so
    // GetFormInputMap has a photo entry below.
    label.Text({"photo", false, true}).printable = false;

    const std::string red = Base64Png(Qt::red), blue = Base64Png(Qt::blue), yellow = Base64Png(Qt::yellow);
    UIBasePrint list(nullptr);
    LoadForPainting(list, label, {R"({"photo": ")" + red + R"(", "logo": ")" + blue + R"("})"});
    // Centres of the two pictures: 1500 and 4500, 1500 units at 0.09825 pixels per unit.
    const auto colours = [&](int index) {
        // Each call paints afresh, so the colours show the item's value at that moment.
        const QImage image = PaintItem(list, index);
        return std::vector<QRgb>{image.pixel(kSheetLeft + 147, kSheetTop + 147),
                                 image.pixel(kSheetLeft + 442, kSheetTop + 147)};
    };
    EXPECT_EQ(colours(0), (std::vector<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 255)}));

    // The form writes a new picture into the item: the next paint shows it.
    morvak::FormInputMap map;
    list.GetFormInputMap(0, map);
    ASSERT_EQ(map.entries.count("photo"), 1u);
    map.entries.at("photo").value = QString::fromStdString(yellow);
    // The yellow picture must appear on the next paint, so a picture decoded earlier for this item
    // and field is not reused.
    ASSERT_TRUE(list.ApplyFormInput(map));
    EXPECT_EQ(colours(0)[0], qRgb(255, 255, 0));
    // A value set on the item is seen too.
    const auto setPhoto = [&list](const std::string& photo) {
        Json::Value value = list.ItemValue(0);
        morvak::SetRowMember(value, 0, "photo", photo);
        list.SetItemValue(0, value);
    };
    setPhoto(blue);
    EXPECT_EQ(colours(0)[0], qRgb(0, 0, 255));
    // Text that is no picture, or no text, leaves the element's own picture.
    for (const char* bad : {"not base64!", "", "iVBORw0KGgo="}) {
        setPhoto(bad);
        EXPECT_EQ(colours(0)[0], qRgb(0, 255, 0)) << bad;
    }

    // Item 65,536 is not item 0 (a key of 16 bits of item would take item 0's picture).
    list.ClearItems();
    list.AppendItem(JsonOf(R"({"photo": ")" + red + R"("})"));
    // Adds 65,535 empty items, so the next item appended has index 65536.
    for (int i = 1; i < 65536; ++i) list.AppendItem(Json::Value(Json::objectValue));
    list.AppendItem(JsonOf(R"({"photo": ")" + blue + R"("})"));
    EXPECT_EQ(colours(0)[0], qRgb(255, 0, 0));
    EXPECT_EQ(colours(65536)[0], qRgb(0, 0, 255));
}

TEST(PrintPictureCache, StaysWithinItsBudget)
{
    const std::string red = Base64Png(Qt::red);  // 4 × 4 pixels: 64 bytes decoded
    // The budget is 150 bytes, and each 4 × 4 picture costs 64 bytes decoded.
    morvak::PrintPictureCache cache(150);
    EXPECT_NE(cache.Find(0, 0, "a", red), nullptr);
    // The two entries differ in the second number and cost 128 bytes together, which is within the
    // budget.
    EXPECT_NE(cache.Find(0, 1, "a", red), nullptr);
    EXPECT_EQ(cache.Count(), 2u);
    // A third picture would bring the total to 192 bytes. Both older entries are dropped and only
    // the new one stays.
    EXPECT_NE(cache.Find(1, 0, "a", red), nullptr);
    EXPECT_EQ(cache.Count(), 1u) << "the third picture would pass 150 bytes";
    // A failed decode returns null but is kept as an entry.
    EXPECT_EQ(cache.Find(1, 0, "b", "no picture"), nullptr);
    EXPECT_EQ(cache.Count(), 2u) << "no picture takes no pixels";
    // Removes both entries of item 1: the picture and the failed one.
    cache.DropItem(1);
    EXPECT_EQ(cache.Count(), 0u);
}

}  // namespace

}  // namespace print_list_view_test
