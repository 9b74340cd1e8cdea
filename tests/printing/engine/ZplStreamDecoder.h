#pragma once
// Reads ZPL graphics back out of a command stream, from the format alone: ~DG headers, the hex
// data with its repeat characters (G–Y count 1–19, g–z count 20–400, summed before the digit they
// repeat), the row stride, and the ^FO…^XG line that recalls each graphic.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zpltest {

// The hex digits of compressed data; "!" in the result marks a character that is neither.
inline std::string ExpandHex(std::string_view data)
{
    std::string hex;
    int64_t count = 0;
    for (const char c : data) {
        if (c >= 'G' && c <= 'Y') {
            count += c - 'G' + 1;
        } else if (c >= 'g' && c <= 'z') {
            count += (c - 'g' + 1) * 20;
        } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) {
            hex.append(static_cast<size_t>(count == 0 ? 1 : count), c);
            count = 0;
        } else {
            hex += '!';
        }
    }
    return hex;
}

struct Graphic {
    std::string name;
    int64_t total = 0;   // bytes, as the header says
    int64_t stride = 0;  // bytes per row
    std::vector<uint8_t> bytes;
    int x = 0, y = 0;           // where ^FO recalls it
    bool picture = true;        // recalled with ^BY1,,10 (pictures) rather than plainly (texts)
    size_t begin = 0, end = 0;  // the download and its recall line in the stream

    int Rows() const { return stride == 0 ? 0 : static_cast<int>(total / stride); }
    // Set bits black, as a Format_Mono picture of stride × 8 pixels across.
    QImage Image() const
    {
        QImage image(static_cast<int>(stride * 8), Rows(), QImage::Format_Mono);
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        for (int r = 0; r < Rows(); ++r) std::copy_n(bytes.begin() + r * stride, stride, image.scanLine(r));
        return image;
    }
};

inline int ParseInt(std::string_view text)
{
    return std::stoi(std::string(text));
}

// Every graphic of the stream in order. A malformed one fails the test.
inline std::vector<Graphic> Graphics(const std::string& stream)
{
    std::vector<Graphic> graphics;
    size_t at = 0;
    while ((at = stream.find("~DGR:", at)) != std::string::npos) {
        Graphic g;
        g.begin = at;
        const size_t nameEnd = stream.find(',', at);
        const size_t totalEnd = stream.find(',', nameEnd + 1);
        const size_t strideEnd = stream.find(',', totalEnd + 1);
        const size_t dataEnd = stream.find("^FO", strideEnd);
        const size_t lineEnd = stream.find("\r\n", dataEnd);
        EXPECT_NE(lineEnd, std::string::npos);
        if (lineEnd == std::string::npos) return graphics;
        g.name = stream.substr(at + 5, nameEnd - at - 5);
        g.total = ParseInt(std::string_view(stream).substr(nameEnd + 1, totalEnd - nameEnd - 1));
        g.stride = ParseInt(std::string_view(stream).substr(totalEnd + 1, strideEnd - totalEnd - 1));
        EXPECT_EQ(totalEnd - nameEnd - 1 >= 5 && strideEnd - totalEnd - 1 >= 3, true) << "digits of the sizes";
        const std::string hex = ExpandHex(std::string_view(stream).substr(strideEnd + 1, dataEnd - strideEnd - 1));
        EXPECT_EQ(static_cast<int64_t>(hex.size()), 2 * g.total) << "hex digits of " << g.name;
        EXPECT_EQ(hex.find('!'), std::string::npos);
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            g.bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        EXPECT_EQ(g.stride % 4, 0);
        const std::string recall = stream.substr(dataEnd, lineEnd - dataEnd);
        const size_t comma = recall.find(',');
        g.x = ParseInt(recall.substr(3, comma - 3));
        const size_t yEnd = recall.find('^', comma);
        g.y = ParseInt(recall.substr(comma + 1, yEnd - comma - 1));
        g.picture = recall.find("^BY1,,10^XGR:") != std::string::npos;
        EXPECT_NE(recall.find("^XGR:" + g.name + ",1,1^FS"), std::string::npos) << recall;
        g.end = lineEnd + 2;
        graphics.push_back(std::move(g));
        at = lineEnd;
    }
    return graphics;
}

// The rows of a Format_Mono picture, stride bytes each, as the stream carries them.
inline std::vector<uint8_t> MonoBytes(const QImage& mono)
{
    std::vector<uint8_t> bytes;
    for (int y = 0; y < mono.height(); ++y)
        bytes.insert(bytes.end(), mono.constScanLine(y), mono.constScanLine(y) + mono.bytesPerLine());
    return bytes;
}

// A Format_Mono picture as black-on-white RGB32, cropped to width × height, with a quiet border
// and scaled up for barcode readers.
inline QImage ForReading(const QImage& mono, int width, int height, int scale = 3)
{
    const QImage rgb = mono.copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32);
    QImage framed(width + 40, height + 40, QImage::Format_RGB32);
    framed.fill(Qt::white);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) framed.setPixel(x + 20, y + 20, rgb.pixel(x, y));
    return framed.scaled(framed.width() * scale, framed.height() * scale);
}

}  // namespace zpltest
