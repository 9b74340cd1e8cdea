#pragma once
// Fields of the box and triangle records, which share one layout: the rotation lies after the
// colours, the field at offset 24 is the box's corner radius or the triangle's kind, and the
// reserved tail is 16 bytes (box, 60 in all) or 20 bytes (triangle, 64 in all).

#include <cstdint>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"

namespace morvak {

struct BoxLayout {
    uint8_t printable = 1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t lineWidth = 0;
    int32_t lineColor = 0;
    int32_t fillColor = -1;  // -1 = not filled
    int32_t lineStyle = 0;
    int32_t angle = 0;

    friend bool operator==(const BoxLayout&, const BoxLayout&) = default;

protected:
    void PackLayout(ByteWriter& out, int32_t field24, int64_t reserved) const;
    bool UnpackLayout(ByteReader& in, int32_t& field24, int64_t reserved, const char* what);
};

}  // namespace morvak
