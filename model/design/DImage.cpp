/*
 * Picture element. Its position and size come straight from SetBounds, and Draw stretches the
 * shared picture into that box. It saves the picture's PNG bytes, which FromRecord hands to the
 * PictureStore to get back a picture the store keeps.
 */
#include "model/design/DImage.h"

#include "model/design/ElementDrawing.h"
#include "model/design/PictureStore.h"
#include "model/file/RecordClamp.h"

namespace morvak {

DImage::DImage(DPaper& paper) : DElement(paper, ElementType::Image) {}

DImage::DImage(DPaper& paper, Point at) : DElement(paper, ElementType::Image)
{
    x = at.x;
    y = at.y;
}

std::unique_ptr<DImage> DImage::CreateAt(DPaper& paper, Point at)
{
    return std::unique_ptr<DImage>(new DImage(paper, at));
}

bool DImage::HasDataSource() const
{
    return !dataSource.isEmpty();
}

QString DImage::GetDisplayName() const
{
    return QStringLiteral("图片");
}

Rect DImage::GetBounds() const
{
    return Rect{x, y, x + width, y + height};
}

void DImage::SetBounds(const Rect& bounds)
{
    x = bounds.left;
    y = bounds.top;
    width = bounds.Width();
    height = bounds.Height();
}

void DImage::Draw(QPainter& graphics, bool selected, bool hovered, float scale) const
{
    const DeviceBox box = ToDeviceBox(x, y, width, height, scale);
    graphics.save();
    if (angle != 0) TurnAbout(graphics, angle, box.x, box.y);
    // With no picture, or one whose image is null, only the highlight frame is drawn.
    if (picture && !picture->image.isNull()) {
        const QImage& image = picture->image;
        // The source rectangle is the whole image, so the image's aspect ratio is not kept.
        graphics.drawImage(QRectF(box.x, box.y, box.width, box.height), image,
                           QRectF(0, 0, image.width(), image.height()));
    }
    if (selected || hovered) DrawHighlightRect(graphics, box.x, box.y, box.width, box.height, selected);
    graphics.restore();
}

ImageRecord DImage::ToRecord() const
{
    ImageRecord record;
    record.printable = printable ? 1 : 0;
    record.x = x;
    record.y = y;
    record.width = width;
    record.height = height;
    record.angle = angle;
    // QString::toStdString gives UTF-8.
    record.dataSource = dataSource.toStdString();
    if (picture) record.picture = picture->png;
    return record;
}

void DImage::FromRecord(const ImageRecord& record, PictureStore& pictures)
{
    printable = record.printable != 0;
    x = ClampPosition(record.x);
    y = ClampPosition(record.y);
    width = ClampLength(record.width);
    height = ClampLength(record.height);
    angle = record.angle;
    dataSource = QString::fromStdString(record.dataSource);
    // Empty bytes leave no picture; otherwise the store's pointer is kept, and the store owns what
    // it points to.
    picture = record.picture.empty() ? nullptr : pictures.AddEncoded(record.picture);
}

}  // namespace morvak
