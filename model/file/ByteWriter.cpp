#include "model/file/ByteWriter.h"

#include <cstring>

namespace morvak {

void ByteWriter::U32(uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<uint8_t>(value >> shift));
}

void ByteWriter::F32(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    U32(bits);
}

void ByteWriter::FixedText(const std::string& text, size_t fieldSize)
{
    const std::string kept = Utf8Prefix(text, fieldSize - 1);
    Append(reinterpret_cast<const uint8_t*>(kept.data()), kept.size());
    Zeros(fieldSize - kept.size());
}

void ByteWriter::Tail(const std::string& text)
{
    if (text.empty()) return;
    Append(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    U8(0);
}

void ByteWriter::LogFont(const LOGFONTW& font)
{
    I32(font.lfHeight);
    I32(font.lfWidth);
    I32(font.lfEscapement);
    I32(font.lfOrientation);
    I32(font.lfWeight);
    for (uint8_t b : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                      font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
        U8(b);
    for (char16_t unit : font.lfFaceName) {
        U8(static_cast<uint8_t>(unit));
        U8(static_cast<uint8_t>(unit >> 8));
    }
}

int32_t ByteWriter::TailLength(const std::string& text)
{
    return text.empty() ? 0 : static_cast<int32_t>(text.size() + 1);
}

std::string ByteWriter::Utf8Prefix(const std::string& text, size_t maxBytes)
{
    if (text.size() <= maxBytes) return text;
    // Back off over continuation bytes (10xxxxxx) to the start of the character that would be
    // split; a UTF-8 sequence has at most three of them.
    size_t cut = maxBytes;
    for (int i = 0; i < 3 && cut > 0 && (static_cast<uint8_t>(text[cut]) & 0xC0) == 0x80; ++i) --cut;
    if ((static_cast<uint8_t>(text[cut]) & 0xC0) == 0x80) cut = maxBytes;  // not valid UTF-8: cut by bytes
    return text.substr(0, cut);
}

}  // namespace morvak
