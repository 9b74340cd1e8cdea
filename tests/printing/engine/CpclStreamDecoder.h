#pragma once
// Reads CPCL command streams back, from the format alone: the CR LF lines, and every
// "EG bytesPerRow rows x y HEX" picture as an image (bit 1 black, leftmost dot in the high bit).

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace cpcltest {

// The stream cut at every CR LF; a stream that does not end in CR LF fails the test.
inline std::vector<std::string> Lines(const std::string& stream)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < stream.size()) {
        const size_t end = stream.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "unterminated line: " << stream.substr(at, 80);
        if (end == std::string::npos) break;
        lines.push_back(stream.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

struct EgPicture {
    int bytesPerRow = 0, rows = 0, x = 0, y = 0;
    QImage image;     // bytesPerRow × 8 dots across, white where the bits are 0
    size_t line = 0;  // index among Lines()

    bool Black(int px, int py) const { return image.pixelIndex(px, py) == 1; }
};

inline int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Every EG line of the stream in order. A malformed one fails the test.
inline std::vector<EgPicture> EgPictures(const std::string& stream)
{
    std::vector<EgPicture> pictures;
    const std::vector<std::string> lines = Lines(stream);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("EG ", 0) != 0) continue;
        EgPicture p;
        p.line = i;
        std::istringstream in(lines[i].substr(3));
        std::string hex;
        in >> p.bytesPerRow >> p.rows >> p.x >> p.y >> hex;
        EXPECT_FALSE(in.fail()) << lines[i].substr(0, 80);
        EXPECT_EQ(hex.size(), size_t(2 * p.bytesPerRow * p.rows)) << lines[i].substr(0, 80);
        EXPECT_EQ(lines[i].substr(lines[i].size() - hex.size()), hex) << "nothing after the hex";
        p.image = QImage(p.bytesPerRow * 8, p.rows, QImage::Format_Mono);
        p.image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        for (int r = 0; r < p.rows; ++r)
            for (int b = 0; b < p.bytesPerRow; ++b) {
                const size_t at = 2 * size_t(r * p.bytesPerRow + b);
                const int hi = at + 1 < hex.size() ? HexDigit(hex[at]) : -1;
                const int lo = at + 1 < hex.size() ? HexDigit(hex[at + 1]) : -1;
                EXPECT_TRUE(hi >= 0 && lo >= 0) << "not upper-case hex";
                p.image.scanLine(r)[b] = static_cast<uint8_t>((hi << 4 | lo) & 0xFF);
            }
        pictures.push_back(p);
    }
    return pictures;
}

// Dots where the picture and a Format_Mono picture (bit 1 black) differ; past mono's width the
// picture must be white.
inline int DifferingDots(const EgPicture& eg, const QImage& mono)
{
    EXPECT_EQ(eg.bytesPerRow, (mono.width() + 7) / 8);
    EXPECT_EQ(eg.rows, mono.height());
    if (eg.bytesPerRow != (mono.width() + 7) / 8 || eg.rows != mono.height()) return -1;
    int differing = 0;
    for (int y = 0; y < eg.rows; ++y)
        for (int x = 0; x < eg.image.width(); ++x)
            differing += eg.Black(x, y) != (x < mono.width() && mono.pixelIndex(x, y) == 1);
    return differing;
}

}  // namespace cpcltest
