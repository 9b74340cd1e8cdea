// View geometry of the design surface: the frame, the fitted zoom, zooming about the middle, the
// scroll thumbs and the conversions to design units.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/FakeCanvas.h"

namespace uitest {
namespace {

// A 100 × 60 mm label at 203 dpi in a 900 × 600 surface with rulers.
struct ViewFixture : CanvasFixture {
    // Ten thousand by six thousand design units; at 2540 units per inch and 203 dpi that is 799.2
    // × 479.5 px at zoom 1, the figures behind the fitted-zoom checks below.
    ViewFixture() { NewLabel(10000, 6000); }
    // Taken from the float edges, not from paperRect, so rounding to whole pixels cannot hide a
    // drift in size.
    float PaperWidth() const { return canvas->paperRightF - canvas->paperLeftF; }
    float PaperHeight() const { return canvas->paperBottomF - canvas->paperTopF; }
};

TEST(CanvasView, FrameAndFittedZoom)
{
    ViewFixture f;
    const FakeCanvas& c = *f.canvas;
    // The right scroll bar takes the last 16 columns and the bottom one the last 15 rows; with 18
    // px rulers the work area left is 866 × 567.
    EXPECT_EQ(c.workRect, (Rect{18, 18, 884, 585}));
    EXPECT_EQ(c.cornerRect, (Rect{884, 585, 900, 600}));
    EXPECT_EQ(c.upArrowRect, (Rect{884, 0, 900, 16}));
    EXPECT_EQ(c.downArrowRect, (Rect{884, 569, 900, 585}));
    EXPECT_EQ(c.vTrackRect, (Rect{884, 16, 900, 569}));
    // The bottom bar is shared: the zoom badge takes its first 200 px, then come a 16 px arrow,
    // the track and the other 16 px arrow.
    EXPECT_EQ(c.zoomBadgeRect, (Rect{0, 585, 200, 600}));
    EXPECT_EQ(c.leftArrowRect, (Rect{200, 585, 216, 600}));
    EXPECT_EQ(c.rightArrowRect, (Rect{868, 585, 884, 600}));
    EXPECT_EQ(c.hTrackRect, (Rect{216, 585, 868, 600}));
    EXPECT_EQ(c.vRulerRect, (Rect{0, 18, 18, 585}));
    EXPECT_EQ(c.hRulerRect, (Rect{18, 0, 884, 18}));

    // fitX = 826 / 799.2 wins over fitY = 527 / 479.5.
    EXPECT_NEAR(c.fittedZoom, 1.034f, 0.0005f);
    // The 826 is the 866 px work width less a 20 px margin on each side.
    EXPECT_FLOAT_EQ(c.fittedZoom, 826.0f / (203.0f * 10000.0f / 2540.0f));
    EXPECT_EQ(c.zoom, c.fittedZoom);
    EXPECT_TRUE(c.hThumbRect == Rect{} && c.vThumbRect == Rect{}) << "both axes fit";
    EXPECT_NEAR(c.paperLeftF, 20.0f, 0.001f);
    // Paper coordinates are relative to the work area; the paper is about 495.6 px high, so its
    // top is (567 − 495.6) / 2 ≈ 35.7, which the rounded paperRect shows as 36.
    EXPECT_NEAR(c.paperTopF, (567.0f - f.PaperHeight()) / 2, 0.001f);
    EXPECT_EQ(c.paperRect, (Rect{20, 36, 20 + 826, 36 + 496}));

    // Without rulers the work area starts at the corner.
    f.canvas->rulersVisible = false;
    // Changing rulersVisible alone moves nothing; Layout recomputes the frame and the fitted zoom.
    f.canvas->Layout();
    EXPECT_EQ(f.canvas->workRect, (Rect{0, 0, 884, 585}));
    // The work width grows to 884, leaving 844 after the two margins.
    EXPECT_FLOAT_EQ(f.canvas->fittedZoom, 844.0f / (203.0f * 10000.0f / 2540.0f));
}

TEST(CanvasView, TopZoomKeepsTheMiddleAndScrollsToMargins)
{
    ViewFixture f;
    FakeCanvas& c = *f.canvas;
    const float wa = 866;
    const float ha = 567;
    const float midX = (c.paperLeftF + c.paperRightF) / 2;
    const float midY = (c.paperTopF + c.paperBottomF) / 2;

    // Index 20 is the top step, 32 times the fitted zoom; the middle of the paper must stay where
    // it was.
    c.SetZoomIndex(20);
    EXPECT_EQ(c.zoomIndex, 20);
    EXPECT_FLOAT_EQ(c.zoom, 32 * c.fittedZoom);
    EXPECT_NEAR((c.paperLeftF + c.paperRightF) / 2, midX, 0.01f);
    EXPECT_NEAR((c.paperTopF + c.paperBottomF) / 2, midY, 0.01f);
    EXPECT_FALSE(c.hThumbRect.IsEmpty());
    EXPECT_FALSE(c.vThumbRect.IsEmpty());
    // The zoomed paper is 32 × 826 = 26432 px wide, so the thumb gets 866 × 652 / 26432 = 21 px of
    // the 652 px track after integer division.
    EXPECT_EQ(c.hThumbRect.Width(), 866 * 652 / 26432) << "the view's share of the track";

    // An oversized delta is clamped: the thumb stops at the track start and the paper's left edge
    // at the 20 px margin.
    c.ScrollHorizontally(-100000);
    EXPECT_EQ(c.hThumbRect.left, c.hTrackRect.left);
    EXPECT_NEAR(c.paperLeftF, 20.0f, 0.01f);
    c.ScrollHorizontally(100000);
    EXPECT_EQ(c.hThumbRect.right, c.hTrackRect.right);
    EXPECT_NEAR(wa - c.paperRightF, 20.0f, 0.01f);
    c.ScrollVertically(-100000);
    EXPECT_NEAR(c.paperTopF, 20.0f, 0.01f);
    c.ScrollVertically(100000);
    EXPECT_NEAR(ha - c.paperBottomF, 20.0f, 0.01f);
    EXPECT_NEAR(f.PaperWidth(), 32 * 826.0f, 0.1f) << "scrolling keeps the size";

    // A thumb at the end of its track stays there.
    const Rect thumb = c.vThumbRect;
    // Cleared so the check below sees only what this one scroll asks for.
    f.manager.requests.clear();
    // Already at the bottom, a further scroll must neither move the thumb nor request a repaint.
    c.ScrollVertically(10);
    EXPECT_EQ(c.vThumbRect, thumb);
    EXPECT_TRUE(f.manager.requests.empty());

    // Back to the fitted zoom: centred again, no thumbs.
    c.SetZoomIndex(10);
    EXPECT_NEAR(c.paperLeftF, 20.0f, 0.01f);
    EXPECT_EQ(c.hThumbRect, Rect{});
    EXPECT_EQ(c.vThumbRect, Rect{});
}

TEST(CanvasView, ZoomIndexIsClampedAndTheSameIndexChangesNothing)
{
    ViewFixture f;
    FakeCanvas& c = *f.canvas;
    // 25 and −3 clamp to the end steps 20 and 0; 9 and 11 are the steps either side of the fitted
    // step 10, halving and doubling it.
    const struct {
        int32_t asked;
        int32_t index;
        float step;
    } cases[] = {{25, 20, 32}, {-3, 0, 1.0f / 32}, {9, 9, 0.5f}, {11, 11, 2}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.asked);
        c.SetZoomIndex(row.asked);
        EXPECT_EQ(c.zoomIndex, row.index);
        EXPECT_FLOAT_EQ(c.zoom, row.step * c.fittedZoom);
    }
    f.manager.requests.clear();
    const float zoom = c.zoom;
    const Rect paperRect = c.paperRect;
    // The loop left the index at 11, so this asks for the current step.
    c.SetZoomIndex(11);
    EXPECT_TRUE(f.manager.requests.empty()) << "no repaint";
    EXPECT_EQ(c.zoom, zoom);
    EXPECT_EQ(c.paperRect, paperRect);
}

TEST(CanvasView, PointsAndSizesToDesignUnits)
{
    ViewFixture f;
    FakeCanvas& c = *f.canvas;
    // At zoom 1 one pixel is 2540 / 203 ≈ 12.51 design units.
    c.ZoomAroundCentre(1.0f);
    const Point corner{c.paperRect.left, c.paperRect.top};
    // Results round to nearest: 799 px gives 9997.3 → 9997 and 480 px gives 6005.9 → 6006, while
    // one pixel left of the corner gives −13.
    const struct {
        Point pixel;
        Point design;
    } cases[] = {
        {corner, {0, 0}},
        {{corner.x + 1, corner.y}, {13, 0}},  // 2540 / 203 = 12.51
        {{corner.x - 1, corner.y + 2}, {-13, 25}},
        {{corner.x + 799, corner.y + 480}, {9997, 6006}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.pixel.toString());
        EXPECT_EQ(c.WindowToDesign(row.pixel), row.design);
        Point inPlace = row.pixel;
        // The two-argument form converts in place and must agree with the returning form.
        c.WindowToDesign(inPlace.x, inPlace.y);
        EXPECT_EQ(inPlace, row.design);
    }
    int32_t cx = 100;
    int32_t cy = -3;
    // Sizes carry no paper offset: 100 × 12.51 = 1251.2 → 1251 and −3 × 12.51 = −37.5 → −38.
    c.PixelsToDesign(cx, cy);
    EXPECT_EQ(cx, 1251);
    EXPECT_EQ(cy, -38);

    // At twice the zoom a pixel is half as long.
    c.ZoomAroundCentre(2.0f);
    // A pixel is now about 6.26 units, so two pixels give 12.51 → 13.
    EXPECT_EQ(c.WindowToDesign(Point{c.paperRect.left + 2, c.paperRect.top}), (Point{13, 0}));
}

TEST(CanvasView, ResizeRefitsAndShowsTheFittedStep)
{
    ViewFixture f;
    FakeCanvas& c = *f.canvas;
    c.SetZoomIndex(15);
    // Drains earlier notifications so the check below sees only those sent by the resize.
    f.listener.Take();
    f.manager.SetSize(1200, 800);
    EXPECT_EQ(c.zoomIndex, 10);
    // The new work width, 1200 less the 16 px bar, the 18 px ruler and 40 px of margins, is 1126;
    // 1126 / 799.2 ≈ 1.409 still beats 727 / 479.5 ≈ 1.516.
    EXPECT_FLOAT_EQ(c.fittedZoom, (1200.0f - 16 - 18 - 40) / (203.0f * 10000.0f / 2540.0f));
    EXPECT_EQ(c.zoom, c.fittedZoom);
    // Exactly one zoom notification, carrying the new zoom.
    EXPECT_EQ(f.listener.Take(), std::vector<std::string>{"zoom"});
    EXPECT_FLOAT_EQ(f.listener.lastZoom, c.zoom);
    EXPECT_EQ(c.hThumbRect, Rect{});
}

TEST(CanvasView, DegenerateLabelsAndWindowsKeepAUsableView)
{
    // A label without width, height or resolution keeps the fitted zoom at 1 and the paper where it is.
    for (const char* what : {"width", "height", "dpi"}) {
        SCOPED_TRACE(what);
        ViewFixture f;
        FakeCanvas& c = *f.canvas;
        const std::string w = what;
        if (w == "width") c.paper.width = 0;
        // Negative rather than zero, so a negative height is covered as well.
        if (w == "height") c.paper.height = -5;
        if (w == "dpi") c.paper.dpi = 0;
        const Rect paperRect = c.paperRect;
        // Layout recomputes from the broken paper: the fitted zoom falls back to 1 and the old
        // paperRect stays.
        c.Layout();
        EXPECT_EQ(c.fittedZoom, 1.0f);
        EXPECT_EQ(c.paperRect, paperRect);
        if (w == "dpi") {
            // With no resolution the conversions give zero instead of dividing by it.
            EXPECT_EQ(c.WindowToDesign(Point{500, 300}), (Point{0, 0}));
            int32_t cx = 40, cy = 50;
            c.PixelsToDesign(cx, cy);
            EXPECT_EQ(cx, 0);
            EXPECT_EQ(cy, 0);
            // Even the top zoom must leave finite coordinates.
            c.SetZoomIndex(20);
            EXPECT_TRUE(std::isfinite(c.paperLeftF) && std::isfinite(c.paperTopF));
        }
    }

    // A thumb as long as its track leaves the paper in place.
    ViewFixture f;
    FakeCanvas& c = *f.canvas;
    c.SetZoomIndex(20);
    const float left = c.paperLeftF;
    // A thumb filling its whole track leaves no scroll range to divide by, so the paper must stay
    // put.
    c.hThumbRect = c.hTrackRect;
    c.ApplyHorizontalThumb();
    EXPECT_EQ(c.paperLeftF, left);

    // A window too small for its frame keeps a positive zoom, and growing it fits again.
    for (int32_t size : {0, 74, 80}) {
        SCOPED_TRACE(size);
        f.manager.SetSize(size, size);
        EXPECT_GT(c.zoom, 0.0f);
        EXPECT_TRUE(std::isfinite(c.paperLeftF));
    }
    // The original size brings back the fitted step and the 20 px margin.
    f.manager.SetSize(900, 600);
    EXPECT_NEAR(c.paperLeftF, 20.0f, 0.01f);
    EXPECT_EQ(c.zoomIndex, 10);
}

}  // namespace
}  // namespace uitest
