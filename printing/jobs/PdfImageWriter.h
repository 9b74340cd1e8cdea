#pragma once
// A PDF 1.3 file in which every page is one JPEG picture, written object by object into a binary
// file stream. Page k takes the objects 5k + 2 (image Im<k>) to 5k + 6; the catalog follows the
// last page and the page tree, object 1, is written last. A page has its picture's physical size:
// pixels × 72 / dpi points. Call Open, AddPage any number of times, then Finish.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace morvak {

class PdfImageWriter {
public:
    PdfImageWriter() = default;
    ~PdfImageWriter();
    PdfImageWriter(const PdfImageWriter&) = delete;
    PdfImageWriter& operator=(const PdfImageWriter&) = delete;

    // Creates or truncates the file and writes the header; false when it cannot be opened.
    bool Open(const std::string& path);
    // Appends a page filled by the JPEG picture of width × height pixels at dpi pixels an inch.
    // False when the file is not open, dpi is not positive or a write failed.
    bool AddPage(int32_t width, int32_t height, int32_t dpi, const uint8_t* jpeg, size_t length);
    // Writes the catalog, page tree, cross-reference table and trailer and closes the file. False
    // when the file was not open or any write since Open, or the close, failed.
    bool Finish();

private:
    void BeginObject();
    void WriteText(const std::string& text);

    std::ofstream file_;
    int32_t imageIndex_ = 0;
    std::vector<int64_t> pageObjects_;
    std::vector<int64_t> objectOffsets_;
};

}  // namespace morvak
