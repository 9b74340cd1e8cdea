#pragma once
// Static table record (record type 5), both versions: 60 bytes, then R row heights, C column
// widths and R × C cells of 12 bytes, row after row. The counts are those of the vectors.

#include <cstdint>
#include <vector>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"
#include "model/file/RecordTypes.h"

namespace morvak {

struct TableCell {
    static constexpr int64_t kSize = 12;

    int32_t rowSpan = 1;
    int32_t columnSpan = 1;
    uint8_t covered = 0;  // another cell's span covers this one

    friend bool operator==(const TableCell&, const TableCell&) = default;
};

struct TableRecord {
    static constexpr RecordType kType = RecordType::Table;
    static constexpr int64_t FixedSize(int /*version*/ = 7) { return 60; }
    // The whole record for R rows and C columns (counts below 1 count as 0).
    static int64_t RecordSize(int64_t rows, int64_t columns);

    uint8_t printable = 1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t angle = 0;
    int32_t lineWidth = 0;
    int32_t lineColor = 0;
    int32_t fillColor = -1;  // -1 = none
    int32_t lineStyle = 0;
    std::vector<int32_t> rowHeights;
    std::vector<int32_t> columnWidths;
    // rowHeights.size() × columnWidths.size() cells; missing ones are written as plain cells.
    std::vector<TableCell> cells;

    void Pack(ByteWriter& out, int version = 7) const;
    bool Unpack(ByteReader& in, int version = 7);

    friend bool operator==(const TableRecord&, const TableRecord&) = default;
};

}  // namespace morvak
