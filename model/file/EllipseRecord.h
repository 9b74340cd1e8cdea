#pragma once
// Ellipse record (record type 2) and diamond record (record type 4): one 60-byte layout, both versions.

#include <cstdint>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"
#include "model/file/RecordTypes.h"

namespace morvak {

struct EllipseRecord {
    static constexpr RecordType kType = RecordType::Ellipse;
    static constexpr int64_t FixedSize(int /*version*/ = 7) { return 60; }

    uint8_t printable = 1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t angle = 0;
    int32_t lineWidth = 0;
    int32_t lineColor = 0;
    int32_t fillColor = -1;  // -1 = not filled
    int32_t lineStyle = 0;

    void Pack(ByteWriter& out, int version = 7) const;
    bool Unpack(ByteReader& in, int version = 7);

    friend bool operator==(const EllipseRecord&, const EllipseRecord&) = default;
};

struct DiamondRecord : EllipseRecord {
    static constexpr RecordType kType = RecordType::Diamond;

    friend bool operator==(const DiamondRecord&, const DiamondRecord&) = default;
};

}  // namespace morvak
