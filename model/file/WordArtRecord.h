#pragma once
// Word art record (record type 11), both versions: 156 bytes, then the text tail.

#include <cstdint>
#include <string>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"
#include "model/file/RecordTypes.h"
#include "model/file/StoredFont.h"

namespace morvak {

struct WordArtRecord {
    static constexpr RecordType kType = RecordType::WordArt;
    static constexpr int64_t FixedSize(int /*version*/ = 7) { return 156; }

    uint8_t printable = 1;
    uint8_t outline = 0;
    int32_t effect = 0;  // 0 to 7
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t angle = 0;
    int32_t color = 0;
    int32_t circleStep = 0;
    int32_t outlineWidth = 0;
    StoredFont font;   // height in 0.01 mm
    std::string text;  // UTF-8

    void Pack(ByteWriter& out, int version = 7) const;
    bool Unpack(ByteReader& in, int version = 7);

    friend bool operator==(const WordArtRecord&, const WordArtRecord&) = default;
};

}  // namespace morvak
