/*
 * Checks the printer-driver path: the page size it sets from the label's sheet, turned with the
 * label's rotation; copies printed as pages; bad data refused before any job starts; and what
 * happens when the spooler accepts or refuses. Each test first fills the inherited context through
 * LoadLabel. It then drives a QPrinter or a named printer through BuildLabelDevMode,
 * PrintToPrinterDriver or PrintToPrinter, and checks the result code, context.Message() and the
 * PDF produced. PDFs are read with pdfinfo, pdftoppm and qpdf, and tests that need them skip when
 * they are missing. The last test routes a job through a private cupsd to a loopback printer.
 */
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <cstdio>

#include "printing/engine/LabelRendering.h"
#include "printing/engine/VRLContext.h"
#include "printing/engine/driver/DriverOutput.h"
#include "tests/printing/engine/PortTestSupport.h"
#include "tests/support/PrivateCupsd.h"
#include "tests/support/TestSupport.h"

namespace driver_output_test {

using namespace morvak;
using enginetest::Q;

namespace {

// The fixture adds the label loader and a pdfinfo helper on top of porttest::PortOutput, which
// supplies the context and the scratch dir used below.
class DriverOutput : public porttest::PortOutput {
protected:
    // A 60 × 40 mm label at 254 dpi with a Code 128.
    // Sheets of more labels have gaps and side margins of 1 and 3 mm.
    void LoadLabel(int32_t rotation, int32_t columns = 1, int32_t rows = 1)
    {
        // Sizes are in 0.01 mm, so 6000 × 4000 is 60 × 40 mm.
        PaperRecord paper = enginetest::Paper254(6000, 4000);
        paper.rotation = rotation;
        paper.columns = columns;
        paper.rows = rows;
        // Gaps and margins are set only for multi-label sheets, so a single label's page is
        // exactly the label. Across that is 2 mm column gap, 1 mm left and 3 mm right; down it is
        // 1 mm row gap.
        if (columns != 1 || rows != 1) {
            paper.columnGap = 200;
            paper.rowGap = 100;
            paper.leftMargin = 100;
            paper.rightMargin = 300;
        }
        BarcodeRecord code;
        code.typeName = "Code 128";
        code.rawContent = "QDK-22";
        code.moduleWidth = 3;
        code.barHeight = 1500;
        code.x = 1000;
        code.y = 1000;
        const std::vector<uint8_t> bytes = enginetest::LabelBytes(paper, {PackRecord(code)});
        // An ASSERT inside a void helper returns only from the helper, so a failed load does not
        // stop the calling test.
        ASSERT_EQ(context.LoadLabelBytes(bytes.data(), bytes.size(), 0, 1), 0);
    }
    std::string Info(const QString& pdf)
    {
        // A nonzero pdfinfo exit is recorded as a failure, but its stdout is still returned so the
        // caller's message shows it.
        const qdktest::CommandResult run = qdktest::RunCommand("pdfinfo", {pdf});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }
};

}  // namespace

TEST_F(DriverOutput, PageTakesTheSheetSizeTurnedWithTheLabel)
{
    // Rotations 90 and 270 swap width and height, while orientation stays portrait, so the turn
    // lives in the page size. In the last case, columns 0 and rows -1 still differ from 1, so the
    // margins apply but no gap is added: 60 + 1 + 3 = 64 mm across.
    const struct {
        int32_t rotation, columns, rows;
        double widthMm, heightMm;
    } cases[] = {
        {0, 1, 1, 60, 40},
        {90, 1, 1, 40, 60},
        {270, 1, 1, 40, 60},
        // 2 × 60 + 2 gap + 1 + 3 margins across; 3 × 40 + 2 × 1 gaps down
        {0, 2, 3, 126, 122},
        {0, 0, -1, 60 + 4, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        LoadLabel(c.rotation, c.columns, c.rows);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // With false, the page is built from context.Paper(); the loop checks that for every case.
        ASSERT_TRUE(BuildLabelDevMode(false, printer, context.Paper()));
        const QSizeF size = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
        EXPECT_NEAR(size.width(), c.widthMm, 0.01);
        EXPECT_NEAR(size.height(), c.heightMm, 0.01);
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    }
    // Kept: the driver's own page stays.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A5));
    // With true, the page already set on the printer (A5 here) is left as it was.
    EXPECT_TRUE(BuildLabelDevMode(true, printer, context.Paper()));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
}

TEST_F(DriverOutput, CopiesArePagesOfTheTurnedSheet)
{
    // Any one of the three tools missing skips the whole test.
    if (!qdktest::HaveTool("pdfinfo") || !qdktest::HaveTool("pdftoppm") || !qdktest::HaveTool("qpdf"))
        QDK_SKIP_MISSING_TOOL() << "poppler-utils or qpdf missing";
    LoadLabel(90);
    const QString pdf = dir.filePath("job.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Two copies are requested, and the PDF must hold them as two pages of the turned 40 × 60 mm
    // sheet.
    EXPECT_EQ(PrintToPrinterDriver(context, false, "", 2, printer, false, true), 0);
    EXPECT_EQ(context.Message(), Q("打印成功！"));

    const std::string info = Info(pdf);
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    // 40 × 60 mm is 113.4 × 170.1 pt; Qt writes whole points.
    double width = 0, height = 0;
    const size_t at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos);
    // The scan starts at "Page size:" so that only the first page's size is parsed.
    ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height), 2) << info;
    EXPECT_NEAR(width, 113.4, 0.5);
    EXPECT_NEAR(height, 170.1, 0.5);
    EXPECT_EQ(qdktest::RunCommand("qpdf", {"--check", pdf}).exitCode, 0);
    // Each page is rasterised at 254 dpi, which gives 40 / 25.4 × 254 = 400 by 600 dots.
    // -singlefile makes every pass overwrite page.png. The page is turned back by -90° before
    // decoding, so the bars read as on the unturned label.
    for (const char* pageNumber : {"1", "2"}) {
        const qdktest::CommandResult run = qdktest::RunCommand(
            "pdftoppm", {"-r", "254", "-gray", "-png", "-singlefile", "-f", pageNumber, "-l", pageNumber, pdf,
                         dir.filePath("page")});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QImage page(dir.filePath("page.png"));
        EXPECT_NEAR(page.width(), 400, 1);
        EXPECT_NEAR(page.height(), 600, 1);
        const qdktest::Decoded code = qdktest::DecodeBarcode(page.transformed(QTransform().rotate(-90)));
        EXPECT_EQ(code.text, "QDK-22") << pageNumber;
    }
}

TEST_F(DriverOutput, RenderFailureAndUnknownPrinter)
{
    LoadLabel(0);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("bad.pdf"));
    // An array of records for a single-label sheet is refused with kPageNotLabelData.
    EXPECT_EQ(PrintToPrinterDriver(context, false, "[1]", 1, printer, false, false), kPageNotLabelData);

    // A code that cannot be drawn fails before the printer's job begins.
    PaperRecord paper = enginetest::Paper254(6000, 4000);
    // The EAN 8 is bound to member "ean", and the value "1234567X" contains a letter. The message
    // must carry the symbology's own reason.
    BarcodeRecord ean;
    ean.typeName = "EAN 8";
    ean.dataSource = "ean";
    ean.moduleWidth = 3;
    ean.barHeight = 1500;
    const std::vector<uint8_t> bytes = enginetest::LabelBytes(paper, {PackRecord(ean)});
    ASSERT_EQ(context.LoadLabelBytes(bytes.data(), bytes.size(), 0, 1), 0);
    EXPECT_EQ(PrintToPrinterDriver(context, false, R"({"ean": "1234567X"})", 2, printer, false, false),
              VRLContext::kCodeRefused);
    EXPECT_EQ(context.Message(), Q("条码内容无效：EAN 8（ean）：[EAN8] Only numbers suported."));
    // bad.pdf is the output file for both calls above, so its absence shows that neither refused
    // job opened the printer.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("bad.pdf")));

    // A queue name that does not exist gives kDriverNoPrinter. The message starts with the fixed
    // text and then carries an error code.
    EXPECT_EQ(PrintToPrinter(context, false, "", 1, Q("无此打印机"), false, false, false), kDriverNoPrinter);
    EXPECT_TRUE(context.Message().startsWith(Q("打印失败：无法访问目标打印机[无此打印机]！ErrCode=")))
        << context.Message().toStdString();
    // As checked here, EnumPaperNames reports true and leaves a non-empty list untouched, but
    // reports false once the list has been cleared.
    QStringList names{Q("A4")};
    EXPECT_TRUE(EnumPaperNames(Q("无此打印机"), Q(""), names));
    EXPECT_EQ(names, QStringList{Q("A4")});
    names.clear();
    EXPECT_FALSE(EnumPaperNames(Q("无此打印机"), Q(""), names));
}

// A driver job goes to a private cupsd's queue of the PDF printer driver: an accepting queue
// delivers one page of the label's size, a refusing one fails the job with the spooler's reason.
TEST_F(DriverOutput, TheSpoolersAnswerDecidesTheJob)
{
    if (!qdktest::HaveTool("pdfinfo")) QDK_SKIP_MISSING_TOOL() << "poppler-utils missing";
    const QByteArray ppd = qdktest::PdfPrinterPpd60x40();
    if (ppd.isEmpty()) QDK_SKIP_MISSING_TOOL() << "no generic PDF printer PPD (cups-filters)";
    LoadLabel(0);
    // Only the accepting pass serves the loopback port. In the refusing pass nothing connects, so
    // nothing is drained.
    for (const bool accepting : {true, false}) {
        SCOPED_TRACE(accepting);
        porttest::LoopbackPrinter printer;
        std::string received;
        {
            // The inner block scopes the private cupsd, so the spooler is gone before the
            // delivered bytes are examined. The continue in the refusing pass leaves that scope
            // too.
            qdktest::PrivateCupsd cupsd;
            cupsd.UseDriver(Q("QDKDriver"), ppd);
            if (!cupsd.Start(printer.Port(), accepting ? Q("") : Q("Accepting No")))
                QDK_SKIP_MISSING_TOOL() << "no private cupsd: " << cupsd.Why();
            if (accepting) printer.Serve([&](int s) { received = porttest::Drain(s, 10000); });
            const int32_t code = PrintToPrinter(context, false, "", 1, Q("QDKDriver"), false, false, true);
            // Join waits for the serve callback, so received is complete before it is read.
            printer.Join();
            if (!accepting) {
                EXPECT_EQ(code, kDriverStartFailed);
                const QString prefix = Q("打印失败：无法启动打印！");
                EXPECT_TRUE(context.Message().startsWith(prefix) && context.Message().size() > prefix.size())
                    << context.Message().toStdString();
                continue;
            }
            EXPECT_EQ(code, 0) << context.Message().toStdString();
            EXPECT_EQ(context.Message(), Q("打印成功！"));
        }
        // The driver wraps the PDF in printer job commands.
        const size_t start = received.find("%PDF");
        ASSERT_NE(start, std::string::npos);
        QFile pdf(dir.filePath("delivered.pdf"));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write(received.data() + start, static_cast<qint64>(received.size() - start));
        pdf.close();
        const std::string info = Info(pdf.fileName());
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        // 60 × 40 mm is 170.1 × 113.4 pt, and pdfinfo prints whole points, giving 170 × 113.
        EXPECT_NE(info.find("Page size:       170 x 113 pts"), std::string::npos) << info;
    }
}

}  // namespace driver_output_test
