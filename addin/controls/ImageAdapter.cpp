/*
 * Serves each key's picture from the images hash; Clear empties both the records and the pictures.
 */
#include "addin/controls/ImageAdapter.h"

namespace morvak {

void ImageAdapter::Clear()
{
    IconAdapter::Clear();
    images.clear();
}

QImage ImageAdapter::PictureFor(const QString& key)
{
    // QHash::value gives a null image for a missing key, so Bind falls back to the default.
    return images.value(key);
}

}  // namespace morvak
