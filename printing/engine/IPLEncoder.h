#pragma once
// The IPL encoder. Every element, lines and rules included, is rasterised (ElementPictures.h) and
// sent as one graphic (IplGraphic.h) in its own control record, STX … ETX. Elements follow the
// label rotation: their corners go through RotatePoint and their pictures turn by their own angle
// plus the label's; the part of a graphic past the sheet's edges is cut off. An element with a
// graphic outside the printer's number range is left out whole. RFID tags are not written.

#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "printing/engine/BaseEncoder.h"

namespace morvak {

class IPLEncoder : public BaseEncoder {
public:
    explicit IPLEncoder(const EncoderSetup& setup);

    // The line as a graphic at its top-left end, turned by the label rotation.
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle) override;
    // Clears the output and writes the page set-up; with init params the printer set-up as well.
    void BeginLabel() override;
    // The print record with the copies.
    void EndLabel() override;
    void EncodeBox(const KBox& box) override;
    void EncodeEllipse(const KEllipse& ellipse) override;
    // Packed inverted when reversed.
    void EncodeText(const KLabel& text) override;
    void EncodeImage(const KImage& image) override;
    void EncodeTable(const KTable& table) override;
    void EncodeBarcode(const KBarcode& barcode) override;
    void EncodeBarcode2D(const KBarcode2D& code) override;
    void EncodeDiamond(const KDiamond& diamond) override;
    void EncodePath(const KPath& path) override;
    void EncodeWordArt(const KWordArt& wordArt) override;
    // The rules through DrawHRule and DrawVRule, the header names and cell texts as graphics.
    void EncodeGrid(const KGrid& grid) override;
    void EncodeTriangle(const KTriangle& triangle) override;
    void TakeOutput(std::vector<uint8_t>& out) override;

    // STX, bytes, ETX.
    void EmitRecord(std::string_view bytes);
    // A rule length long and width thick from (x, y), rightwards or downwards.
    void DrawHRule(int32_t x, int32_t y, int32_t length, int32_t width, int32_t lineStyle);
    void DrawVRule(int32_t x, int32_t y, int32_t length, int32_t width, int32_t lineStyle);

private:
    // An element of several graphics: out_ goes back to where it began when one of them fell
    // outside the number range.
    class Whole;

    // picture turned by angle with its offset, corner turned by the label rotation, cut to the
    // sheet, packed and emitted. Nothing for a null picture or one wholly off the sheet; a graphic
    // out of range marks the element.
    void PlaceGraphic(const QImage& picture, int32_t angle, Point corner, Point offset, bool invert = false);
    // An element's own turn plus the label's, in 0..359.
    int32_t NetAngle(int32_t elementRotation) const;
    void AppendSetUp(char lead, std::string_view text);

    std::string out_;
    bool outOfRange_ = false;
};

}  // namespace morvak
