#pragma once
// Image record (record type 6), both versions: 100 bytes, then the picture as a PNG file.

#include <cstdint>
#include <string>
#include <vector>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"
#include "model/file/RecordTypes.h"

namespace morvak {

struct ImageRecord {
    static constexpr RecordType kType = RecordType::Image;
    static constexpr int64_t FixedSize(int /*version*/ = 7) { return 100; }
    static constexpr size_t kDataSourceFieldSize = 72;  // at most 71 bytes and a NUL

    uint8_t printable = 1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t angle = 0;
    std::string dataSource;        // UTF-8; when set, the picture comes from this field at print time
    std::vector<uint8_t> picture;  // PNG bytes; empty when there is none

    void Pack(ByteWriter& out, int version = 7) const;
    bool Unpack(ByteReader& in, int version = 7);

    friend bool operator==(const ImageRecord&, const ImageRecord&) = default;
};

}  // namespace morvak
