#pragma once
// Serial-number record (record type 12), both versions: 252 bytes, then the definition tail.

#include <cstdint>
#include <string>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"
#include "model/file/RecordTypes.h"
#include "model/file/StoredFont.h"

namespace morvak {

struct SerialNumberRecord {
    static constexpr RecordType kType = RecordType::SerialNumber;
    static constexpr int64_t FixedSize(int /*version*/ = 7) { return 252; }
    static constexpr size_t kTextFieldSize = 100;  // at most 99 bytes and a NUL

    uint8_t printable = 1;
    uint8_t inverse = 0;
    uint8_t secondFlag = 0;  // kept as stored
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t angle = 0;
    int32_t textColor = 0;
    int32_t backColor = -1;  // -1 = none
    StoredFont font;
    std::string text;        // the shown text, UTF-8
    std::string definition;  // bytes up to the NUL, kept as the element holds them

    void Pack(ByteWriter& out, int version = 7) const;
    bool Unpack(ByteReader& in, int version = 7);

    friend bool operator==(const SerialNumberRecord&, const SerialNumberRecord&) = default;
};

}  // namespace morvak
