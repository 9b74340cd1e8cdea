#pragma once
// Reads the raw-row graphics of a PPLE ("GW x,y,bytes,rows,") or TSPL ("BITMAP x,y,bytes,rows,0,")
// stream back into pictures: rows top to bottom, the leftmost dot in the high bit, 0 = black.
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace rawrowtest {

struct RowGraphic {
    int x = 0, y = 0, bytesPerRow = 0, rows = 0;
    std::vector<unsigned char> bytes;
    size_t begin = 0, end = 0;  // the command in the stream, its CR LF included

    // Black where a bit is 0, white elsewhere; bytesPerRow × 8 dots across.
    QImage Image() const
    {
        QImage image(bytesPerRow * 8, rows, QImage::Format_RGB32);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < bytesPerRow * 8; ++c) {
                const bool black = ((bytes[static_cast<size_t>(r * bytesPerRow + c / 8)] >> (7 - c % 8)) & 1) == 0;
                image.setPixel(c, r, black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        return image;
    }
};

// Every graphic that starts a line with command (e.g. "BITMAP " or "GW"); numbered fields
// (fields of them, comma-ended), then bytesPerRow × rows bytes and CR LF. Stops at a malformed one.
inline std::vector<RowGraphic> RowGraphics(const std::string& stream, const std::string& command, int fields)
{
    std::vector<RowGraphic> found;
    size_t at = 0;
    while ((at = stream.find(command, at)) != std::string::npos) {
        if (at != 0 && stream[at - 1] != '\n') {
            at += command.size();
            continue;
        }
        RowGraphic g;
        g.begin = at;
        size_t p = at + command.size();
        std::vector<int> numbers;
        for (int i = 0; i < fields; ++i) {
            const size_t comma = stream.find(',', p);
            if (comma == std::string::npos) return found;
            numbers.push_back(std::stoi(stream.substr(p, comma - p)));
            p = comma + 1;
        }
        g.x = numbers[0], g.y = numbers[1], g.bytesPerRow = numbers[2], g.rows = numbers[3];
        const size_t count = static_cast<size_t>(g.bytesPerRow) * static_cast<size_t>(g.rows);
        if (p + count + 2 > stream.size() || stream.compare(p + count, 2, "\r\n") != 0) return found;
        g.bytes.assign(stream.begin() + static_cast<std::ptrdiff_t>(p),
                       stream.begin() + static_cast<std::ptrdiff_t>(p + count));
        g.end = p + count + 2;
        at = g.end;
        found.push_back(std::move(g));
    }
    return found;
}

// Dots where the decoded graphic differs from mono (Format_Mono, index 1 dark, as ToMonochrome with
// setBitsAreBlack gives it), the row's tail white; with reversed the dark dots are the white ones.
// -1 when the sizes differ.
inline int DifferingDots(const RowGraphic& g, const QImage& mono, bool reversed = false)
{
    if (mono.isNull() || g.bytesPerRow != (mono.width() + 7) / 8 || g.rows != mono.height()) return -1;
    const QImage decoded = g.Image();
    int wrong = 0;
    for (int y = 0; y < decoded.height(); ++y)
        for (int x = 0; x < decoded.width(); ++x) {
            const bool dark = x < mono.width() && mono.pixelIndex(x, y) == 1;
            const bool black = reversed ? x < mono.width() && !dark : dark;
            wrong += (qRed(decoded.pixel(x, y)) == 0) != black;
        }
    return wrong;
}

// The graphic three times its size in a white frame, turned by angle, read by ZXing.
inline std::string ReadSymbol(const RowGraphic& g, int angle = 0)
{
    const QImage decoded = g.Image();
    QImage framed(decoded.width() * 3 + 120, decoded.height() * 3 + 120, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter(&framed).drawImage(QRect(60, 60, decoded.width() * 3, decoded.height() * 3), decoded);
    return qdktest::DecodeBarcode(angle == 0 ? framed : framed.transformed(QTransform().rotate(angle))).text;
}

inline std::vector<RowGraphic> Bitmaps(const std::string& stream)
{
    return RowGraphics(stream, "BITMAP ", 5);
}

inline std::vector<RowGraphic> Gws(const std::string& stream)
{
    return RowGraphics(stream, "GW", 4);
}

}  // namespace rawrowtest
