#include "printing/jobs/PdfImageWriter.h"

#include <cstdarg>
#include <cstdio>

namespace morvak {

namespace {

// printf-style text of any length.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

// pixels at dpi as points, to the hundredth, without trailing zeros.
std::string Points(int32_t pixels, int32_t dpi)
{
    std::string text = Format("%.2f", pixels * 72.0 / dpi);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

PdfImageWriter::~PdfImageWriter()
{
    if (file_.is_open()) file_.close();
}

bool PdfImageWriter::Open(const std::string& path)
{
    if (file_.is_open()) file_.close();
    file_.clear();
    imageIndex_ = 0;
    pageObjects_.clear();
    objectOffsets_.clear();
    file_.open(path, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!file_.is_open()) return false;
    WriteText("%PDF-1.3\r\n%\xFFPDF Generate By: QDK\r\n");
    return file_.good();
}

bool PdfImageWriter::AddPage(int32_t width, int32_t height, int32_t dpi, const uint8_t* jpeg, size_t length)
{
    if (!file_.is_open() || dpi <= 0) return false;
    const std::string pageWidth = Points(width, dpi), pageHeight = Points(height, dpi);
    const long long n = static_cast<long long>(objectOffsets_.size());
    const int32_t k = imageIndex_;

    BeginObject();
    WriteText(Format("%lld 0 obj\r\n<<\r\n/Type /XObject\r\n/Subtype /Image\r\n/Filter /DCTDecode\r\n"
                     "/BitsPerComponent 8\r\n/ColorSpace /%s\r\n/Width %d\r\n/Height %d\r\n/Length %zu\r\n"
                     ">>\r\nstream\r\n",
                     n + 2, "DeviceRGB", width, height, length));
    if (length > 0) file_.write(reinterpret_cast<const char*>(jpeg), static_cast<std::streamsize>(length));
    WriteText("\r\nendstream\r\nendobj\r\n");

    pageObjects_.push_back(n + 3);
    BeginObject();
    WriteText(Format("%lld 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 1 0 R\r\n/MediaBox [0 0 %s %s]\r\n"
                     "/Contents %lld 0 R\r\n/Resources %lld 0 R\r\n>>\r\nendobj\r\n",
                     n + 3, pageWidth.c_str(), pageHeight.c_str(), n + 4, n + 6));

    const std::string content = Format("q\r\n1 0 0 1 0 0 cm\r\n%s 0 0 %s 0 0 cm\r\n/Im%d Do\r\nQ\r\n",
                                       pageWidth.c_str(), pageHeight.c_str(), k);
    BeginObject();
    WriteText(Format("%lld 0 obj\r\n<</Length %lld 0 R>>\r\nstream\r\n", n + 4, n + 5));
    WriteText(content);
    WriteText("endstream\r\nendobj\r\n");

    BeginObject();
    WriteText(Format("%lld 0 obj\r\n%zu\r\nendobj\r\n", n + 5, content.size()));

    BeginObject();
    WriteText(Format("%lld 0 obj\r\n<<\r\n/ProcSet [/PDF /%s]\r\n/XObject << /Im%d %lld 0 R >>\r\n>>\r\nendobj\r\n",
                     n + 6, "ImageC", k, n + 2));

    imageIndex_ = k + 1;
    return file_.good();
}

bool PdfImageWriter::Finish()
{
    if (!file_.is_open()) return false;
    const long long n = static_cast<long long>(objectOffsets_.size());

    BeginObject();
    WriteText(Format("%lld 0 obj\r\n<<\r\n/Type /Catalog\r\n/Pages 1 0 R\r\n>>\r\nendobj\r\n", n + 2));

    // The page tree is object 1: its offset goes first.
    objectOffsets_.insert(objectOffsets_.begin(), static_cast<int64_t>(file_.tellp()));
    WriteText("1 0 obj\r\n<<\r\n/Type /Pages\r\n/Kids [");
    for (size_t i = 0; i < pageObjects_.size(); ++i)
        WriteText(Format(i == 0 ? "%lld 0 R" : " %lld 0 R", static_cast<long long>(pageObjects_[i])));
    WriteText(Format("]\r\n/Count %zu\r\n>>\r\nendobj\r\n", pageObjects_.size()));

    const long long xref = static_cast<long long>(file_.tellp());
    WriteText(Format("xref\r\n0 %zu\r\n", objectOffsets_.size() + 1));
    WriteText("0000000000 65535 f\r\n");
    for (const int64_t offset : objectOffsets_) WriteText(Format("%010lld 00000 n\r\n", static_cast<long long>(offset)));

    WriteText(Format("trailer\r\n<<\r\n/Root %zu 0 R\r\n/Size %zu\r\n>>\r\n", objectOffsets_.size(),
                     objectOffsets_.size() + 1));
    WriteText(Format("startxref\r\n%lld\r\n%%%%EOF\r\n", xref));

    file_.flush();
    file_.close();
    return !file_.fail();
}

void PdfImageWriter::BeginObject()
{
    objectOffsets_.push_back(static_cast<int64_t>(file_.tellp()));
}

void PdfImageWriter::WriteText(const std::string& text)
{
    file_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace morvak
