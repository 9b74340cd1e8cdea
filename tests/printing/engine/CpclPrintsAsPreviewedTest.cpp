// CPCL labels of every element kind print as their preview shows them in each dialect, read back by
// the reader of the CPCL manuals with the dialect's resident fonts.

#include <gtest/gtest.h>

#include <iostream>

#include "tests/printing/readers/CpclReader.h"
#include "tests/printing/readers/PrintMatrix.h"

namespace {

printout::MatrixReport RunCpclMatrix(const std::string& language)
{
    const printout::CpclDialect dialect = printout::CpclDialectOf(language);
    const printout::MatrixReport report = printout::RunPrintMatrix(
        language, [dialect](const std::string& stream, int) { return printout::ReadCpcl(stream, dialect); });
    std::cout << report.Text(language);
    return report;
}

TEST(CpclPrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report = RunCpclMatrix("CPCL");
    EXPECT_EQ(report.passed, report.run);
}

TEST(CpclZprtPrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report = RunCpclMatrix("CPCL-ZPRT");
    EXPECT_EQ(report.passed, report.run);
}

TEST(CpclHmPrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report = RunCpclMatrix("CPCL-HM");
    EXPECT_EQ(report.passed, report.run);
}

TEST(CpclHmA300sPrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report = RunCpclMatrix("CPCL-HM-A300S");
    EXPECT_EQ(report.passed, report.run);
}

TEST(CpclSpT11L21PrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report = RunCpclMatrix("CPCL-SP-T11/L21");
    EXPECT_EQ(report.passed, report.run);
}

TEST(CpclZicoxPrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report = RunCpclMatrix("CPCL-ZICOX-CC3");
    EXPECT_EQ(report.passed, report.run);
}

TEST(CpclIzmId332PrintsAsPreviewed, EveryKindTurnResolutionAndPlace)
{
    const printout::MatrixReport report = RunCpclMatrix("CPCL-IZM-ID332");
    EXPECT_EQ(report.passed, report.run);
}

}  // namespace
