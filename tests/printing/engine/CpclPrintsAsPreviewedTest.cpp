// CPCL labels of every element kind print as their preview shows them in each dialect, read back by
// the reader of the CPCL manuals with the dialect's resident fonts.

#include <gtest/gtest.h>

#include <iostream>

#include "tests/printing/readers/CpclReader.h"
#include "tests/printing/readers/PrintMatrix.h"

namespace {

// The dialects differ from plain CPCL in their texts (and ZICOX in the end of every label): they
// run the text kinds only.
printout::MatrixReport RunCpclMatrix(const std::string& language, const std::string& filter = {})
{
    const printout::CpclDialect dialect = printout::CpclDialectOf(language);
    const printout::MatrixReport report = printout::RunPrintMatrix(
        language, [dialect](const std::string& stream, int) { return printout::ReadCpcl(stream, dialect); }, filter);
    std::cout << report.Text(language);
    return report;
}

TEST(CpclPrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report = RunCpclMatrix("CPCL");
    EXPECT_EQ(report.passed, report.run);
}

TEST(CpclZprtPrintsAsPreviewed, TextsInEveryTurnResolutionAndPlace)
{
    const printout::MatrixReport report = RunCpclMatrix("CPCL-ZPRT", "text");
    EXPECT_EQ(report.passed, report.run);
}

TEST(CpclHmPrintsAsPreviewed, TextsInEveryTurnResolutionAndPlace)
{
    const printout::MatrixReport report = RunCpclMatrix("CPCL-HM", "text");
    EXPECT_EQ(report.passed, report.run);
}

TEST(CpclHmA300sPrintsAsPreviewed, TextsInEveryTurnResolutionAndPlace)
{
    const printout::MatrixReport report = RunCpclMatrix("CPCL-HM-A300S", "text");
    EXPECT_EQ(report.passed, report.run);
}

TEST(CpclSpT11L21PrintsAsPreviewed, TextsInEveryTurnResolutionAndPlace)
{
    const printout::MatrixReport report = RunCpclMatrix("CPCL-SP-T11/L21", "text");
    EXPECT_EQ(report.passed, report.run);
}

TEST(CpclZicoxPrintsAsPreviewed, TextsInEveryTurnResolutionAndPlace)
{
    const printout::MatrixReport report = RunCpclMatrix("CPCL-ZICOX-CC3", "text");
    EXPECT_EQ(report.passed, report.run);
}

TEST(CpclIzmId332PrintsAsPreviewed, TextsInEveryTurnResolutionAndPlace)
{
    const printout::MatrixReport report = RunCpclMatrix("CPCL-IZM-ID332", "text");
    EXPECT_EQ(report.passed, report.run);
}

}  // namespace
