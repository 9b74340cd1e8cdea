#pragma once
// A recording encoder, a factory of them, and label bytes made from records, for the print-context
// tests.

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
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
#include "model/print/KPath.h"
#include "model/print/KTriangle.h"
#include "model/print/KWordArt.h"
#include "printing/engine/BaseEncoder.h"
#include "printing/engine/EncoderFactory.h"
#include "printing/engine/RfidObject.h"

namespace enginetest {

using Calls = std::vector<std::string>;

inline std::string At(const morvak::KRectElement& e)
{
    return "@" + std::to_string(e.X) + "," + std::to_string(e.Y);
}

// Writes every call as one line: the operation, what it was given and where.
class RecordingEncoder : public morvak::BaseEncoder {
public:
    RecordingEncoder(const morvak::EncoderSetup& setup, Calls& calls) : BaseEncoder(setup), calls_(calls) {}

    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t style) override
    {
        Add("line " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
            std::to_string(y2) + " w" + std::to_string(width) + " s" + std::to_string(style));
    }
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
    std::vector<uint8_t> bytes = morvak::AssembleLabel(paper, std::string(), rfid, records);
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<uint8_t>(version >> (8 * i));
    return bytes;
}

// A paper at 254 dpi, where a record's 0.01 mm become dots by dividing by 10.
inline morvak::PaperRecord Paper254(int32_t width = 5000, int32_t height = 3000)
{
    morvak::PaperRecord paper;
    paper.dpi = 254;
    paper.width = width;
    paper.height = height;
    return paper;
}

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

inline QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace enginetest
