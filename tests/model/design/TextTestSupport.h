#pragma once
// Helpers for the text-element tests: a paper, canvases, ink boxes and JSON records.

#include <json/reader.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>
#include <string>

#include "model/design/DPaper.h"
#include "model/file/ByteReader.h"
#include "model/file/ByteWriter.h"
#include "tests/support/TestSupport.h"

namespace texttest {

// Drawing scale of the pixel tests: one device pixel is 10 units (0.1 mm).
constexpr float kScale = 0.1f;

// 254 dpi: three device pixels at zoom 1 are 30 units.
inline morvak::DPaper TextPaper()
{
    morvak::DPaper paper;
    paper.dpi = 254;
    paper.width = 8000;
    paper.height = 5000;
    return paper;
}

inline QImage WhiteCanvas(int width = 800, int height = 500)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Bounding box of the pixels that satisfy the test; null when none does.
inline QRect PixelBox(const QImage& image, const std::function<bool(QRgb)>& test)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

inline bool IsDark(QRgb c)
{
    return qGray(c) < 128;
}

inline QRect InkBox(const QImage& image)
{
    return PixelBox(image, IsDark);
}

using qdktest::CountPixels;

inline Json::Value ParseJson(const std::string& text)
{
    Json::Value value;
    Json::Reader reader;
    EXPECT_TRUE(reader.parse(text, value, false)) << text;
    return value;
}

// A record after packing it in the given version and reading it back.
template <class Record>
Record ThroughBytes(const Record& record, int version)
{
    morvak::ByteWriter out;
    record.Pack(out, version);
    morvak::ByteReader in(out.Bytes());
    Record back;
    EXPECT_TRUE(back.Unpack(in, version));
    return back;
}

}  // namespace texttest
