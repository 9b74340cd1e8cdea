// ESC/POS labels of every element kind print as their preview shows them, read back by the reader
// of the ESC/POS command reference.

#include <gtest/gtest.h>

#include <iostream>

#include "tests/printing/readers/EscReader.h"
#include "tests/printing/readers/PrintMatrix.h"

namespace {

TEST(EscPrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report = printout::RunPrintMatrix("ESC", printout::ReadEsc);
    std::cout << report.Text("ESC");
    EXPECT_EQ(report.passed, report.run);
}

}  // namespace
