/*
 * Holds an image element's picture bytes. SetPicture swaps them and drops the decoded forms;
 * Bitmap decodes lazily and binarises on first monochrome use, while WriteSvg embeds the raw bytes
 * undecoded.
 */
#include "model/print/KImage.h"

#include "foundation/TextConversion.h"
#include "model/print/ScopedRotation.h"
#include "model/print/SvgWriters.h"
#include "platform/BitmapRaster.h"

namespace morvak {

KImage::KImage(int32_t dpi, const ImageRecord& r)
    : KRectElement(KType::Image, r.printable != 0, dpi, r.x, r.y, r.width, r.height, r.angle),
      dataSource(Utf8StringToWide(r.dataSource))
{
    // An empty record picture stays null, so StoredPicture is null rather than empty bytes.
    if (!r.picture.empty()) stored_ = std::make_shared<const std::vector<uint8_t>>(r.picture);
    picture_ = stored_;
}

void KImage::SetPicture(PictureBytes bytes)
{
    if (bytes != nullptr && bytes->empty()) bytes.reset();
    // Setting the same shared buffer again keeps the decoded bitmaps; only a different pointer
    // invalidates them.
    if (bytes == picture_) return;
    picture_ = std::move(bytes);
    decoded_ = false;
    color_ = QImage();
    mono_ = QImage();
}

const QImage& KImage::Bitmap(bool monochrome) const
{
    if (!decoded_) {
        if (picture_ != nullptr) color_ = BitmapFromBytes(picture_->data(), picture_->size());
        // Marked decoded even when decoding fails, so bad bytes are tried once and Draw then does
        // nothing.
        decoded_ = true;
    }
    if (!monochrome) return color_;
    if (mono_.isNull() && !color_.isNull()) mono_ = BinarizeBitmap(color_);
    return mono_;
}

void KImage::Draw(bool monochrome, QPainter& graphics) const
{
    const QImage& bitmap = Bitmap(monochrome);
    if (bitmap.isNull()) return;
    const ScopedRotation turn(graphics, rotation, X, Y);
    graphics.drawImage(QRectF(X, Y, W, H), bitmap, QRectF(0, 0, bitmap.width(), bitmap.height()));
}

void KImage::WriteSvg(std::string& out) const
{
    if (picture_ == nullptr) return;
    out += "<image";
    SvgImageHref(out, picture_->data(), picture_->size());
    SvgIntAttr(out, "x", X);
    SvgIntAttr(out, "y", Y);
    SvgIntAttr(out, "width", W);
    SvgIntAttr(out, "height", H);
    SvgAttr(out, "preserveAspectRatio", "none");
    if (rotation != 0) SvgRotateAttr(out, rotation, X, Y);
    out += "/>";
}

}  // namespace morvak
