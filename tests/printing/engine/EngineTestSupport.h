/*
 * Records what encoders are asked to do, and builds the inputs the engine tests feed them.
 * RecordingEncoder turns each BaseEncoder hook it overrides into one text line in a Calls list
 * owned by the caller. RecordingFactory registers it for every printer language, so a whole print
 * context writes into that one list. EncoderJob drives an encoder made by a creator: it begins the
 * label, keeps the header's length, and later returns the body or the ended label; ExpectCommands
 * runs one job per table row. The other builders turn dot values into 254 dpi records by
 * multiplying by ten.
 */
#pragma once
// A recording encoder, a factory of them, and label bytes made from records, for the print-context
// tests.

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/file/ElementRecord.h"
#include "model/file/LabelFrame.h"
#include "model/print/KBarcode.h"
#include "model/print/KBarcode2D.h"
#include "model/print/KBox.h"
#include "model/print/KDiamond.h"
#include "model/print/KEllipse.h"
#include "model/print/KGrid.h"
#include "model/print/KImage.h"
#include "model/print/KLabel.h"
#include "model/print/KLine.h"
#include "model/print/KPaper.h"
#include "model/print/KPath.h"
#include "model/print/KTriangle.h"
#include "model/print/KWordArt.h"
#include "printing/engine/BaseEncoder.h"
#include "printing/engine/EncoderFactory.h"
#include "printing/engine/RfidObject.h"

namespace enginetest {

using Calls = std::vector<std::string>;

// Formats the element's X and Y as "@X,Y", the suffix most recorded calls end with.
inline std::string At(const morvak::KRectElement& e)
{
    return "@" + std::to_string(e.X) + "," + std::to_string(e.Y);
}

// Writes every call as one line: the operation, what it was given and where.
class RecordingEncoder : public morvak::BaseEncoder {
public:
    // calls is held by reference, so the list must outlive the encoder; several encoders may write
    // into the same list.
    RecordingEncoder(const morvak::EncoderSetup& setup, Calls& calls) : BaseEncoder(setup), calls_(calls) {}

    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t style) override
    {
        Add("line " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
            std::to_string(y2) + " w" + std::to_string(width) + " s" + std::to_string(style));
    }
    // SetSheetShifts runs first, so rotation and shifts are set before anything is drawn; the line
    // records the copies and the rotation as the encoder now holds them.
    void BeginLabel() override
    {
        SetSheetShifts();
        Add("begin copies " + std::to_string(copies()) + " rotation " + std::to_string(rotation()));
    }
    void EndLabel() override { Add("end"); }
    void EncodeBox(const morvak::KBox& e) override { Add("box " + At(e)); }
    void EncodeEllipse(const morvak::KEllipse& e) override { Add("ellipse " + At(e)); }
    void EncodeText(const morvak::KLabel& e) override { Add("text " + e.content.toStdString() + " " + At(e)); }
    void EncodeImage(const morvak::KImage& e) override
    {
        // A missing picture is recorded as 0 bytes.
        Add("image " + std::to_string(e.Picture() ? e.Picture()->size() : 0) + " bytes " + At(e));
    }
    void EncodeBarcode(const morvak::KBarcode& e) override { Add("barcode " + e.content.toStdString() + " " + At(e)); }
    void EncodeBarcode2D(const morvak::KBarcode2D& e) override
    {
        Add("code2d " + e.content.toStdString() + " " + At(e));
    }
    void EncodeDiamond(const morvak::KDiamond& e) override { Add("diamond " + At(e)); }
    void EncodePath(const morvak::KPath& e) override { Add("path " + At(e)); }
    void EncodeWordArt(const morvak::KWordArt& e) override { Add("wordart " + At(e)); }
    void EncodeGrid(const morvak::KGrid& e) override
    {
        Add("grid " + std::to_string(e.RowCount()) + " rows @" + std::to_string(e.X) + "," + std::to_string(e.Y));
    }
    void EncodeRfid(const morvak::RfidObject&, const std::string& content) override { Add("rfid " + content); }
    void EncodeTriangle(const morvak::KTriangle& e) override { Add("triangle " + At(e)); }
    // Replaces out with the two bytes "ok" on every call, so tests of a recording encoder check
    // the calls rather than the output.
    void TakeOutput(std::vector<uint8_t>& out) override
    {
        Add("take");
        out.assign({'o', 'k'});
    }

private:
    void Add(std::string call) { calls_.push_back(std::move(call)); }
    Calls& calls_;
};

// Every language creates a RecordingEncoder that writes into calls.
inline morvak::EncoderFactory RecordingFactory(Calls& calls)
{
    // Each creator captures calls by reference, so the factory must not outlive the list. Every
    // language shares the list, so a job's calls land there whichever language the label names.
    morvak::EncoderFactory factory;
    for (const morvak::PrinterLanguage& language : morvak::PrinterLanguages()) {
        factory.SetCreator(language.kind, [&calls](const morvak::EncoderSetup& setup) {
            return std::make_unique<RecordingEncoder>(setup, calls);
        });
    }
    return factory;
}

// Label bytes of the given version around the records, with an RFID block when rfid is not empty.
inline std::vector<uint8_t> LabelBytes(const morvak::PaperRecord& paper,
                                       const std::vector<morvak::PackedRecord>& records, const std::string& rfid = {},
                                       uint32_t version = 7)
{
    // After assembling, overwrites bytes 8 to 11 with version, least significant byte first: 7
    // gives 07 00 00 00.
    std::vector<uint8_t> bytes = morvak::AssembleLabel(paper, std::string(), rfid, records);
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<uint8_t>(version >> (8 * i));
    return bytes;
}

// A paper at 254 dpi, where a record's 0.01 mm become dots by dividing by 10.
inline morvak::PaperRecord Paper254(int32_t width = 5000, int32_t height = 3000)
{
    // The defaults make a sheet of 500 × 300 dots.
    morvak::PaperRecord paper;
    paper.dpi = 254;
    paper.width = width;
    paper.height = height;
    return paper;
}

// Unlike the dot builders below, x and y are record units. The text box is fixed at 200 × 50 dots
// with a font height of 300.
inline morvak::TextRecord TextAt(int32_t x, int32_t y, const std::string& content, const std::string& dataSource = {})
{
    morvak::TextRecord text;
    text.x = x;
    text.y = y;
    text.width = 2000;
    text.height = 500;
    text.font.lfHeight = 300;
    text.rawContent = content;
    text.dataSource = dataSource;
    return text;
}

// One job of an encoder: the header, what the test encodes, the print command.
struct EncoderJob {
    // The paper's rotation goes through BaseEncoder::RotationOf before it reaches the setup. The
    // RFID password is set before BeginLabel, so it is in place when the header is written; the
    // header is then taken out and its length kept.
    EncoderJob(const morvak::KPaper& paper, morvak::EncoderFactory::Creator create, int32_t copies = 1,
               int32_t initParams = 1, const std::string& password = {})
        : encoder(create(
              morvak::EncoderSetup{&paper, copies, morvak::BaseEncoder::RotationOf(paper.rotation), initParams}))
    {
        if (!password.empty()) encoder->SetRfidLockPassword(password);
        encoder->BeginLabel();
        headerLength = Bytes().size();
    }
    // Body drops the first headerLength bytes of this result. That works only if TakeOutput
    // returns everything since the start, header included; substr throws when the output is
    // shorter than the header.
    std::string Bytes()
    {
        std::vector<uint8_t> bytes;
        encoder->TakeOutput(bytes);
        return std::string(bytes.begin(), bytes.end());
    }
    // Everything written since the header.
    std::string Body() { return Bytes().substr(headerLength); }
    std::string Whole()
    {
        // Ending the label before taking the output puts the trailer in the result.
        encoder->EndLabel();
        return Bytes();
    }
    template <typename Encoder>
    Encoder& As()
    {
        // The cast is not checked, so Encoder must be the type the creator actually made.
        return static_cast<Encoder&>(*encoder);
    }

    std::unique_ptr<morvak::BaseEncoder> encoder;
    size_t headerLength = 0;
};

// A row of a command table: what the encoder of a job on paper is given, and the body expected.
template <typename Encoder>
struct CommandRow {
    const char* what;
    const morvak::KPaper* paper;
    std::function<void(Encoder&)> encode;
    std::string expected;
};

template <typename Encoder, size_t N>
void ExpectCommands(const CommandRow<Encoder> (&rows)[N], morvak::EncoderFactory::Creator create,
                    int32_t initParams = 1)
{
    // Each row gets a fresh job with one copy, so no row sees another's state. Only the body after
    // the header is compared, and what names a failing row.
    for (const CommandRow<Encoder>& row : rows) {
        EncoderJob job(*row.paper, create, 1, initParams);
        row.encode(job.As<Encoder>());
        EXPECT_EQ(job.Body(), row.expected) << row.what;
    }
}

// Elements and papers given in dots: at 254 dpi a record's 0.01 mm divided by 10 are dots.
constexpr int32_t kDotsDpi = 254;

inline morvak::KPaper PaperDots(int32_t width, int32_t height, int32_t rotation = 0, int32_t across = 0,
                                int32_t down = 0)
{
    // Dots times ten are record units at 254 dpi; the across and down offsets are given in dots
    // too.
    morvak::PaperRecord record = Paper254(width * 10, height * 10);
    record.rotation = rotation;
    record.horizontalOffset = across * 10;
    record.verticalOffset = down * 10;
    morvak::KPaper paper;
    paper.LoadRecord(kDotsDpi, record);
    return paper;
}

inline morvak::KBox Box(int32_t x, int32_t y, int32_t w, int32_t h, int32_t pen, int32_t radius = 0)
{
    morvak::BoxRecord r;
    // cornerRadius goes into the record unscaled, unlike the other sizes.
    r.x = x * 10, r.y = y * 10, r.width = w * 10, r.height = h * 10, r.lineWidth = pen * 10, r.cornerRadius = radius;
    return morvak::KBox(kDotsDpi, r);
}

inline morvak::KEllipse Ellipse(int32_t x, int32_t y, int32_t w, int32_t h, int32_t pen)
{
    morvak::EllipseRecord r;
    r.x = x * 10, r.y = y * 10, r.width = w * 10, r.height = h * 10, r.lineWidth = pen * 10;
    return morvak::KEllipse(kDotsDpi, r);
}

inline morvak::KLine Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t style = 0)
{
    morvak::LineRecord r;
    r.x = x1 * 10, r.y = y1 * 10, r.x2 = x2 * 10, r.y2 = y2 * 10, r.lineWidth = width * 10, r.lineStyle = style;
    return morvak::KLine(kDotsDpi, r);
}

// Module 2, the human-readable text shown; bar height in 0.01 mm.
inline morvak::KBarcode BarcodeAt(const char* type, const QString& data, int32_t x, int32_t y, int32_t barHeight)
{
    morvak::BarcodeRecord r;
    // moduleWidth 2 and barHeight go into the record unscaled; content and showText are set on the
    // built code.
    r.x = x * 10, r.y = y * 10, r.moduleWidth = 2, r.barHeight = barHeight;
    r.typeName = type;
    morvak::KBarcode code(kDotsDpi, Paper254(), r);
    code.content = data;
    code.showText = true;
    return code;
}

// Module 4 × 6, error level 1; width and height in dots (0: none given).
inline morvak::KBarcode2D Code2DAt(const char* type, const QString& data, int32_t x, int32_t y, int32_t width = 0,
                                   int32_t height = 0)
{
    morvak::Barcode2DRecord r;
    // A width or height of 0 stays 0 after scaling.
    r.x = x * 10, r.y = y * 10, r.width = width * 10, r.height = height * 10, r.moduleWidth = 4, r.moduleHeight = 6;
    r.errorLevel = 1;
    r.typeName = type;
    morvak::KBarcode2D code(kDotsDpi, Paper254(), r);
    code.content = data;
    return code;
}

inline QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace enginetest
