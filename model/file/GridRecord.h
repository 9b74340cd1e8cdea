#pragma once
// Dynamic table (grid) record (record type 13), both versions: 212 bytes, then the column list
// tail (the grid column JSON text).

#include <cstdint>
#include <string>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"
#include "model/file/RecordTypes.h"
#include "model/file/StoredFont.h"

namespace morvak {

struct GridRecord {
    static constexpr RecordType kType = RecordType::Grid;
    static constexpr int64_t FixedSize(int /*version*/ = 7) { return 212; }

    uint8_t printable = 1;  // as stored; always written as 1
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t rowHeight = 0;     // the heading row and every data row
    int32_t rowsFromData = 0;  // non-zero: rows follow the bound data, capped by rowCount
    int32_t rowCount = 0;
    int32_t lineWidth = 0;
    int32_t lineStyle = 0;
    int32_t lineColor = 0;
    int32_t spareValue = 0;
    StoredFont font;  // height in 0.01 mm
    std::string dataSource;
    std::string columns;  // grid column JSON text

    void Pack(ByteWriter& out, int version = 7) const;
    bool Unpack(ByteReader& in, int version = 7);

    friend bool operator==(const GridRecord&, const GridRecord&) = default;
};

}  // namespace morvak
