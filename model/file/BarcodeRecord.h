#pragma once
// 1-D barcode record (record type 8): version 7 is 644 bytes and up to two tails (rawContent,
// format); version 6 is 260 bytes and one tail (rawContent). Byte 0 is the barcode's own printable
// flag. Packing applies the record's presence rules: autoSerial is stored as 1 only with a data
// source and a serial factor id (the factor texts only then), the format tail and its type only
// with a data source.

#include <cstdint>
#include <string>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"
#include "model/file/RecordTypes.h"
#include "model/file/StoredFont.h"

namespace morvak {

struct BarcodeRecord {
    static constexpr RecordType kType = RecordType::Barcode;
    static constexpr int64_t FixedSize(int version = 7) { return version >= 7 ? 644 : 260; }

    uint8_t printable = 1;
    uint8_t showText = 0;
    uint8_t textAbove = 0;
    uint8_t checkDigit = 0;
    uint8_t includeAsterisks = 0;
    uint8_t printAsGraphic = 0;
    uint8_t customFont = 0;
    uint8_t autoSerial = 0;  // version 7
    uint8_t previewEditable = 0;
    uint8_t keyword = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;   // derived from the symbol
    int32_t height = 0;  // derived from the symbol
    int32_t moduleWidth = 0;  // printer dots
    int32_t barHeight = 0;
    int32_t angle = 0;
    int32_t textAlign = 0;  // 0 left, 1 centre, 2 right, 3 spread
    float wideRatio = 2.0f;
    StoredFont font;
    std::string typeName;
    std::string dataSource;
    std::string serialFactorId;    // version 7
    std::string serialFactorName;  // version 7
    std::string rawContent;
    std::string format;      // version 7
    uint8_t formatType = 0;  // version 7
    int32_t foreColor = 0;   // version 7
    int32_t backColor = -1;  // version 7; -1 = none
    int32_t margin = 0;      // version 7

    void Pack(ByteWriter& out, int version = 7) const;
    bool Unpack(ByteReader& in, int version = 7);

    friend bool operator==(const BarcodeRecord&, const BarcodeRecord&) = default;

private:
    void PackV7(ByteWriter& out) const;
    void PackV6(ByteWriter& out) const;
    bool UnpackV7(ByteReader& in);
    bool UnpackV6(ByteReader& in);
};

}  // namespace morvak
