#include "model/design/PictureStore.h"

#include <algorithm>
#include <array>

#include "platform/BitmapCodec.h"

namespace morvak {

namespace {

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(const std::vector<uint8_t>& bytes)
{
    return bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin());
}

// The bytes to store for image, decoded from `bytes`: PNG bytes, or `bytes` when they did not decode.
std::vector<uint8_t> PngFor(const QImage& image, const std::vector<uint8_t>& bytes)
{
    if (image.isNull() || IsPng(bytes)) return bytes;
    std::vector<uint8_t> png;
    EncodePng(image, png);
    return png;
}

}  // namespace

const Picture* PictureStore::AddEncoded(const std::vector<uint8_t>& bytes)
{
    QImage image = DecodeImage(bytes);
    std::vector<uint8_t> png = PngFor(image, bytes);
    return Keep(std::move(image), std::move(png));
}

const Picture* PictureStore::AddImage(const QImage& image)
{
    std::vector<uint8_t> png;
    EncodePng(image, png);
    return Keep(image, std::move(png));
}

const Picture* PictureStore::Find(int32_t id) const
{
    const auto found = pictures_.find(id);
    return found == pictures_.end() ? nullptr : found->second.get();
}

const Picture* PictureStore::Keep(QImage image, std::vector<uint8_t> png)
{
    auto picture = std::make_unique<Picture>();
    picture->id = ++lastId_;
    picture->image = std::move(image);
    picture->png = std::move(png);
    const Picture* kept = picture.get();
    pictures_.emplace(kept->id, std::move(picture));
    return kept;
}

}  // namespace morvak
