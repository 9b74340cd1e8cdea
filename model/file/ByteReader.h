#pragma once
// Little-endian reading over a byte range with bounds checks in 64-bit arithmetic. The first
// failed check makes the reader fail for good: later reads give zeros and do not move, and
// Error() keeps the first failure's message.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/LOGFONTW.h"

namespace morvak {

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size);
    explicit ByteReader(const std::vector<uint8_t>& bytes);

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    // Records the first failure; the reader then stays failed.
    void Fail(const std::string& message);

    int64_t Position() const { return position_; }
    int64_t Size() const { return size_; }
    int64_t Remaining() const { return size_ - position_; }

    // Moves to an absolute offset in [0, Size()].
    bool Seek(int64_t offset);
    // True when `count` more bytes can be read; fails (naming `what`) on a negative or too large count.
    bool Need(int64_t count, const char* what);
    // True when `count` items of `itemSize` bytes each can be read, without overflow.
    bool NeedItems(int64_t count, int64_t itemSize, const char* what);

    uint8_t U8();
    int32_t I32();
    uint32_t U32();
    float F32();
    void Skip(int64_t count);
    std::vector<uint8_t> Bytes(int64_t count, const char* what);
    // A fixed text field of `fieldSize` bytes: its bytes up to the first NUL.
    std::string FixedText(int64_t fieldSize);
    // A text tail whose stored length counts the NUL: 0 = absent, negative = damaged.
    // The text is the tail's bytes up to its first NUL.
    std::string Tail(int32_t length, const char* what);
    // A picture or other byte tail: 0 = absent, negative = damaged.
    std::vector<uint8_t> BlobTail(int32_t length, const char* what);
    LOGFONTW LogFont();

private:
    const uint8_t* Take(int64_t count, const char* what);

    const uint8_t* data_;
    int64_t size_;
    int64_t position_ = 0;
    std::string error_;
};

}  // namespace morvak
