// PPLB labels of every element kind print as their preview shows them, read back by the reader of
// the PPLB manuals.

#include <gtest/gtest.h>

#include <iostream>

#include "tests/printing/readers/PplbReader.h"
#include "tests/printing/readers/PrintMatrix.h"

namespace {

TEST(PplbPrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report =
        printout::RunPrintMatrix("PPLB", [](const std::string& stream, int) { return printout::ReadPplb(stream); });
    std::cout << report.Text("PPLB");
    EXPECT_EQ(report.passed, report.run);
}

}  // namespace
