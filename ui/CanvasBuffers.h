#pragma once
// The design surface's off-screen pictures, kept between paints and made again only when their size
// changes, the dot grid, drawn again only when the paper or the ruler step moves, the objects'
// pictures, and what the work picture shows, so that a paint redraws only what changed.

#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Geometry.h"
#include "ui/ElementSprites.h"

namespace morvak {

struct CanvasBuffers {
    // A picture of this size and format: kept when it has them, else made anew (unfilled).
    static QImage& Sized(QImage& picture, int32_t width, int32_t height, QImage::Format format);

    QImage control;  // the whole control, RGB32
    QImage work;     // the work area, RGB32
    // A ruler's ticks and labels without the mouse marker, with the scale they were drawn for.
    struct Ruler {
        QImage picture;
        int64_t step = 0;
        float pixelsPerMm = -1;
        int32_t origin = 0;
    };
    Ruler hRuler;
    Ruler vRuler;

    // The dot grid over the work area: black dots on transparent, for dots gridStepX × gridStepY
    // pixels apart on a paper at gridPaper.
    QImage grid;
    float gridStepX = 0;
    float gridStepY = 0;
    Rect gridPaper;

    ElementSprites sprites;  // the objects as last drawn

    // What lies under the objects in the work picture: a paint with other values draws it all anew.
    struct WorkBase {
        int32_t width = 0;  // of the work area
        int32_t height = 0;
        Rect paperRect;
        float scale = 0;
        bool grid = false;
        float gridStepX = 0;
        float gridStepY = 0;
        int32_t paperWidth = 0;  // pixels
        int32_t paperHeight = 0;
        int32_t cornerRadius = 0;
        int32_t backgroundColor = 0;
        int32_t backgroundPattern = 0;
        bool rfid = false;
        friend bool operator==(const WorkBase&, const WorkBase&) = default;
    };
    // An object as the work picture shows it, in stacking order.
    struct ShownObject {
        const DElement* element = nullptr;
        ElementSprites::Look look;
        bool selected = false;
        bool hovered = false;
    };
    // What the work picture shows; a paint redraws only where this changed. None: all of it.
    struct ShownWork {
        WorkBase base;
        std::vector<ShownObject> objects;
        ElementSprites::Look overlays;  // handles and drag feedback, in work-area pixels
    };
    std::optional<ShownWork> shown;
};

}  // namespace morvak
