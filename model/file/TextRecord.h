#pragma once
// Text record (record type 7) for single-line and multi-line text: version 7 is 496 bytes and up
// to three tails (rawContent, format, editOptions); version 6 is 212 bytes and one tail
// (rawContent). Packing applies the record's presence rules: autoSerial is stored as 1 only with
// a data source and a serial factor id (the factor texts only then), the format tail and its type
// only with a data source, the edit options tail and its type only for bound single-line text
// with a non-zero edit type.

#include <cstdint>
#include <string>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"
#include "model/file/RecordTypes.h"
#include "model/file/StoredFont.h"

namespace morvak {

struct TextRecord {
    static constexpr RecordType kType = RecordType::Text;
    static constexpr int64_t FixedSize(int version = 7) { return version >= 7 ? 496 : 212; }

    uint8_t printable = 1;
    uint8_t invert = 0;
    uint8_t autoSize = 0;
    uint8_t singleLine = 0;  // 1: single-line text, 0: multi-line text
    uint8_t boxBackground = 0;
    uint8_t autoSerial = 0;  // version 7
    uint8_t previewEditable = 0;
    uint8_t keyword = 0;
    uint8_t contentIsFormat = 0;  // version 6: the content is also the format
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t angle = 0;
    int32_t foreColor = 0;
    int32_t backColor = -1;  // -1 = none
    int32_t hAlign = 0;      // 0 left, 1 centre, 2 right
    int32_t vAlign = 0;      // 0 top, 1 centre, 2 bottom
    StoredFont font;         // height in 0.01 mm
    std::string dataSource;
    std::string serialFactorId;    // version 7
    std::string serialFactorName;  // version 7
    std::string rawContent;
    std::string format;      // version 7
    uint8_t formatType = 0;  // version 7: 0 template, 1 Lua script, 2 GS1 element list
    uint8_t shrinkToFit = 0;  // version 7
    uint8_t editType = 0;     // version 7: 0 plain text, 1 list, 2 date
    std::string editOptions;  // version 7
    int32_t lineSpacing = 0;  // version 7: per cent, 0 or 100 = normal

    void Pack(ByteWriter& out, int version = 7) const;
    bool Unpack(ByteReader& in, int version = 7);

    friend bool operator==(const TextRecord&, const TextRecord&) = default;

private:
    void PackV7(ByteWriter& out) const;
    void PackV6(ByteWriter& out) const;
    bool UnpackV7(ByteReader& in);
    bool UnpackV6(ByteReader& in);
};

}  // namespace morvak
