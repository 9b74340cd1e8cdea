#pragma once
// Little-endian writing into a growing byte vector.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/LOGFONTW.h"

namespace morvak {

class ByteWriter {
public:
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }
    int64_t Size() const { return static_cast<int64_t>(bytes_.size()); }

    void U8(uint8_t value) { bytes_.push_back(value); }
    void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
    void U32(uint32_t value);
    void F32(float value);
    void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    void Append(const uint8_t* data, size_t count) { bytes_.insert(bytes_.end(), data, data + count); }
    void Append(const std::vector<uint8_t>& data) { Append(data.data(), data.size()); }
    // A fixed text field: at most fieldSize - 1 bytes of the text (cut at a UTF-8 character
    // boundary), then zeros up to fieldSize.
    void FixedText(const std::string& text, size_t fieldSize);
    // A text tail: the text and its NUL; nothing for an empty text.
    void Tail(const std::string& text);
    void LogFont(const LOGFONTW& font);

    // The stored length of a text tail: the text's bytes and its NUL, 0 for an empty text.
    static int32_t TailLength(const std::string& text);
    // The longest prefix of at most maxBytes bytes that does not end inside a UTF-8 sequence.
    static std::string Utf8Prefix(const std::string& text, size_t maxBytes);

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace morvak
