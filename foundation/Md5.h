#pragma once
// MD5 digest (RFC 1321) of one message: Reset, Update any number of times, then Final or HexDigest.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace morvak {

class Md5 {
public:
    Md5();

    // Initial state of RFC 1321; bit count, block buffer and digest zeroed.
    void Reset();
    // Adds `count` bytes to the message.
    void Update(const void* bytes, size_t count);
    // The digest of every byte fed since Reset. Later calls return the same digest; Update is then
    // ignored until Reset.
    const std::array<uint8_t, 16>& Final();
    // Final as 32 upper-case hexadecimal characters.
    std::string HexDigest();

private:
    void Transform(const uint8_t* block);

    uint32_t state_[4];
    uint32_t bitCount_[2];  // low half first
    uint8_t buffer_[64];
    std::array<uint8_t, 16> digest_;
    bool finished_ = false;
};

}  // namespace morvak
