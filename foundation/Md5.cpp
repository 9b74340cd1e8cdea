#include "foundation/Md5.h"

#include "foundation/TextConversion.h"

#include <cstring>

namespace morvak {

namespace {

// Per-round additive constants and shift amounts of RFC 1321, section 3.4.
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

uint32_t RotateLeft(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

uint32_t LoadLittleEndian(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void StoreLittleEndian(uint32_t word, uint8_t* bytes)
{
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(word >> (8 * i));
}

}  // namespace

Md5::Md5()
{
    Reset();
}

void Md5::Reset()
{
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
    bitCount_[0] = bitCount_[1] = 0;
    std::memset(buffer_, 0, sizeof buffer_);
    digest_.fill(0);
    finished_ = false;
}

void Md5::Update(const void* bytes, size_t count)
{
    if (finished_ || count == 0) return;
    const auto* input = static_cast<const uint8_t*>(bytes);
    const size_t position = (bitCount_[0] >> 3) & 0x3F;
    const uint64_t bits = (uint64_t(bitCount_[1]) << 32 | bitCount_[0]) + uint64_t(count) * 8;
    bitCount_[0] = static_cast<uint32_t>(bits);
    bitCount_[1] = static_cast<uint32_t>(bits >> 32);

    const size_t room = 64 - position;
    if (count < room) {
        std::memcpy(buffer_ + position, input, count);
        return;
    }
    std::memcpy(buffer_ + position, input, room);
    Transform(buffer_);
    size_t i = room;
    for (; i + 64 <= count; i += 64) Transform(input + i);
    std::memcpy(buffer_, input + i, count - i);
}

const std::array<uint8_t, 16>& Md5::Final()
{
    if (finished_) return digest_;
    uint8_t length[8];
    StoreLittleEndian(bitCount_[0], length);
    StoreLittleEndian(bitCount_[1], length + 4);
    const size_t position = (bitCount_[0] >> 3) & 0x3F;
    static constexpr uint8_t kPadding[64] = {0x80};
    Update(kPadding, position < 56 ? 56 - position : 120 - position);
    Update(length, sizeof length);
    for (int i = 0; i < 4; ++i) StoreLittleEndian(state_[i], digest_.data() + 4 * i);
    finished_ = true;
    return digest_;
}

std::string Md5::HexDigest()
{
    std::string hex;
    BytesToHex(Final().data(), int64_t(digest_.size()), hex);
    return hex;
}

// The compression function of RFC 1321, section 3.4: four rounds of sixteen steps.
void Md5::Transform(const uint8_t* block)
{
    uint32_t words[16];
    for (int i = 0; i < 16; ++i) words[i] = LoadLittleEndian(block + 4 * i);
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        uint32_t mixed = 0;
        int word = 0;
        switch (round) {
            case 0:
                mixed = (b & c) | (~b & d);
                word = step;
                break;
            case 1:
                mixed = (d & b) | (~d & c);
                word = (5 * step + 1) % 16;
                break;
            case 2:
                mixed = b ^ c ^ d;
                word = (3 * step + 5) % 16;
                break;
            default:
                mixed = c ^ (b | ~d);
                word = (7 * step) % 16;
                break;
        }
        const uint32_t rotated = RotateLeft(a + mixed + kSine[step] + words[word], kShift[round][step % 4]);
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

}  // namespace morvak
