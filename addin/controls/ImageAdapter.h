#pragma once
// Pictures for a grid: records named by a key, each key's picture kept in images. Pictures are
// shared with the item controls (QImage is reference-counted); a later store under a key replaces
// the earlier picture.

#include <QHash>

#include "addin/controls/IconAdapter.h"

namespace morvak {

class ImageAdapter : public IconAdapter {
public:
    using IconAdapter::IconAdapter;

    // Deletes the records and empties images.
    void Clear() override;

    QHash<QString, QImage> images;

protected:
    QImage PictureFor(const QString& key) override;
};

}  // namespace morvak
