#include "model/design/PicturePixels.h"

#include "model/design/DBarcode2D.h"
#include "model/design/DImage.h"
#include "model/file/PictureBudget.h"

namespace morvak {

int64_t PicturePixels(const DElement& element)
{
    const Picture* picture = nullptr;
    if (const auto* image = dynamic_cast<const DImage*>(&element)) picture = image->picture;
    if (const auto* code = dynamic_cast<const DBarcode2D*>(&element)) picture = code->logo;
    return picture ? EncodedPicturePixels(picture->png) : 0;
}

int64_t PicturePixels(const ElementMap& elements)
{
    int64_t pixels = 0;
    for (const auto& [id, element] : elements)
        if (element) pixels = AddPixels(pixels, PicturePixels(*element));
    return pixels;
}

int64_t PicturePixels(const QImage& picture)
{
    return int64_t{picture.width()} * picture.height();
}

}  // namespace morvak
