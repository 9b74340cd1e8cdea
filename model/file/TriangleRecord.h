#pragma once
// Triangle record (record type 14): 64 bytes in both versions.

#include "model/file/BoxLayout.h"
#include "model/file/RecordTypes.h"

namespace morvak {

struct TriangleRecord : BoxLayout {
    static constexpr RecordType kType = RecordType::Triangle;
    static constexpr int64_t FixedSize(int /*version*/ = 7) { return 64; }

    int32_t triangleKind = 0;

    void Pack(ByteWriter& out, int /*version*/ = 7) const { PackLayout(out, triangleKind, 20); }
    bool Unpack(ByteReader& in, int /*version*/ = 7)
    {
        triangleKind = 0;
        return UnpackLayout(in, triangleKind, 20, "triangle record");
    }

    friend bool operator==(const TriangleRecord&, const TriangleRecord&) = default;
};

}  // namespace morvak
