// The objects' kept pictures: a repaint after any change must look as the first paint of the same
// label does, and a kept picture must look as the object drawn directly.

#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DImage.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DLine.h"
#include "platform/GdiGraphics.h"
#include "tests/ui/FakeCanvas.h"
#include "ui/DrawingWorkers.h"
#include "ui/ElementSprites.h"

namespace uitest {
namespace {

using namespace morvak;

// The two photos used below differ only in the colour of their first 10 diagonal pixels.
QImage Photo(QRgb corner)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(0xFF336699);
    for (int i = 0; i < 10; ++i) image.setPixel(i, i, corner);
    return image;
}

// A 60 × 40 mm label at 203 dpi with one object of each common kind.
struct Label {
    explicit Label(CanvasFixture& f)
    {
        f.Start(6000, 4000);
        FakeCanvas& c = *f.canvas;
        c.paper.backgroundColor = 0xFFFFFF;
        // Keeps a raw pointer before ownership moves into the map keyed by the element's id.
        auto add = [&](std::unique_ptr<DElement> e) {
            DElement* added = e.get();
            c.elements.emplace(added->id, std::move(e));
            return added;
        };
        auto t = std::make_unique<DLabelSingleline>(c.paper);
        t->x = 300, t->y = 300, t->width = 2500, t->height = 600;
        t->content = t->rawContent = QStringLiteral("品名 Lot 17");
        // Each object is laid out or regenerated after its content is set and before it is added,
        // so it is ready for the first paint.
        t->LayoutText(false);
        text = static_cast<DLabelSingleline*>(add(std::move(t)));
        auto b = std::make_unique<DBarcode>(c.paper);
        b->x = 300, b->y = 1200;
        b->typeName = QStringLiteral("Code 128");
        b->content = b->rawContent = QStringLiteral("A-1000");
        b->moduleWidth = 2;
        b->barHeight = 800;
        b->Regenerate();
        barcode = static_cast<DBarcode*>(add(std::move(b)));
        auto q = std::make_unique<DBarcode2D>(c.paper);
        q->x = 3500, q->y = 300;
        q->typeName = QStringLiteral("QR Code");
        q->content = q->rawContent = QStringLiteral("https://example.com/1");
        q->moduleWidth = q->moduleHeight = 2;
        q->Regenerate(true);
        qr = static_cast<DBarcode2D*>(add(std::move(q)));
        box = f.Box(3500, 2500, 5500, 3500);
        auto i = std::make_unique<DImage>(c.paper);
        i->x = 300, i->y = 2800, i->width = 1200, i->height = 900;
        i->picture = c.pictures.AddImage(Photo(0xFFFF0000));
        image = static_cast<DImage*>(add(std::move(i)));
        line = static_cast<DLine*>(add(DLine::CreateAt(c.paper, {2000, 2800}, {3000, 3600})));
        // Show comes last so that the surface starts out with all six objects.
        f.Show();
    }

    DLabelSingleline* text;
    DBarcode* barcode;
    DBarcode2D* qr;
    DBox* box;
    DImage* image;
    DLine* line;
};

TEST(CanvasSprites, ARepaintAfterAChangeLooksAsAFirstPaint)
{
    const struct {
        const char* name;
        std::function<void(Label&, FakeCanvas&)> change;
    } rows[] = {
        {"text", [](Label& l, FakeCanvas&) { l.text->content = QStringLiteral("品名 Lot 18"); }},
        {"text colour", [](Label& l, FakeCanvas&) { l.text->foreColor = 0x0000FF; }},
        {"text moved by a pixel", [](Label& l, FakeCanvas&) { l.text->MoveBy(13, 0); }},
        {"barcode content",
         [](Label& l, FakeCanvas&) {
             l.barcode->content = QStringLiteral("A-1001");
             l.barcode->Regenerate();
         }},
        {"QR colour", [](Label& l, FakeCanvas&) { l.qr->foreColor = 0x008000; }},
        {"box fill", [](Label& l, FakeCanvas&) { l.box->fillColor = 0x00FFFF; }},
        {"picture", [](Label& l, FakeCanvas& c) { l.image->picture = c.pictures.AddImage(Photo(0xFF00FF00)); }},
        {"line end", [](Label& l, FakeCanvas&) { l.line->x2 += 700; }},
        {"turned", [](Label& l, FakeCanvas&) { l.barcode->angle = 90; }},
        {"zoomed", [](Label&, FakeCanvas& c) { c.SetZoomIndex(13); }},
        {"scrolled",
         [](Label&, FakeCanvas& c) {
             c.SetZoomIndex(14);
             c.ScrollHorizontally(37);
             c.ScrollVertically(-11);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CanvasFixture painted;
        Label a(painted);
        // The first paint fills the kept pictures, so before and after are both repaints.
        PaintTree(painted.manager, 900, 600);
        const QImage before = PaintTree(painted.manager, 900, 600);
        row.change(a, *painted.canvas);
        const QImage after = PaintTree(painted.manager, 900, 600);

        // A second surface gets the same change before it is ever painted. Its first paint is the
        // reference the repaint must equal.
        CanvasFixture fresh;
        Label b(fresh);
        row.change(b, *fresh.canvas);
        // The change must show, or the equality below would prove nothing.
        EXPECT_NE(after, before) << "the change shows";
        EXPECT_EQ(after, PaintTree(fresh.manager, 900, 600));
    }
}

// A paint draws again only where something changed: after every step of an editing session the
// picture is the one a fresh surface in the same state paints.
TEST(CanvasSprites, EachPaintOfASessionLooksAsAFirstPaint)
{
    using Step = std::function<void(Label&, CanvasFixture&)>;
    // Steps accumulate on one surface. Zoom indices 10 and 12 are both painted before the text
    // changes at each of them and then returns to its first content.
    const std::vector<std::pair<const char*, Step>> steps = {
        {"nothing", [](Label&, CanvasFixture&) {}},
        {"hover", [](Label& l, CanvasFixture& f) { f.canvas->hoverElement = l.text; }},
        {"select", [](Label& l, CanvasFixture& f) { f.Select({l.box, l.line}); }},
        {"move over another", [](Label& l, CanvasFixture&) { l.box->MoveBy(-1500, 300); }},
        {"guides while moving", [](Label&, CanvasFixture& f) { f.canvas->dragMode = FakeCanvas::kDragMove; }},
        {"rubber band",
         [](Label&, CanvasFixture& f) {
             f.canvas->dragMode = FakeCanvas::kDragBand;
             f.canvas->dragStart = {100, 100};
             f.canvas->dragCurrent = {2000, 1500};
         }},
        {"band ends", [](Label&, CanvasFixture& f) { f.canvas->dragMode = FakeCanvas::kDragNone; }},
        {"delete", [](Label& l, CanvasFixture& f) { f.canvas->elements.erase(l.qr->id); }},
        {"add under the hover", [](Label&, CanvasFixture& f) { f.Box(200, 200, 1500, 700)->fillColor = 0x00FF00; }},
        {"zoom in", [](Label&, CanvasFixture& f) { f.canvas->SetZoomIndex(12); }},
        {"zoom back", [](Label&, CanvasFixture& f) { f.canvas->SetZoomIndex(10); }},
        {"text at a kept zoom", [](Label& l, CanvasFixture&) { l.text->content = QStringLiteral("品名 Lot 19"); }},
        {"zoom in again", [](Label&, CanvasFixture& f) { f.canvas->SetZoomIndex(12); }},
        {"text back at the other kept zoom",
         [](Label& l, CanvasFixture&) { l.text->content = QStringLiteral("品名 Lot 17"); }},
        {"nothing pointed", [](Label&, CanvasFixture& f) {
             f.canvas->hoverElement = nullptr;
             f.Select({});
         }},
        {"restack",
         [](Label& l, CanvasFixture& f) {
             // Selecting the text and bringing it to the front changes only the stacking order.
             f.Select({l.text});
             f.canvas->BringToFront();
         }},
    };
    CanvasFixture painted;
    Label a(painted);
    // For step i a fresh surface replays steps 0 to i and paints once, giving the picture the
    // session's repaint must equal.
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].first);
        steps[i].second(a, painted);
        const QImage after = PaintTree(painted.manager, 900, 600);
        CanvasFixture fresh;
        Label b(fresh);
        for (size_t j = 0; j <= i; ++j) steps[j].second(b, fresh);
        EXPECT_EQ(after, PaintTree(fresh.manager, 900, 600));
    }
}

// The looks and the pictures a paint lacks are taken side by side on the drawing workers: every
// frame of a session with turned objects and copies that share their kept layouts is the one a
// single lane paints.
TEST(CanvasSprites, PicturesMadeSideBySideLookAsMadeOneAfterAnother)
{
    DrawingWorkers& workers = DrawingWorkers::Shared();
    // The shared pool's lane count is saved here and restored after both sessions.
    const size_t lanes = workers.Lanes();
    const auto session = [](size_t lanes) {
        DrawingWorkers::Shared().SetLanes(lanes);
        CanvasFixture f;
        Label l(f);
        FakeCanvas& c = *f.canvas;
        // Each copy gets the next id from the paper's counter, is shifted dx units to the right
        // and is turned to the given angle.
        const auto copy = [&](const DElement& e, int32_t dx, int32_t angle) {
            std::unique_ptr<DElement> twin = e.CloneWithId(++c.paper.elementCounter);
            twin->MoveBy(dx, 0);
            twin->angle = angle;
            c.elements.emplace(twin->id, std::move(twin));
        };
        for (const DElement* e : std::initializer_list<const DElement*>{l.text, l.barcode, l.qr, l.image, l.box}) {
            copy(*e, 0, 0);  // in the same place: shares what the first one laid out
            copy(*e, 150, 30);
            copy(*e, -90, 270);
            for (int32_t k = 1; k <= 6; ++k) copy(*e, 40 * k, 0);  // enough objects for several shares of looks
        }
        std::vector<QImage> frames;
        // Index 12 is visited twice, so the last of these frames repaints at a zoom painted two
        // frames earlier.
        for (const int zoom : {10, 12, 8, 12}) {
            c.SetZoomIndex(zoom);
            frames.push_back(PaintTree(f.manager, 900, 600));
        }
        // These edits after the zoom frames make the final frame repaint only the two changed
        // objects.
        l.text->content = QStringLiteral("品名 Lot 21");
        l.qr->foreColor = 0x800000;
        frames.push_back(PaintTree(f.manager, 900, 600));
        return frames;
    };
    // The same session with one lane and with four must give identical frames.
    const std::vector<QImage> one = session(1);
    const std::vector<QImage> pooled = session(4);
    workers.SetLanes(lanes);
    ASSERT_EQ(pooled.size(), one.size());
    for (size_t i = 0; i < one.size(); ++i) EXPECT_EQ(pooled[i], one[i]) << "frame " << i;
    // Frames 0 and 1 differ in zoom and must differ in content, so the frames are not all alike.
    EXPECT_NE(one[0], one[1]);
}

// Looks taken side by side, with highlights, are those taken one at a time, each in its place; so
// are those taken again at a scale of a recent paint, in one lane with the paths hashed before.
TEST(CanvasSprites, LooksTakenSideBySideAreTheLooksOneByOne)
{
    DrawingWorkers& workers = DrawingWorkers::Shared();
    const size_t lanes = workers.Lanes();
    workers.SetLanes(4);
    CanvasFixture f;
    Label l(f);
    FakeCanvas& c = *f.canvas;
    std::vector<std::unique_ptr<DElement>> objects;
    // 40 rounds of 5 objects give 200 clones, each shifted by 37k and 11k units and turned by k %
    // 4 × 90 degrees.
    for (int32_t k = 0; k < 40; ++k)
        for (const DElement* e : std::initializer_list<const DElement*>{l.text, l.barcode, l.qr, l.image, l.line}) {
            objects.push_back(e->CloneWithId(++c.paper.elementCounter));
            objects.back()->MoveBy(37 * k, 11 * k);
            objects.back()->angle = k % 4 * 90;
        }
    std::vector<ElementSprites::Asked> asked;
    // Selected when i % 7 == 3 and hovered when i % 11 == 5, so highlighted objects are spread
    // through the batch.
    for (size_t i = 0; i < objects.size(); ++i) asked.push_back({objects[i].get(), i % 7 == 3, i % 11 == 5});
    // The small image serves only as a painter target for reading the Designer render hints. The
    // painter ends before the hints are used.
    QImage like(10, 10, QImage::Format_RGB32);
    QPainter painter(&like);
    SetRenderQuality(painter, RenderQuality::Designer);
    const QPainter::RenderHints hints = painter.renderHints();
    painter.end();

    ElementSprites pooled;
    ElementSprites single;
    // The third scale repeats the first, so the third paint takes looks again at the scale of a
    // recent paint.
    const float scales[] = {203.0f / 2540.0f * 1.3f, 203.0f / 2540.0f * 0.7f, 203.0f / 2540.0f * 1.3f};
    for (int paint = 0; paint < 3; ++paint) {
        const float scale = scales[paint];
        // The pooled batch must return one look per request, each equal to what LookOf gives for
        // that object alone.
        const std::vector<ElementSprites::Look> looks = pooled.LooksOf(like, asked, scale, hints);
        ASSERT_EQ(looks.size(), asked.size());
        for (size_t i = 0; i < asked.size(); ++i)
            EXPECT_EQ(looks[i],
                      single.LookOf(like, *asked[i].element, asked[i].selected, asked[i].hovered, scale, hints))
                << "object " << i << ", paint " << paint;
        // Both stores end each paint, so the third paint can only reuse what the first left.
        pooled.EndPaint();
        single.EndPaint();
    }
    workers.SetLanes(lanes);
}

// The pool runs every task once, whatever the lanes, and is ready again after each run.
TEST(CanvasSprites, DrawingWorkersRunEachTaskOnce)
{
    for (const size_t lanes : {size_t{1}, size_t{2}, size_t{7}}) {
        DrawingWorkers workers(lanes);
        EXPECT_EQ(workers.Lanes(), lanes);
        for (const size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{200}}) {
            std::vector<int> runs(count, 0);
            // Each index's counter is raised once per call, so any index run twice or never shows
            // as a count other than 1.
            workers.Run(count, [&](size_t i) { ++runs[i]; });
            EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), static_cast<std::ptrdiff_t>(count))
                << lanes << " lanes, " << count << " tasks";
        }
    }
}

TEST(CanvasSprites, KeptPicturesLookAsDirectDrawingAndOnlyVisibleObjectsAreDrawn)
{
    CanvasFixture f;
    Label label(f);
    const float scale = 203.0f / 2540.0f * 1.5f;
    // The offset is applied by translating the painter and is also passed to Draw, so both ways of
    // painting place objects alike.
    const QPoint origin(17, 9);
    const auto paint = [&](const std::function<void(QPainter&, const DElement&)>& draw) {
        QImage image(700, 500, QImage::Format_RGB32);
        image.fill(0xFFC0C0C0);
        QPainter g(&image);
        SetRenderQuality(g, RenderQuality::Designer);
        g.translate(origin);
        for (const auto& [id, object] : f.canvas->elements) draw(g, *object);
        return image;
    };
    ElementSprites sprites;
    const QRect visible(0, 0, 700, 500);
    const auto throughSprites = [&](QPainter& g, const DElement& e) {
        // Draw receives the origin and the visible rectangle, which together decide whether an
        // object is drawn at all.
        sprites.Draw(g, e, scale, origin, visible, g.renderHints());
    };
    const QImage direct = paint([&](QPainter& g, const DElement& e) { e.Draw(g, false, false, scale); });
    // The first pass makes the kept pictures; the second reuses them. Both must match direct
    // drawing within one level per channel.
    for (int pass = 0; pass < 2; ++pass) {
        const QImage kept = paint(throughSprites);
        sprites.EndPaint();
        int worst = 0;
        for (int y = 0; y < direct.height(); ++y)
            for (int x = 0; x < direct.width(); ++x) {
                const QRgb a = direct.pixel(x, y);
                const QRgb b = kept.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 1) << "pass " << pass;
        // One kept picture per object after each pass.
        EXPECT_EQ(sprites.Count(), f.canvas->elements.size());
    }

    // Moved out of sight the box is not drawn; its picture stays for when it comes back.
    const int64_t held = sprites.HeldPixels();
    // 100000 units puts the box far to the right of the 700-pixel image.
    label.box->MoveBy(100000, 0);
    const QImage kept = paint(throughSprites);
    sprites.EndPaint();
    EXPECT_EQ(sprites.Count(), f.canvas->elements.size());
    // The count and the held pixels are unchanged, so the box's picture was kept while it was out
    // of sight.
    EXPECT_EQ(sprites.HeldPixels(), held);
    label.box->MoveBy(-100000, 0);
    // Painting with the box out of sight must equal painting the same objects with the box left
    // out.
    EXPECT_EQ(kept, paint([&](QPainter& g, const DElement& e) {
                  if (&e != label.box) throughSprites(g, e);
              }));
}

}  // namespace
}  // namespace uitest
