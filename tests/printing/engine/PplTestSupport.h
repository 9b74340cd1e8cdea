#pragma once
// For the PPLA and PPLB encoder tests: a PCX decoder written from the format (version 5,
// run-length, 1 bit, one plane), the picture downloads of each language, and jobs through the print
// context.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/EngineTestSupport.h"
#include "tests/support/TestSupport.h"

namespace ppltest {

struct Pcx {
    int width = 0, height = 0, pitch = 0;
    std::vector<uint8_t> rows;  // height × pitch, padding included
    size_t length = 0;          // bytes the file took, header included
    bool ok = false;

    // Dark where a bit is 0 (or 1 with darkBitsSet), as a picture for ZXing and pixel checks.
    QImage Image(bool darkBitsSet = false) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool bit = (rows[size_t(y) * pitch + x / 8] >> (7 - x % 8)) & 1;
                image.setPixel(x, y, bit == darkBitsSet ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        return image;
    }
};

inline int Word(const std::string& s, size_t at)
{
    return uint8_t(s[at]) | (uint8_t(s[at + 1]) << 8);
}

// The PCX file starting at `at`; rows decoded until each has its pitch of bytes.
inline Pcx DecodePcx(const std::string& s, size_t at = 0)
{
    Pcx pcx;
    if (at + 128 > s.size() || s[at] != 0x0A || s[at + 1] != 5 || s[at + 2] != 1 || s[at + 3] != 1 ||
        s[at + 65] != 1)
        return pcx;
    pcx.width = Word(s, at + 8) - Word(s, at + 4) + 1;
    pcx.height = Word(s, at + 10) - Word(s, at + 6) + 1;
    pcx.pitch = Word(s, at + 66);
    size_t i = at + 128;
    for (int y = 0; y < pcx.height; ++y) {
        size_t filled = 0;
        while (filled < size_t(pcx.pitch)) {
            if (i >= s.size()) return pcx;
            const uint8_t b = uint8_t(s[i++]);
            size_t count = 1;
            uint8_t value = b;
            if ((b & 0xC0) == 0xC0) {
                if (i >= s.size()) return pcx;
                count = b & 0x3F;
                value = uint8_t(s[i++]);
            }
            if (filled + count > size_t(pcx.pitch)) return pcx;  // a run past its row
            pcx.rows.insert(pcx.rows.end(), count, value);
            filled += count;
        }
    }
    pcx.length = i - at;
    pcx.ok = true;
    return pcx;
}

struct Download {
    std::string name;
    Pcx pcx;
};

// PPLA: STX "IAP" name CR, then the PCX file.
inline std::vector<Download> PplaDownloads(const std::string& s)
{
    std::vector<Download> out;
    for (size_t at = s.find("\x02IAP"); at != std::string::npos; at = s.find("\x02IAP", at + 1)) {
        const size_t cr = s.find('\r', at);
        Download d{s.substr(at + 4, cr - at - 4), DecodePcx(s, cr + 1)};
        EXPECT_TRUE(d.pcx.ok) << d.name;
        out.push_back(d);
    }
    return out;
}

// PPLB: GM"name"length LF, then exactly length bytes of PCX.
inline std::vector<Download> PplbDownloads(const std::string& s)
{
    std::vector<Download> out;
    for (size_t at = s.find("GM\""); at != std::string::npos; at = s.find("GM\"", at + 1)) {
        const size_t quote = s.find('"', at + 3), lf = s.find('\n', quote);
        const size_t length = std::stoul(s.substr(quote + 1, lf - quote - 1));
        Download d{s.substr(at + 3, quote - at - 3), DecodePcx(s.substr(lf + 1, length))};
        EXPECT_TRUE(d.pcx.ok) << d.name;
        EXPECT_EQ(d.pcx.length, length) << d.name;
        out.push_back(d);
        at = lf + length;
    }
    return out;
}

// The rows of a Format_Mono picture as the PCX carries them.
inline std::vector<uint8_t> MonoRows(const QImage& mono)
{
    std::vector<uint8_t> rows;
    for (int y = 0; y < mono.height(); ++y) rows.insert(rows.end(), mono.constScanLine(y), mono.constScanLine(y) + mono.bytesPerLine());
    return rows;
}

// The stream of one job over the label bytes, loaded at dpi (0: the label's own).
inline std::string Job(const std::vector<uint8_t>& bytes, int32_t dpi = 0, int32_t copies = 1,
                       std::string_view records = {})
{
    morvak::VRLContext context;
    EXPECT_EQ(context.LoadLabelBytes(bytes.data(), bytes.size(), dpi, 1), 0);
    std::vector<uint8_t> out;
    EXPECT_EQ(context.EncodeJob(false, copies, records, out), 0) << context.Message().toStdString();
    return std::string(out.begin(), out.end());
}

// A 50 × 30 mm label at 203 dpi (400 × 240 dots) in the language: a text, a Code 128, a QR, a
// box, a line and a 16 × 8 picture whose top-left 8 × 4 dots are black.
inline std::vector<uint8_t> SmallLabel(const std::string& language)
{
    morvak::PaperRecord paper = enginetest::Paper254(5000, 3000);
    paper.dpi = 203;
    paper.language = language;
    morvak::BarcodeRecord code128;
    code128.x = 200, code128.y = 800, code128.width = 1200, code128.height = 700, code128.moduleWidth = 2,
    code128.barHeight = 500, code128.showText = 1;
    code128.typeName = "Code 128";
    code128.rawContent = "QDK24";
    morvak::Barcode2DRecord qr;
    qr.x = 2500, qr.y = 200, qr.width = 800, qr.height = 800, qr.moduleWidth = 3, qr.moduleHeight = 3;
    qr.errorLevel = 1;
    qr.typeName = "QR Code";
    qr.rawContent = "HELLO";
    morvak::BoxRecord box;
    box.x = 1500, box.y = 1500, box.width = 1000, box.height = 400, box.lineWidth = 20;
    morvak::LineRecord line;
    line.x = 1500, line.y = 2100, line.x2 = 3800, line.y2 = 2100, line.lineWidth = 30;
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) picture.setPixel(x, y, qRgb(0, 0, 0));
    morvak::ImageRecord image;
    image.x = 3000, image.y = 1500, image.width = 200, image.height = 100;
    image.picture = qdktest::EncodeImage(picture, "png");
    return enginetest::LabelBytes(paper, {morvak::PackRecord(enginetest::TextAt(200, 200, "PPL")),
                                          morvak::PackRecord(code128), morvak::PackRecord(qr),
                                          morvak::PackRecord(box), morvak::PackRecord(line),
                                          morvak::PackRecord(image)});
}

}  // namespace ppltest
