#include "model/file/ImageRecord.h"

namespace morvak {

void ImageRecord::Pack(ByteWriter& out, int) const
{
    out.U8(printable);
    out.Zeros(3);
    for (int32_t v : {x, y, width, height, angle, static_cast<int32_t>(picture.size())}) out.I32(v);
    out.FixedText(dataSource, kDataSourceFieldSize);
    out.Append(picture);
}

bool ImageRecord::Unpack(ByteReader& in, int)
{
    *this = {};
    if (!in.Need(FixedSize(), "image record")) return false;
    printable = in.U8();
    in.Skip(3);
    for (int32_t* v : {&x, &y, &width, &height, &angle}) *v = in.I32();
    const int32_t pictureLength = in.I32();
    dataSource = in.FixedText(kDataSourceFieldSize);
    picture = in.BlobTail(pictureLength, "image picture");
    return in.Ok();
}

}  // namespace morvak
