// PDF files of JPEG pages: exact structure, and qpdf, pdfimages, pdfinfo and pdftoppm reading them.
#include "printing/jobs/PdfImageWriter.h"

#include "platform/BitmapCodec.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using morvak::PdfImageWriter;

namespace {

// Left half red, right half blue.
std::vector<uint8_t> TwoColourJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    painter.end();
    std::vector<uint8_t> jpeg;
    EXPECT_TRUE(BitmapToJpegBytes(image, jpeg));
    return jpeg;
}

struct PageSize {
    int width;
    int height;
    int dpi = 72;  // one point a pixel
};

std::string WritePdf(const QString& path, const std::vector<PageSize>& pages)
{
    PdfImageWriter writer;
    EXPECT_TRUE(writer.Open(path.toStdString()));
    for (const PageSize& page : pages) {
        const std::vector<uint8_t> jpeg = TwoColourJpeg(page.width, page.height);
        EXPECT_TRUE(writer.AddPage(page.width, page.height, page.dpi, jpeg.data(), jpeg.size()));
    }
    EXPECT_TRUE(writer.Finish());
    const std::vector<uint8_t> bytes = qdktest::ReadFileBytes(path.toStdString());
    return std::string(bytes.begin(), bytes.end());
}

// The text of object n, from its "n 0 obj" line to its "endobj" (the JPEG stream aside).
std::string ObjectText(const std::string& pdf, int n)
{
    const std::string head = std::to_string(n) + " 0 obj\r\n";
    size_t at = pdf.find("\n" + head);
    if (at == std::string::npos) return {};
    ++at;
    return pdf.substr(at, pdf.find("endobj\r\n", at) + 8 - at);
}

// Checks the cross-reference table against the file: every entry 20 bytes, each offset at its
// object's first byte, startxref at "xref". Gives the number of entries.
size_t CheckCrossReference(const std::string& pdf)
{
    const size_t xref = pdf.rfind("xref\r\n0 ");
    EXPECT_NE(xref, std::string::npos);
    const size_t startxref = pdf.rfind("startxref\r\n");
    EXPECT_EQ(std::stoul(pdf.substr(startxref + 11)), xref);
    const size_t countAt = xref + 8;
    const size_t count = std::stoul(pdf.substr(countAt));
    size_t entry = pdf.find("\r\n", countAt) + 2;
    EXPECT_EQ(pdf.substr(entry, 20), "0000000000 65535 f\r\n");
    for (size_t object = 1; object < count; ++object) {
        const std::string line = pdf.substr(entry + 20 * object, 20);
        SCOPED_TRACE(line);
        EXPECT_TRUE(QRegularExpression("^\\d{10} 00000 n\r\n$").match(QString::fromStdString(line)).hasMatch());
        const size_t offset = std::stoul(line);
        EXPECT_EQ(pdf.substr(offset, std::to_string(object).size() + 8), std::to_string(object) + " 0 obj\r\n");
    }
    EXPECT_EQ(pdf.substr(entry + 20 * count, 9), "trailer\r\n");
    EXPECT_TRUE(pdf.ends_with("\r\n%%EOF\r\n"));
    return count;
}

qdktest::CommandResult Tool(const char* program, const QStringList& args)
{
    return qdktest::RunCommand(program, args);
}

class PdfImageWriterTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(PdfImageWriterTest, OnePageIsSevenObjects)
{
    const std::string pdf = WritePdf(PathOf("one.pdf"), {{640, 400}});
    EXPECT_TRUE(pdf.starts_with("%PDF-1.3\r\n%\xFFPDF Generate By: QDK\r\n"));
    EXPECT_EQ(CheckCrossReference(pdf), 8u);
    EXPECT_NE(pdf.find("trailer\r\n<<\r\n/Root 7 0 R\r\n/Size 8\r\n>>\r\n"), std::string::npos);

    const std::string image = ObjectText(pdf, 2);
    EXPECT_TRUE(image.starts_with("2 0 obj\r\n<<\r\n/Type /XObject\r\n/Subtype /Image\r\n/Filter /DCTDecode\r\n"
                                  "/BitsPerComponent 8\r\n/ColorSpace /DeviceRGB\r\n/Width 640\r\n/Height 400\r\n"
                                  "/Length "));
    EXPECT_TRUE(image.ends_with("\r\nendstream\r\nendobj\r\n"));
    EXPECT_EQ(ObjectText(pdf, 3), "3 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 1 0 R\r\n/MediaBox [0 0 640 400]\r\n"
                                  "/Contents 4 0 R\r\n/Resources 6 0 R\r\n>>\r\nendobj\r\n");
    EXPECT_EQ(ObjectText(pdf, 4), "4 0 obj\r\n<</Length 5 0 R>>\r\nstream\r\n"
                                  "q\r\n1 0 0 1 0 0 cm\r\n640 0 0 400 0 0 cm\r\n/Im0 Do\r\nQ\r\n"
                                  "endstream\r\nendobj\r\n");
    EXPECT_EQ(ObjectText(pdf, 5), "5 0 obj\r\n51\r\nendobj\r\n");  // the content with its last CR LF
    EXPECT_EQ(ObjectText(pdf, 6), "6 0 obj\r\n<<\r\n/ProcSet [/PDF /ImageC]\r\n/XObject << /Im0 2 0 R >>\r\n>>\r\n"
                                  "endobj\r\n");
    EXPECT_EQ(ObjectText(pdf, 7), "7 0 obj\r\n<<\r\n/Type /Catalog\r\n/Pages 1 0 R\r\n>>\r\nendobj\r\n");
    EXPECT_EQ(ObjectText(pdf, 1), "1 0 obj\r\n<<\r\n/Type /Pages\r\n/Kids [3 0 R]\r\n/Count 1\r\n>>\r\nendobj\r\n");
}

TEST_F(PdfImageWriterTest, SecondPageFollowsFiveObjectsLater)
{
    const std::string pdf = WritePdf(PathOf("two.pdf"), {{640, 400}, {200, 300}});
    EXPECT_EQ(CheckCrossReference(pdf), 13u);
    EXPECT_EQ(ObjectText(pdf, 1), "1 0 obj\r\n<<\r\n/Type /Pages\r\n/Kids [3 0 R 8 0 R]\r\n/Count 2\r\n>>\r\n"
                                  "endobj\r\n");
    EXPECT_NE(ObjectText(pdf, 8).find("/MediaBox [0 0 200 300]\r\n/Contents 9 0 R\r\n/Resources 11 0 R"),
              std::string::npos);
    EXPECT_NE(ObjectText(pdf, 9).find("200 0 0 300 0 0 cm\r\n/Im1 Do\r\n"), std::string::npos);
    EXPECT_NE(ObjectText(pdf, 11).find("/XObject << /Im1 7 0 R >>"), std::string::npos);
    EXPECT_NE(pdf.find("/Root 12 0 R\r\n/Size 13\r\n"), std::string::npos);
}

// A page is its picture's physical size: pixels × 72 / dpi points, to the hundredth.
TEST_F(PdfImageWriterTest, PageSizeFollowsThePicturesResolution)
{
    const std::string pdf = WritePdf(PathOf("sized.pdf"), {{480, 320, 203}, {709, 472, 300}, {600, 300, 300}});
    EXPECT_NE(ObjectText(pdf, 3).find("/MediaBox [0 0 170.25 113.5]\r\n"), std::string::npos) << ObjectText(pdf, 3);
    EXPECT_NE(ObjectText(pdf, 4).find("\r\n170.25 0 0 113.5 0 0 cm\r\n/Im0 Do\r\n"), std::string::npos);
    EXPECT_NE(ObjectText(pdf, 8).find("/MediaBox [0 0 170.16 113.28]\r\n"), std::string::npos);
    EXPECT_NE(ObjectText(pdf, 13).find("/MediaBox [0 0 144 72]\r\n"), std::string::npos);
    EXPECT_EQ(CheckCrossReference(pdf), 18u);
}

TEST_F(PdfImageWriterTest, NoPagesEqualsTheHandWrittenFile)
{
    const std::string pdf = WritePdf(PathOf("none.pdf"), {});
    const std::vector<uint8_t> golden = qdktest::ReadFileBytes(qdktest::FixturePath("printing/no-pages.pdf"));
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(pdf, std::string(golden.begin(), golden.end()));
}

TEST_F(PdfImageWriterTest, OutsideToolsReadTheFiles)
{
    if (!qdktest::HaveTool("qpdf") || !qdktest::HaveTool("pdfimages") || !qdktest::HaveTool("pdftoppm"))
        QDK_SKIP_MISSING_TOOL() << "qpdf or poppler-utils not installed";
    const struct {
        const char* name;
        std::vector<PageSize> pages;
    } files[] = {{"none.pdf", {}}, {"one.pdf", {{640, 400}}}, {"two.pdf", {{640, 400}, {200, 300}}}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const QString path = PathOf(file.name);
        WritePdf(path, file.pages);
        const auto check = Tool("qpdf", {"--check", path});
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        EXPECT_NE(check.out.find("No syntax or stream encoding errors"), std::string::npos) << check.out;
        EXPECT_EQ(check.err, "");

        if (file.pages.empty()) continue;  // poppler refuses a document without pages
        // page num type width height color comp bpc enc ...
        const auto images = Tool("pdfimages", {"-list", path});
        ASSERT_EQ(images.exitCode, 0) << images.err;
        const QStringList lines = QString::fromStdString(images.out).split('\n', Qt::SkipEmptyParts).mid(2);
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(file.pages.size())) << images.out;
        for (size_t page = 0; page < file.pages.size(); ++page) {
            const QStringList columns = lines[page].simplified().split(' ');
            EXPECT_EQ(columns.mid(0, 9), QStringList({QString::number(page + 1), QString::number(page), "image",
                                                      QString::number(file.pages[page].width),
                                                      QString::number(file.pages[page].height), "rgb", "3", "8",
                                                      "jpeg"}));
        }
    }

    // Each page is its picture: red on the left, blue on the right, at 72 dpi one pixel per point.
    const auto info = Tool("pdfinfo", {"-f", "1", "-l", "2", PathOf("two.pdf")});
    EXPECT_NE(info.out.find("Page    1 size:  640 x 400 pts"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Page    2 size:  200 x 300 pts"), std::string::npos) << info.out;
    const auto render = Tool("pdftoppm", {"-r", "72", "-f", "2", "-l", "2", "-png", PathOf("two.pdf"), PathOf("page")});
    ASSERT_EQ(render.exitCode, 0) << render.err;
    const QImage page(PathOf("page-2.png"));
    ASSERT_EQ(page.size(), QSize(200, 300));
    EXPECT_EQ(qRed(page.pixel(50, 150)) > 200 && qBlue(page.pixel(50, 150)) < 60, true);
    EXPECT_EQ(qBlue(page.pixel(150, 150)) > 200 && qRed(page.pixel(150, 150)) < 60, true);
}

TEST_F(PdfImageWriterTest, FailuresAreReported)
{
    PdfImageWriter writer;
    EXPECT_FALSE(writer.Open(PathOf("missing/out.pdf").toStdString()));
    EXPECT_FALSE(QFileInfo::exists(PathOf("missing")));
    EXPECT_FALSE(writer.AddPage(1, 1, 72, nullptr, 0));
    EXPECT_FALSE(writer.Finish());

    // A full disk: the pages cannot be written, and finishing says so.
    if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ASSERT_TRUE(writer.Open("/dev/full"));
    const std::vector<uint8_t> jpeg = TwoColourJpeg(640, 400);
    EXPECT_FALSE(writer.AddPage(640, 400, 0, jpeg.data(), jpeg.size()));  // no resolution
    for (int i = 0; i < 4; ++i) writer.AddPage(640, 400, 72, jpeg.data(), jpeg.size());
    EXPECT_FALSE(writer.Finish());
}
