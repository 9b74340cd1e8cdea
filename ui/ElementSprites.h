#pragma once
// Pictures of the objects as last drawn on the design surface, so that a repaint rasterises only
// the objects whose drawing changed. Each paint an object is first drawn onto a DrawingFingerprint;
// with the same hash as its kept picture the picture is copied, else the object is drawn into a new
// picture. Objects drawn wholly outside the visible part are skipped.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "model/design/DElement.h"

namespace morvak {

class DrawingFingerprint;

class ElementSprites {
public:
    ElementSprites();
    ~ElementSprites();
    ElementSprites(const ElementSprites&) = delete;
    ElementSprites& operator=(const ElementSprites&) = delete;

    // Draws element, not selected and not hovered, onto g, whose transform puts the paper's
    // top-left corner at the integer device point origin; visible is the part of g's device that
    // shows. hints are the render hints g draws objects with.
    void Draw(QPainter& g, const DElement& element, float scale, QPoint origin, const QRect& visible,
              QPainter::RenderHints hints);
    // Drops the pictures of objects not drawn since the last call.
    void EndPaint();
    void Clear();

    size_t Count() const { return sprites_.size(); }

private:
    struct Sprite {
        uint64_t hash = 0;
        QRect bounds;  // device pixels relative to the paper's corner
        QImage picture;
        uint64_t paint = 0;  // the paint that last used it
    };

    std::unique_ptr<DrawingFingerprint> fingerprint_;
    std::unordered_map<const DElement*, Sprite> sprites_;
    uint64_t paint_ = 1;
    int64_t pixels_ = 0;  // held by the pictures
};

}  // namespace morvak
