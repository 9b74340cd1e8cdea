#pragma once
// Outlines for a grid: records named by a key, each key's outline kept in paths and rendered into a
// 60 × 60 picture whenever an item is bound.

#include <QHash>
#include <QPainterPath>

#include "addin/controls/IconAdapter.h"

namespace morvak {

class PathAdapter : public IconAdapter {
public:
    static constexpr int kPictureSide = 60;

    using IconAdapter::IconAdapter;

    // Deletes the records and empties paths.
    void Clear() override;
    // The outline under key (exact match) fitted into the top-left corner of a new 60 × 60 RGB
    // picture on #EDEDED, filled black and smoothed. Fitting moves the outline's corner to (0, 0)
    // and scales its longer side to 60; the stored outline keeps the fit, so later renders change
    // it no further. False for a missing key, an empty outline, or bounds without width or height.
    bool RenderPath(const QString& key, QImage& picture);

    QHash<QString, QPainterPath> paths;

protected:
    QImage PictureFor(const QString& key) override;
};

}  // namespace morvak
