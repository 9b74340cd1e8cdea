#pragma once
// Path (icon) record (record type 10), both versions: 56 bytes, then 12 bytes per point.

#include <cstdint>
#include <vector>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"
#include "model/file/RecordTypes.h"

namespace morvak {

// One path point: its GDI+ point type byte (flags included, kept exactly) and its coordinates in
// the path's own units.
struct PathPoint {
    static constexpr int64_t kSize = 12;

    uint8_t type = 0;
    float x = 0;
    float y = 0;

    friend bool operator==(const PathPoint&, const PathPoint&) = default;
};

struct PathRecord {
    static constexpr RecordType kType = RecordType::Path;
    static constexpr int64_t FixedSize(int /*version*/ = 7) { return 56; }

    uint8_t printable = 1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t angle = 0;
    int32_t fillColor = 0;
    int32_t backColor = -1;  // -1 = none
    std::vector<PathPoint> points;

    void Pack(ByteWriter& out, int version = 7) const;
    bool Unpack(ByteReader& in, int version = 7);

    friend bool operator==(const PathRecord&, const PathRecord&) = default;
};

}  // namespace morvak
