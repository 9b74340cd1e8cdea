#pragma once
// Line record (record type 1): 56 bytes in both versions. Positions in 0.01 mm.

#include <cstdint>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"
#include "model/file/RecordTypes.h"

namespace morvak {

struct LineRecord {
    static constexpr RecordType kType = RecordType::Line;
    static constexpr int64_t FixedSize(int /*version*/ = 7) { return 56; }

    uint8_t printable = 1;
    int32_t x = 0;  // start point
    int32_t y = 0;
    int32_t x2 = 0;  // end point
    int32_t y2 = 0;
    int32_t lineWidth = 0;
    int32_t lineColor = 0;
    int32_t lineStyle = 0;

    void Pack(ByteWriter& out, int version = 7) const;
    bool Unpack(ByteReader& in, int version = 7);

    friend bool operator==(const LineRecord&, const LineRecord&) = default;
};

}  // namespace morvak
