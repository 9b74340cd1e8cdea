#pragma once
// For the PPLA and PPLB encoder tests: a PCX decoder written from the format (version 5,
// run-length, 1 bit, one plane), the picture downloads of each language, and jobs through the print
// context.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "model/print/KLabel.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/VRLContext.h"
#include "tests/printing/engine/GoldenTestSupport.h"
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
    for (size_t at = s.find("\x02IAp"); at != std::string::npos; at = s.find("\x02IAp", at + 1)) {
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
    return goldentest::EncodeStream(context, bytes, dpi, 1, copies, records);
}

// A barcode at (190, 180) dots, 200 × 80, module 2, bar height 60, on a 400 × 400-dot label in the
// language, where it lies wholly at every quarter turn: the job's stream.
inline std::string BarcodeJob(const std::string& language, const std::string& type, const std::string& data,
                              int32_t angle, int32_t labelRotation = 0, bool checkDigit = false, bool showText = true,
                              bool textAbove = false)
{
    morvak::PaperRecord paper = enginetest::Paper254(4000, 4000);
    paper.language = language;
    paper.rotation = labelRotation;
    morvak::BarcodeRecord code;
    code.x = 1900, code.y = 1800, code.width = 2000, code.height = 800, code.moduleWidth = 2, code.barHeight = 600;
    code.showText = showText, code.textAbove = textAbove, code.angle = angle, code.checkDigit = checkDigit;
    code.typeName = type;
    code.rawContent = data;
    return Job(enginetest::LabelBytes(paper, {morvak::PackRecord(code)}));
}

// "A" at (10, 10) and a reversed "B" at (30, 120) on a 400 × 240-dot label in the language: the
// job's stream.
inline std::string TwoTexts(morvak::VRLContext& context, const std::string& language)
{
    morvak::PaperRecord paper = enginetest::Paper254(4000, 2400);
    paper.language = language;
    morvak::TextRecord reversed = enginetest::TextAt(300, 1200, "B");
    reversed.invert = 1;
    const morvak::TextRecord plain = enginetest::TextAt(100, 100, "A");
    return goldentest::EncodeStream(
        context, enginetest::LabelBytes(paper, {morvak::PackRecord(plain), morvak::PackRecord(reversed)}));
}

// The downloads are IMG1, IMG2… in the order of the context's texts, each its text's packed raster
// (dark pixels 0 bits, a reversed text's light ones, the row padding white).
inline void ExpectTextPictures(const std::vector<Download>& downloads, const morvak::VRLContext& context)
{
    ASSERT_EQ(downloads.size(), context.Elements().size());
    for (size_t i = 0; i < downloads.size(); ++i) {
        const auto& text = static_cast<const morvak::KLabel&>(*context.Elements()[i]);
        EXPECT_EQ(downloads[i].name, "IMG" + std::to_string(i + 1));
        EXPECT_EQ(downloads[i].pcx.rows, MonoRows(morvak::ToMonochrome(morvak::TextPicture(text), false, text.invert)));
    }
}

// The small label (GoldenTestSupport.h) in the language at 203 dpi.
inline std::vector<uint8_t> SmallLabel(const std::string& language)
{
    goldentest::SmallLabel label(language, "PPL", "QDK24");
    label.At203Dpi();
    label.qr.width = label.qr.height = 800;
    label.box.x = 1500;
    return label.Bytes();
}

}  // namespace ppltest
