#pragma once
// One 8-byte directory entry: where an element record starts and its record type.

#include <cstdint>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"

namespace morvak {

struct DirectoryEntry {
    static constexpr int64_t kSize = 8;

    int32_t offset = 0;      // from the start of the label bytes
    int32_t recordType = 0;  // a RecordType code; unknown codes are kept as stored

    void Pack(ByteWriter& out) const
    {
        out.I32(offset);
        out.I32(recordType);
    }
    bool Unpack(ByteReader& in)
    {
        offset = in.I32();
        recordType = in.I32();
        return in.Ok();
    }

    friend bool operator==(const DirectoryEntry&, const DirectoryEntry&) = default;
};

}  // namespace morvak
