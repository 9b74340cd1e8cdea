#pragma once
// The 12-byte header at the start of label bytes: magic "VRL", an unused byte, the total length
// of the label bytes and the version.

#include <cstdint>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"

namespace morvak {

struct LabelFileHeader {
    static constexpr int64_t kSize = 12;
    static constexpr uint32_t kWrittenVersion = 7;
    static constexpr uint32_t kOldestVersion = 6;

    uint8_t magic[3] = {'V', 'R', 'L'};
    uint32_t totalLength = 0;
    uint32_t version = kWrittenVersion;

    bool HasMagic() const { return magic[0] == 'V' && magic[1] == 'R' && magic[2] == 'L'; }
    // The layouts to read with: 6 or 7 (a version above 7 reads as 7).
    int LayoutVersion() const { return version >= kWrittenVersion ? 7 : static_cast<int>(version); }

    void Pack(ByteWriter& out) const;
    bool Unpack(ByteReader& in);

    friend bool operator==(const LabelFileHeader&, const LabelFileHeader&) = default;
};

}  // namespace morvak
