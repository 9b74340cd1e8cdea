#pragma once
// Owner of the decoded pictures of one design surface. Image elements, their copies and undo
// snapshots only point to the pictures, which stay valid until the store is cleared or destroyed.

#include <QImage>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "model/design/Picture.h"

namespace morvak {

class PictureStore {
public:
    PictureStore() = default;
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // Decodes picture bytes of any readable format and keeps PNG bytes for them: the given bytes
    // when they are a PNG, else the image encoded as PNG. Undecodable bytes still give a picture,
    // with a null image, that keeps the bytes unchanged.
    const Picture* AddEncoded(const std::vector<uint8_t>& bytes);
    // Keeps a copy of an image that is already decoded, with its PNG encoding.
    const Picture* AddImage(const QImage& image);

    // The picture with this id, or null.
    const Picture* Find(int32_t id) const;
    size_t Count() const { return pictures_.size(); }
    // Frees every picture: every element pointing into the store, undo snapshots (DAction)
    // included, must be gone first.
    void Clear() { pictures_.clear(); }

private:
    const Picture* Keep(QImage image, std::vector<uint8_t> png);

    int32_t lastId_ = 0;
    std::map<int32_t, std::unique_ptr<Picture>> pictures_;
};

}  // namespace morvak
