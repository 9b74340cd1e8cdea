#pragma once
// What the PPLA and PPLB encoders share: solid level and upright lines as rules, every element
// those languages cannot write natively as a PCX picture (PcxPicture.h) stored in the printer and
// placed, and the grid's rules and cell texts. Positions follow the label rotation: corners go
// through RotatePoint, pictures turn by their element's angle plus the label's. Nothing reaches
// past the printer's sheet: rules are cut to it, pictures cut by CutToLabel, and an element that
// does not lie wholly on it goes as its picture instead of a command.

#include <QImage>
#include <cstdint>
#include <string>

#include "platform/Geometry.h"
#include "printing/engine/BaseEncoder.h"
#include "printing/engine/PcxPicture.h"

namespace morvak {

class KBarcode;

class PplEncoder : public BaseEncoder {
public:
    using BaseEncoder::BaseEncoder;

    // A solid level or upright line as a rule (the part on the sheet); any other line as a picture
    // at its top-left end.
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle) override;
    void EncodeEllipse(const KEllipse& ellipse) override;
    void EncodeText(const KLabel& text) override;
    void EncodeImage(const KImage& image) override;
    void EncodeDiamond(const KDiamond& diamond) override;
    void EncodePath(const KPath& path) override;
    void EncodeWordArt(const KWordArt& wordArt) override;
    // The rules through DrawLine, the header names and cell texts as pictures.
    void EncodeGrid(const KGrid& grid) override;
    void EncodeTriangle(const KTriangle& triangle) override;

protected:
    // A rule covering ink (sheet dots, already turned with the label, on the sheet).
    virtual void WriteRule(const Rect& ink) = 0;
    // A picture stored and placed with its top-left corner at (sheet dots, turned, on the sheet).
    virtual void WritePicture(const PcxGraphic& graphic, Point at) = 0;

    // picture turned by the element's angle plus the label's, its corner (sheet dots) turned with the
    // label, then the picture's offset, cut to the sheet; reverse prints its light pixels. Nothing
    // for a null picture or one wholly off the sheet.
    void PlacePicture(const QImage& picture, int32_t elementRotation, Point corner, Point offset = {},
                      bool reverse = false);
    // The symbol of a barcode or 2-D code as a picture at the element's corner.
    void PlaceSymbol(const KRectElement& code, const QImage& symbol);
    // The element's rotation plus the label's, in 0..359.
    int32_t NetAngle(int32_t elementRotation) const;
    // The wide bars of a two-width symbology in dots, as the preview draws them: the module width
    // times the ratio, rounded.
    static int32_t WideBarDots(const KBarcode& barcode);
    // Data that would leave its quoted or line-ended field: a byte below 0x20.
    static bool HasControlBytes(const std::string& utf8);
    // The one 2-D code these languages write as a command: a QR Code without logo, stretching,
    // print-as-graphic or turn on an unturned label, wholly on the sheet, whose data has no control
    // bytes.
    bool IsNativeQr(const KBarcode2D& code, const std::string& utf8) const;
};

}  // namespace morvak
