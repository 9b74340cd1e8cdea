#pragma once
// For the tests of the printer-language readers: hand-made PCX files, and a printout's dots and
// problems in a form a failure shows.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "tests/printing/readers/Printout.h"

namespace readertest {

// A PCX file of 1-bit lines (each `pitch` bytes, padding included), every byte as a run of one.
inline std::string Pcx(int width, int pitch, const std::vector<std::vector<uint8_t>>& lines)
{
    std::string out(128, '\0');
    const auto word = [&](size_t at, int v) {
        out[at] = static_cast<char>(v & 0xFF);
        out[at + 1] = static_cast<char>(v >> 8);
    };
    out[0] = 0x0A, out[1] = 5, out[2] = 1, out[3] = 1, out[65] = 1;
    word(8, width - 1);
    word(10, static_cast<int>(lines.size()) - 1);
    word(66, pitch);
    for (const auto& line : lines)
        for (const uint8_t byte : line) out += {'\xC1', static_cast<char>(byte)};
    return out;
}

// The dots of the printout in r, a line a row, '#' black.
inline std::vector<std::string> Rows(const printout::Printout& p, const Rect& r)
{
    std::vector<std::string> rows;
    for (int y = r.top; y < r.bottom; ++y) {
        rows.emplace_back();
        for (int x = r.left; x < r.right; ++x) rows.back() += p.IsBlack(x, y) ? '#' : '.';
    }
    return rows;
}

// The black dots of the label, row by row.
inline std::vector<Point> BlackDots(const printout::Printout& p)
{
    std::vector<Point> dots;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.IsBlack(x, y)) dots.push_back({x, y});
    return dots;
}

// Every problem on a line of its own.
inline std::string Problems(const printout::Printout& p)
{
    std::string all;
    for (const std::string& problem : p.problems) all += problem + "\n";
    return all;
}

}  // namespace readertest
