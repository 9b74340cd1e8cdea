#pragma once
// Box (rectangle) record (record type 3): 60 bytes in both versions.

#include "model/file/BoxLayout.h"
#include "model/file/RecordTypes.h"

namespace morvak {

struct BoxRecord : BoxLayout {
    static constexpr RecordType kType = RecordType::Box;
    static constexpr int64_t FixedSize(int /*version*/ = 7) { return 60; }

    int32_t cornerRadius = 0;  // 0.01 mm

    void Pack(ByteWriter& out, int /*version*/ = 7) const { PackLayout(out, cornerRadius, 16); }
    bool Unpack(ByteReader& in, int /*version*/ = 7)
    {
        cornerRadius = 0;
        return UnpackLayout(in, cornerRadius, 16, "box record");
    }

    friend bool operator==(const BoxRecord&, const BoxRecord&) = default;
};

}  // namespace morvak
