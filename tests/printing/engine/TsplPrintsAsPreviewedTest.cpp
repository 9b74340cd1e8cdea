// TSPL labels of every element kind print as their preview shows them, read back by the reader of
// the TSPL/TSPL2 Programming Manual; each dialect on the kinds it writes its own way.

#include <gtest/gtest.h>

#include <iostream>

#include "tests/printing/readers/PrintMatrix.h"
#include "tests/printing/readers/TsplReader.h"

namespace {

TEST(TsplPrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report = printout::RunPrintMatrix("TSPL", printout::ReadTspl);
    std::cout << report.Text("TSPL");
    EXPECT_EQ(report.passed, report.run);
}

// The dialects differ in their header, their resident-font texts and their ellipses.
TEST(TsplDialectsPrintAsPreviewed, TextsAndEllipses)
{
    const struct {
        const char* language;
        const char* filter;
    } cases[] = {
        {"TSPL-SP-T11/L21", "text"},
        {"TSPL-GP-3120TU", "text"},
        {"TSPL-GP-3120TU", "ellipse"},
        {"TSPL-HP-HT300", "box"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ", " + c.filter);
        const printout::MatrixReport report = printout::RunPrintMatrix(c.language, printout::ReadTspl, c.filter);
        std::cout << report.Text(c.language);
        EXPECT_GT(report.run, 0);
        EXPECT_EQ(report.passed, report.run);
    }
}

}  // namespace
