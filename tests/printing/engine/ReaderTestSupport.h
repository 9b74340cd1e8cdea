#pragma once
// For the tests of the printer readers: a printout's dots and problems in a form a failure shows.

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "tests/printing/readers/Printout.h"

namespace readertest {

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
