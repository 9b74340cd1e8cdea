#include "model/file/LabelFileHeader.h"

namespace morvak {

void LabelFileHeader::Pack(ByteWriter& out) const
{
    out.Append(magic, sizeof magic);
    out.U8(0);
    out.U32(totalLength);
    out.U32(version);
}

bool LabelFileHeader::Unpack(ByteReader& in)
{
    for (uint8_t& b : magic) b = in.U8();
    in.Skip(1);
    totalLength = in.U32();
    version = in.U32();
    return in.Ok();
}

}  // namespace morvak
