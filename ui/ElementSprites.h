#pragma once
// Pictures of the objects as drawn on the design surface, so that a repaint rasterises only the
// objects whose drawing changed. Each paint an object is first drawn onto a DrawingFingerprint: its
// look (hash and touched pixels). A kept picture with the same look is copied, else the object is
// drawn into a new picture. An object keeps the pictures of its last few looks (kLooksKept), so
// that zooming back to a zoom level finds its pictures again; all pictures together stay within
// kMaxHeldPixels. Objects drawn wholly outside the visible part are skipped. The looks of a paint
// and its missing pictures are taken side by side on the drawing workers.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/design/DElement.h"

namespace morvak {

class DrawingFingerprint;

class ElementSprites {
public:
    static constexpr size_t kLooksKept = 4;                        // pictures per object
    static constexpr int64_t kMaxSpritePixels = int64_t{1} << 20;  // larger objects are drawn directly
    static constexpr int64_t kMaxHeldPixels = int64_t{1} << 24;    // all pictures together

    // What an object's drawing paints: the hash of its drawing calls and the device pixels they
    // touch, relative to the paper's corner (empty when it paints nothing). Equal looks paint equal
    // pixels.
    struct Look {
        uint64_t hash = 0;
        QRect bounds;
        friend bool operator==(const Look&, const Look&) = default;
    };

    ElementSprites();
    ~ElementSprites();
    ElementSprites(const ElementSprites&) = delete;
    ElementSprites& operator=(const ElementSprites&) = delete;

    // The look of element drawn with these highlights on a painter like g's with the paper's
    // corner at its origin; hints are the render hints g draws objects with. The object counts as
    // drawn in this paint (EndPaint).
    Look LookOf(const QPaintDevice& like, const DElement& element, bool selected, bool hovered, float scale,
                QPainter::RenderHints hints);
    // An object whose look a paint takes, with its highlights.
    struct Asked {
        const DElement* element = nullptr;
        bool selected = false;
        bool hovered = false;
    };
    // LookOf for each object, in their order, taken side by side on the drawing workers. Each
    // object at most once.
    std::vector<Look> LooksOf(const QPaintDevice& like, const std::vector<Asked>& objects, float scale,
                              QPainter::RenderHints hints);
    // The look of whatever draw paints on a painter like that, bounds in its device pixels.
    Look LookOfDrawing(const QPaintDevice& like, QPainter::RenderHints hints,
                       const std::function<void(QPainter&)>& draw);
    // Draws element, not selected and not hovered, whose look is `look`, onto g, whose transform
    // puts the paper's top-left corner at the integer device point origin; visible is the part of
    // g's device that shows.
    void Draw(QPainter& g, const DElement& element, const Look& look, float scale, QPoint origin, const QRect& visible,
              QPainter::RenderHints hints);
    // An object the next Draw calls will draw, not selected and not hovered.
    struct Wanted {
        const DElement* element = nullptr;
        Look look;
    };
    // Makes, side by side on the drawing workers, the pictures Draw would make for these objects
    // drawn in this order with these arguments, so that those calls copy them. With one lane it
    // does nothing. Each object at most once.
    void DrawAhead(const std::vector<Wanted>& objects, float scale, QPoint origin, const QRect& visible,
                   QPainter::RenderHints hints);
    // LookOf, then Draw.
    void Draw(QPainter& g, const DElement& element, float scale, QPoint origin, const QRect& visible,
              QPainter::RenderHints hints);
    // Drops the pictures of objects whose look was not taken since the last call.
    void EndPaint();
    void Clear();

    // Objects with kept pictures, and the pictures' pixels.
    size_t Count() const { return kept_.size(); }
    int64_t HeldPixels() const { return pixels_; }

private:
    struct Sprite {
        Look look;
        QImage picture;
        uint64_t paint = 0;  // the paint that last used it
    };
    struct Kept {
        std::vector<Sprite> sprites;  // most recently used first
        uint64_t paint = 0;           // the paint that last drew the object
    };

    enum class Slot { kKept, kNew, kDirect };
    // Finds element's picture with this look and marks it used (kKept), or makes room for one and
    // puts an empty picture first among its pictures (kNew), or neither: it is drawn directly.
    Slot Take(const DElement& element, const Look& look);
    // A picture of element with this look; null when it cannot be made.
    static QImage Picture(const DElement& element, const Look& look, float scale, QPainter::RenderHints hints);
    // Fills the empty first picture of element: false, with that picture dropped, when it cannot be made.
    bool Fill(const DElement& element, QImage picture);
    void Forget(Kept& kept, size_t index);
    // Frees pictures not used in this paint, least recently used first, until `more` pixels fit.
    bool MakeRoom(int64_t more);

    // Keeps element's pictures past this paint's EndPaint.
    void MarkDrawn(const DElement& element);
    // Makes scale the latest of the recent scales; whether it was one of them already.
    bool NoteScale(float scale);
    // The look of whatever draw paints, taken on fingerprint (made anew for another resolution).
    static Look LookOn(std::unique_ptr<DrawingFingerprint>& fingerprint, const QPaintDevice& like,
                       QPainter::RenderHints hints, const std::function<void(QPainter&)>& draw);

    std::unique_ptr<DrawingFingerprint> fingerprint_;
    // One per share of LooksOf's objects; an object in the same share each paint finds its paths
    // hashed before.
    std::vector<std::unique_ptr<DrawingFingerprint>> shares_;
    std::array<float, kLooksKept> recentScales_{};  // of the last calls of LooksOf, the latest first
    std::unordered_map<const DElement*, Kept> kept_;
    uint64_t paint_ = 1;
    int64_t pixels_ = 0;  // held by the pictures
};

}  // namespace morvak
