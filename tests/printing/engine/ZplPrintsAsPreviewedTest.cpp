// ZPL labels of every element kind print as their preview shows them, read back by the reader of
// the ZPL II Programming Guide.

#include <gtest/gtest.h>

#include <iostream>

#include "tests/printing/readers/PrintMatrix.h"
#include "tests/printing/readers/ZplReader.h"

namespace {

TEST(ZplPrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report = printout::RunPrintMatrix("ZPLII", printout::ReadZpl);
    std::cout << report.Text("ZPL");
    EXPECT_EQ(report.passed, report.run);
}

}  // namespace
