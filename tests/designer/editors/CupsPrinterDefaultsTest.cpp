// The spooler's printer defaults, read from a private cupsd with one raw queue.
#include <gtest/gtest.h>

#include "designer/editors/CupsPrinterDefaults.h"
#include "tests/support/PrivateCupsd.h"
#include "tests/support/TestSupport.h"

namespace cups_printer_defaults_test {

namespace {

using namespace morvak;

TEST(CupsPrinterDefaultsTest, ReadsTheQueuesDefaultMediaSize)
{
    qdktest::PrivateCupsd cupsd;
    // The test is skipped, not failed, when no private cupsd can be started.
    if (!cupsd.Start(9, QStringLiteral("Option media iso_a6_105x148mm"))) {
        QDK_SKIP_MISSING_TOOL() << "no private cupsd: " << cupsd.Why();
    }
    CupsPrinterDefaults source;
    DeviceList printers;
    source.ListPrinters(printers);
    ASSERT_EQ(printers.size(), 1u);
    // The one raw queue is listed by its queue name.
    EXPECT_EQ(printers[0].path, "QDKRaw");

    PrinterDefaults defaults;
    ASSERT_TRUE(source.ReadDefaults(QStringLiteral("QDKRaw"), defaults));
    const uint32_t lengths = PrinterDefaults::kPaperWidth | PrinterDefaults::kPaperLength;
    // Both the width and length bits must be set in the field mask.
    EXPECT_EQ(defaults.fields & lengths, lengths);
    // The media iso_a6_105x148mm comes back as 1050 by 1480; the import scales it by ten to 10500
    // by 14800.
    EXPECT_EQ(defaults.paperWidth, 1050);
    EXPECT_EQ(defaults.paperLength, 1480);
    const ImportedPaper imported = ImportPrinterDefaults(defaults);
    EXPECT_EQ(imported.width, 10500);
    EXPECT_EQ(imported.height, 14800);

    // An unknown queue is reported as a failure.
    EXPECT_FALSE(source.ReadDefaults(QStringLiteral("NoSuchQueue"), defaults));
}

}  // namespace

}  // namespace cups_printer_defaults_test
