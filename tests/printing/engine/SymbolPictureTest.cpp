// The symbols the printer readers draw: zint's modules at the command's own sizes, checked against
// the zint program's dump of the same symbol and read back by ZXing.

#include <gtest/gtest.h>
#include <zint.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/printing/readers/Printout.h"
#include "tests/support/TestSupport.h"

namespace {

using printout::SymbolPicture;
using printout::SymbolRequest;

// The dump's rows drawn as the request asks: every module module dots across (wide dots for a longer
// run in a two-width symbol) and height dots down; only the first width modules count.
QImage FromDump(const std::vector<std::string>& rows, int width, const SymbolRequest& request)
{
    std::vector<std::vector<std::pair<bool, int>>> runs(rows.size());
    int across = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        across = 0;
        for (int x = 0; x < width;) {
            int length = 1;
            while (x + length < width && rows[r][x + length] == rows[r][x]) ++length;
            const int dots = request.wide > 0 ? (length > 1 ? request.wide : request.module) : length * request.module;
            runs[r].emplace_back(rows[r][x] == '1', dots);
            across += dots;
            x += length;
        }
    }
    QImage picture(across, static_cast<int>(rows.size()) * request.height, QImage::Format_Grayscale8);
    picture.fill(255);
    for (size_t r = 0; r < rows.size(); ++r) {
        int x = 0;
        for (const auto& [dark, dots] : runs[r]) {
            for (int y = 0; y < request.height && dark; ++y)
                for (int d = 0; d < dots; ++d) picture.scanLine(static_cast<int>(r) * request.height + y)[x + d] = 0;
            x += dots;
        }
    }
    return picture;
}

// The picture on a white border of 12 dots, as a reader needs its quiet zone.
QImage Framed(const QImage& symbol)
{
    QImage framed(symbol.width() + 24, symbol.height() + 24, QImage::Format_Grayscale8);
    framed.fill(255);
    for (int y = 0; y < symbol.height(); ++y)
        std::copy_n(symbol.constScanLine(y), symbol.width(), framed.scanLine(y + 12) + 12);
    return framed;
}

TEST(SymbolPicture, ModulesAsZintDumpsThemAtTheCommandsSizes)
{
    const struct {
        const char* what;
        SymbolRequest request;
        QStringList dumpOptions;
        std::string read;  // what ZXing reads back
    } rows[] = {
        {"Code 128, module 2", {BARCODE_CODE128, "AB12", 2, 0, 40}, {}, "AB12"},
        {"Code 39 at 2:5", {BARCODE_CODE39, "AB-12", 2, 5, 40}, {}, "AB-12"},
        {"Code 39 at 3:1 module 1", {BARCODE_CODE39, "AB", 1, 3, 30}, {}, "AB"},
        {"Interleaved 2 of 5 at 2:4", {BARCODE_C25INTER, "123456", 2, 4, 40}, {}, "123456"},
        {"Codabar at 3:6", {BARCODE_CODABAR, "A123B", 3, 6, 40}, {}, "123"},
        {"EAN-13", {BARCODE_EANX, "590123412345", 2, 0, 50}, {}, "5901234123457"},
        {"QR level H, module 3", {BARCODE_QRCODE, "HELLO", 3, 0, 3, 4}, {"--secure=4"}, "HELLO"},
        {"PDF417 of 3 columns, rows 6 high",
         {BARCODE_PDF417, "123456", 2, 0, 6, 2, 3},
         {"--secure=2", "--cols=3"},
         "123456"},
        {"Data Matrix 8 x 32", {BARCODE_DATAMATRIX, "ABCDEFGH", 4, 0, 4, -1, 26}, {"--vers=26"}, "ABCDEFGH"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string error;
        const QImage picture = SymbolPicture(row.request, &error);
        ASSERT_FALSE(picture.isNull()) << error;

        const qdktest::Decoded decoded =
            qdktest::DecodeBarcode(Framed(picture).scaled((picture.width() + 24) * 2, (picture.height() + 24) * 2));
        EXPECT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.text, row.read);

        if (!qdktest::HaveOracle(QStringLiteral("zint"))) QDK_SKIP_MISSING_TOOL() << "zint";
        const std::vector<std::string> dump =
            qdktest::ZintDumpRows(row.request.zintSymbology, row.dumpOptions, QString::fromStdString(row.request.data));
        ASSERT_FALSE(dump.empty());
        // Every symbol here ends in a dark module on some row; the dump pads rows to whole hex digits.
        int across = 0;
        for (const std::string& modules : dump) across = std::max(across, static_cast<int>(modules.rfind('1')) + 1);
        EXPECT_EQ(picture, FromDump(dump, across, row.request));
    }
}

TEST(SymbolPicture, RefusesWhatZintRefusesAndRunsNoTwoWidthSymbolHas)
{
    const struct {
        const char* what;
        SymbolRequest request;
    } rows[] = {
        {"letters in EAN-13", {BARCODE_EANX, "59012341234A", 2, 0, 50}},
        {"a wide element narrower than the narrow one", {BARCODE_CODE39, "AB", 3, 2, 30}},
        {"no height", {BARCODE_CODE128, "AB", 2, 0, 0}},
        {"a two-width Code 128, whose runs have four widths", {BARCODE_CODE128, "AB12", 2, 5, 30}},
    };
    for (const auto& row : rows) {
        std::string error;
        EXPECT_TRUE(SymbolPicture(row.request, &error).isNull()) << row.what;
        EXPECT_FALSE(error.empty()) << row.what;
    }
}

}  // namespace
