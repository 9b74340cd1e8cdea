#pragma once
// White grey PNGs written by hand, for pictures far larger than their bytes: a PNG of millions of
// pixels takes a few kilobytes.

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace qdktest {

inline uint32_t PngCrc32(const std::vector<uint8_t>& bytes, size_t from)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void PutPngU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

inline void PutPngChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size)
{
    PutPngU32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    PutPngU32(out, PngCrc32(out, start));
}

// A white grey picture of width x height at bitDepth (1, 2, 4 or 8) bits a pixel. Without pixels
// the data chunk is empty: the header reads, the picture does not decode.
inline std::vector<uint8_t> WhiteGreyPng(uint32_t width, uint32_t height, int bitDepth, bool withPixels = true)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutPngU32(header, width);
    PutPngU32(header, height);
    header.insert(header.end(), {static_cast<uint8_t>(bitDepth), 0, 0, 0, 0});
    PutPngChunk(png, "IHDR", header.data(), header.size());
    QByteArray data;
    if (withPixels) {
        const qsizetype row = 1 + (qsizetype(width) * bitDepth + 7) / 8;  // filter byte "none", then the pixels
        QByteArray rows(row * qsizetype(height), char(0xFF));
        for (qsizetype at = 0; at < rows.size(); at += row) rows[at] = 0;
        data = qCompress(rows, 9).mid(4);  // a zlib stream after Qt's length prefix
    }
    PutPngChunk(png, "IDAT", reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()));
    PutPngChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace qdktest
