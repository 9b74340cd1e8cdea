#include "model/file/ByteReader.h"

#include <cstring>

namespace morvak {

ByteReader::ByteReader(const uint8_t* data, size_t size) : data_(data), size_(static_cast<int64_t>(size)) {}

ByteReader::ByteReader(const std::vector<uint8_t>& bytes) : ByteReader(bytes.data(), bytes.size()) {}

void ByteReader::Fail(const std::string& message)
{
    if (error_.empty()) error_ = message.empty() ? "unspecified failure" : message;
}

bool ByteReader::Seek(int64_t offset)
{
    if (!Ok()) return false;
    if (offset < 0 || offset > size_) {
        Fail("offset " + std::to_string(offset) + " lies outside the " + std::to_string(size_) + " bytes");
        return false;
    }
    position_ = offset;
    return true;
}

bool ByteReader::Need(int64_t count, const char* what)
{
    if (!Ok()) return false;
    if (count < 0) {
        Fail(std::string(what) + ": length " + std::to_string(count) + " is negative");
        return false;
    }
    if (count > Remaining()) {
        Fail(std::string(what) + ": " + std::to_string(count) + " bytes at offset " + std::to_string(position_) +
             " run past the end at " + std::to_string(size_));
        return false;
    }
    return true;
}

bool ByteReader::NeedItems(int64_t count, int64_t itemSize, const char* what)
{
    if (!Ok()) return false;
    if (count < 0) {
        Fail(std::string(what) + ": count " + std::to_string(count) + " is negative");
        return false;
    }
    if (count > Remaining() / itemSize) {
        Fail(std::string(what) + ": " + std::to_string(count) + " items of " + std::to_string(itemSize) +
             " bytes at offset " + std::to_string(position_) + " run past the end at " + std::to_string(size_));
        return false;
    }
    return true;
}

const uint8_t* ByteReader::Take(int64_t count, const char* what)
{
    if (!Need(count, what)) return nullptr;
    const uint8_t* p = data_ + position_;
    position_ += count;
    return p;
}

uint8_t ByteReader::U8()
{
    const uint8_t* p = Take(1, "byte");
    return p ? p[0] : 0;
}

uint32_t ByteReader::U32()
{
    const uint8_t* p = Take(4, "u32");
    if (!p) return 0;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int32_t ByteReader::I32()
{
    return static_cast<int32_t>(U32());
}

float ByteReader::F32()
{
    const uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void ByteReader::Skip(int64_t count)
{
    Take(count, "reserved bytes");
}

std::vector<uint8_t> ByteReader::Bytes(int64_t count, const char* what)
{
    const uint8_t* p = Take(count, what);
    return p ? std::vector<uint8_t>(p, p + count) : std::vector<uint8_t>();
}

static std::string TextUpToNul(const uint8_t* p, int64_t count)
{
    const void* nul = std::memchr(p, 0, static_cast<size_t>(count));
    const int64_t length = nul ? static_cast<const uint8_t*>(nul) - p : count;
    return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(length));
}

std::string ByteReader::FixedText(int64_t fieldSize)
{
    const uint8_t* p = Take(fieldSize, "text field");
    return p ? TextUpToNul(p, fieldSize) : std::string();
}

std::string ByteReader::Tail(int32_t length, const char* what)
{
    if (length == 0) return {};
    const uint8_t* p = Take(length, what);
    return p ? TextUpToNul(p, length) : std::string();
}

std::vector<uint8_t> ByteReader::BlobTail(int32_t length, const char* what)
{
    if (length == 0) return {};
    return Bytes(length, what);
}

LOGFONTW ByteReader::LogFont()
{
    LOGFONTW font;
    if (!Need(sizeof(LOGFONTW), "font")) return font;
    font.lfHeight = I32();
    font.lfWidth = I32();
    font.lfEscapement = I32();
    font.lfOrientation = I32();
    font.lfWeight = I32();
    font.lfItalic = U8();
    font.lfUnderline = U8();
    font.lfStrikeOut = U8();
    font.lfCharSet = U8();
    font.lfOutPrecision = U8();
    font.lfClipPrecision = U8();
    font.lfQuality = U8();
    font.lfPitchAndFamily = U8();
    for (char16_t& unit : font.lfFaceName) {
        const uint8_t lo = U8();
        unit = static_cast<char16_t>(lo | U8() << 8);
    }
    return font;
}

}  // namespace morvak
