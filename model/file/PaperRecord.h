#pragma once
// The 196-byte paper record at file offset 12. Lengths in 0.01 mm; texts are UTF-8 as stored.

#include <cstdint>
#include <string>

#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"

namespace morvak {

struct PaperRecord {
    static constexpr int64_t kSize = 196;
    static constexpr int64_t kFileOffset = 12;
    static constexpr int64_t kLabelIdOffset = 60;   // within the record; file offset 72
    static constexpr int64_t kLanguageOffset = 110;  // within the record; file offset 122
    static constexpr size_t kTextFieldSize = 50;

    int32_t leftMargin = 0;
    int32_t topMargin = 0;
    int32_t rightMargin = 0;
    int32_t bottomMargin = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rows = 1;
    int32_t columns = 1;
    int32_t rowGap = 0;
    int32_t columnGap = 0;
    int32_t dpi = 203;
    int32_t backgroundColor = 0;
    int32_t cornerRadius = 0;
    int32_t backgroundPattern = 0;  // 0 "无", 1 "箱纹", 2 "布纹", 3 "墙纹"
    int32_t rotation = 0;
    std::string labelId;
    std::string language;
    int32_t elementCount = 0;
    int32_t fieldNamesLength = 0;  // with its NUL; below 1 = no field-name block
    int32_t horizontalOffset = 0;
    int32_t verticalOffset = 0;
    int32_t rfidLength = 0;  // with its NUL; below 1 = no RFID block

    void Pack(ByteWriter& out) const;
    bool Unpack(ByteReader& in);

    friend bool operator==(const PaperRecord&, const PaperRecord&) = default;
};

}  // namespace morvak
