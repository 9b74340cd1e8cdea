#pragma once
// The ZPL II encoder, for every printer-language name no other encoder claims. Lines, boxes,
// ellipses, most 1-D barcodes, QR Code, Data Matrix and PDF 417 are written as ZPL commands;
// everything else, and what those commands cannot draw as the label shows it, is rasterised,
// downloaded with ~DG as R:TEMP.GRF and recalled with ^XG at once. Field data never starts a
// command (ZplFieldData.h).

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "printing/engine/BaseEncoder.h"
#include "printing/engine/KeptGraphics.h"

namespace morvak {

class KShape;

class ZPLEncoder : public BaseEncoder {
public:
    static constexpr int32_t kQrFieldDrop = 10;

    explicit ZPLEncoder(const EncoderSetup& setup);

    // ^GB for a solid horizontal or vertical line on the label; any other line as a graphic.
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle) override;
    // The prefix EF BB BF 10 and the set-up header; with init params the printer set-up as well.
    void BeginLabel() override;
    // ^PQ with the copies.
    void EndLabel() override;
    // ^GB for a solid, unfilled, square, unturned box; a graphic otherwise.
    void EncodeBox(const KBox& box) override;
    // ^GE for a solid, unfilled, unturned ellipse; a graphic otherwise.
    void EncodeEllipse(const KEllipse& ellipse) override;
    void EncodeText(const KLabel& text) override;
    void EncodeImage(const KImage& image) override;
    // The barcode's command (ZplBarcodeCommand.h) at a quarter turn, its field starting at the bars
    // (BarsBox) or, turned, at the printer's interpretation line beside EAN and UPC bars; a graphic
    // otherwise, when it would start off the label, or when it is to be printed as one.
    void EncodeBarcode(const KBarcode& barcode) override;
    // ^BQ, ^BX or ^B7 for an unturned code on an unturned label, without logo or stretching, with
    // every size the preview has (QR level and module, Data Matrix columns and rows, PDF417
    // columns, rows and error level); a graphic otherwise. ^BQ prints its symbol the ^BY bar
    // height below the field origin: ^BY pins that drop to kQrFieldDrop dots (less near the top).
    void EncodeBarcode2D(const KBarcode2D& code) override;
    void EncodeDiamond(const KDiamond& diamond) override;
    void EncodePath(const KPath& path) override;
    void EncodeWordArt(const KWordArt& wordArt) override;
    // The rules through DrawLine, the header names and cell texts as graphics.
    void EncodeGrid(const KGrid& grid) override;
    // ^RFW for an ultra-high-frequency tag, then ^RLM when it is to be locked.
    void EncodeRfid(const RfidObject& rfid, const std::string& content) override;
    void EncodeTriangle(const KTriangle& triangle) override;
    void TakeOutput(std::vector<uint8_t>& out) override;

private:
    enum class Recall { Picture, Text };

    // picture turned by angle, packed (black where it is dark, or light with setBitsAreBlack off),
    // downloaded and recalled at corner (in sheet dots) turned by the label rotation, plus the
    // picture's offset (its corner relative to the element's, before turning); cut to the label
    // where it would start off it. Nothing for a null picture.
    void PlaceGraphic(const QImage& picture, int32_t angle, Point corner, Point offset, bool setBitsAreBlack,
                      Recall recall);
    // PlaceGraphic's download and the turned offset; no bytes for a null picture.
    static KeptGraphics::Graphic MakeGraphic(const QImage& picture, int32_t angle, Point offset,
                                             bool setBitsAreBlack);
    // The download, then its recall at corner moved by the graphic's offset; nothing without bytes.
    void AppendGraphic(const KeptGraphics::Graphic& graphic, Point corner, Recall recall);
    // The angle of an element's graphic: its own turn plus the label's.
    int32_t NetAngle(int32_t elementRotation) const;
    // The native box or ellipse frame: ^FO and the turned corners' extent, before the command;
    // false, with nothing written, when the command cannot draw it (off the label, or an ellipse
    // ^GE cannot draw).
    bool AppendShapeFrame(const KShape& shape);
    // The native 2-D command; false, with nothing written, when there is none for the code.
    bool AppendCode2D(const KBarcode2D& code);
    // A corner of the sheet plus a picture offset, on the printer.
    Point PrinterCorner(Point corner, Point offset) const;
    // ^FO…^XG recalling the downloaded graphic at at.
    void AppendRecall(Point at, Recall recall);

    std::string out_;
};

}  // namespace morvak
