#pragma once
// Print-time picture (type 2). The object holds its current picture bytes (shared, immutable): the
// record's stored picture, or the one the print context sets for each data record.

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/file/ImageRecord.h"
#include "model/print/KRectElement.h"

namespace morvak {

using PictureBytes = std::shared_ptr<const std::vector<uint8_t>>;

class KImage : public KRectElement {
public:
    // The box, angle and data-source name from the record; the record's PNG becomes the stored and
    // the current picture (none when the record has none).
    KImage(int32_t dpi, const ImageRecord& record);

    // The picture to draw and write from now on; null or empty bytes: none.
    void SetPicture(PictureBytes bytes);
    const PictureBytes& Picture() const { return picture_; }
    const PictureBytes& StoredPicture() const { return stored_; }

    // The decoded picture stretched into (X, Y, W, H), turned by rotation about (X, Y). Monochrome
    // draws it binarised over white (BinarizeBitmap). Nothing without a decodable picture.
    void Draw(bool monochrome, QPainter& graphics) const override;
    // "<image" with the picture bytes as a data URI of their own media type, x, y, width, height,
    // preserveAspectRatio="none" (stretched as drawn) and the turn when rotation is not 0. Nothing
    // without picture bytes; undecodable bytes are still written.
    void WriteSvg(std::string& out) const override;

    QString dataSource;  // empty for a fixed picture

private:
    const QImage& Bitmap(bool monochrome) const;

    PictureBytes stored_;
    PictureBytes picture_;
    // Decoded forms of picture_, made on first use. Draw is not for two threads at once.
    mutable bool decoded_ = false;
    mutable QImage color_;
    mutable QImage mono_;
};

}  // namespace morvak
