// PPLA labels of every element kind print as their preview shows them, read back by the reader of
// the PPLA manuals.

#include <gtest/gtest.h>

#include <iostream>

#include "model/file/ElementRecord.h"
#include "tests/printing/engine/PplTestSupport.h"
#include "tests/printing/readers/PplaReader.h"
#include "tests/printing/readers/PrintMatrix.h"

namespace {

TEST(PplaPrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report = printout::RunPrintMatrix("PPLA", printout::ReadPpla);
    std::cout << report.Text("PPLA");
    EXPECT_EQ(report.passed, report.run);
}

// Rules stay black where they cross, as on the preview: later fields never print by XOR. A 2 × 2
// table at 254 dpi (a dot is 0.1 mm) with rules 3 dots wide along x = 50, 150, 230 and y = 50,
// 110, 170.
TEST(PplaPrintsAsPreviewed, CrossingRulesStayBlack)
{
    morvak::PaperRecord paper = enginetest::Paper254(4000, 2400);
    paper.language = "PPLA";
    morvak::TableRecord table;
    table.x = 500, table.y = 500, table.lineWidth = 30;
    table.rowHeights = {600, 600};
    table.columnWidths = {1000, 800};
    table.cells.resize(4);
    const printout::Printout printed =
        printout::ReadPpla(ppltest::Job(enginetest::LabelBytes(paper, {morvak::PackRecord(table)})), 254);
    EXPECT_TRUE(printed.problems.empty()) << printed.problems.front();
    for (const int x : {50, 150, 230})
        for (const int y : {50, 110, 170}) EXPECT_TRUE(printed.IsBlack(x + 1, y + 1)) << x << ", " << y;
}

}  // namespace
