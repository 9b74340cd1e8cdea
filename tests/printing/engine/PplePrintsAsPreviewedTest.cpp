// PPLE labels of every element kind print as their preview shows them, read back by the reader of
// the PPLE Command Manual.

#include <gtest/gtest.h>

#include <iostream>

#include "tests/printing/readers/PpleReader.h"
#include "tests/printing/readers/PrintMatrix.h"

namespace {

TEST(PplePrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report = printout::RunPrintMatrix("PPLE", printout::ReadPple);
    std::cout << report.Text("PPLE");
    EXPECT_EQ(report.passed, report.run);
}

}  // namespace
