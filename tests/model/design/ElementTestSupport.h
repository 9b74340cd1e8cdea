#pragma once
// Helpers for the element tests: a paper, record packing, offscreen canvases and pixel runs.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <vector>

#include "model/design/DPaper.h"
#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"

namespace elementtest {

// 254 dpi: at zoom 1 three device pixels are 30 units.
inline morvak::DPaper Paper254()
{
    morvak::DPaper paper;
    paper.dpi = 254;
    paper.width = 5000;
    paper.height = 3000;
    return paper;
}

// The record after packing it to its bytes and reading them back.
template <class Record>
Record ThroughBytes(const Record& record)
{
    morvak::ByteWriter out;
    record.Pack(out);
    morvak::ByteReader in(out.Bytes());
    Record back;
    EXPECT_TRUE(back.Unpack(in));
    return back;
}

inline QImage Canvas(int width, int height, QColor background = Qt::white)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(background);
    return image;
}

inline bool Near(QRgb a, QRgb b, int tolerance = 2)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

// Lengths of the alternating runs of dark and light pixels along row y from x0 to x1 (exclusive),
// starting with the run that holds x0.
inline std::vector<int> DarkLightRuns(const QImage& image, int y, int x0, int x1)
{
    std::vector<int> runs;
    bool dark = qGray(image.pixel(x0, y)) < 128;
    int length = 0;
    for (int x = x0; x < x1; ++x) {
        const bool d = qGray(image.pixel(x, y)) < 128;
        if (d != dark) {
            runs.push_back(length);
            length = 0;
            dark = d;
        }
        ++length;
    }
    runs.push_back(length);
    return runs;
}

}  // namespace elementtest
