// IPL labels of every element kind print as their preview shows them, read back by the reader of
// the IPL Programmer's Reference Manual.

#include <gtest/gtest.h>

#include <iostream>

#include "tests/printing/readers/IplReader.h"
#include "tests/printing/readers/PrintMatrix.h"

namespace {

TEST(IplPrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report =
        printout::RunPrintMatrix("IPL", [](const std::string& stream, int) { return printout::ReadIpl(stream); });
    std::cout << report.Text("IPL");
    EXPECT_EQ(report.passed, report.run);
}

}  // namespace
