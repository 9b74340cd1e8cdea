#pragma once
// 2-D code record (record type 9): version 7 is 460 bytes, then rawContent, format and the logo
// PNG; version 6 is 172 bytes, then rawContent and the logo PNG. Packing applies the record's
// presence rules: autoSerial is stored as 1 only with a data source and a serial factor id (the
// factor texts only then), the format tail and its type only with a data source.

#include <cstdint>
#include <string>
#include <vector>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"
#include "model/file/RecordTypes.h"

namespace morvak {

struct Barcode2DRecord {
    static constexpr RecordType kType = RecordType::Barcode2D;
    static constexpr int64_t FixedSize(int version = 7) { return version >= 7 ? 460 : 172; }

    uint8_t printable = 1;
    uint8_t contentIsFormat = 0;  // version 6: the content is also the format
    uint8_t printAsGraphic = 0;
    uint8_t autoExtent = 0;
    uint8_t autoSerial = 0;  // version 7
    uint8_t previewEditable = 0;
    uint8_t keyword = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t angle = 0;
    int32_t moduleWidth = 0;   // printer dots
    int32_t moduleHeight = 0;  // printer dots
    int32_t errorLevel = 0;
    int32_t version = 0;  // symbol version, 0 = smallest that fits
    int32_t mask = -1;    // -1 = chosen by penalty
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
    uint8_t fixedSize = 0;   // version 7
    std::vector<uint8_t> logo;  // PNG bytes; empty when there is none

    void Pack(ByteWriter& out, int fileVersion = 7) const;
    bool Unpack(ByteReader& in, int fileVersion = 7);

    friend bool operator==(const Barcode2DRecord&, const Barcode2DRecord&) = default;

private:
    void PackV7(ByteWriter& out) const;
    void PackV6(ByteWriter& out) const;
    bool UnpackV7(ByteReader& in);
    bool UnpackV6(ByteReader& in);
};

}  // namespace morvak
