#pragma once
// The interface every printer-language encoder implements, and the geometry all languages share.
//
// The print context (VRLContext) creates one encoder per job through its EncoderFactory and calls,
// in this order: BeginLabel once; EncodeRfid when the label's tag has content for the job; the
// Encode… operation of every visible element of every label of the sheet, each element already
// moved to its place on the sheet; EndLabel once; TakeOutput once. Then the encoder is destroyed.
// Elements stay owned by the context: an encoder reads them during the call and keeps no pointer.
//
// Coordinates, sizes and widths are printer dots at the job's resolution, relative to the top-left
// corner of the whole sheet, before the label rotation. A language applies the rotation itself,
// with RotatePoint, where its commands need turned coordinates. Line styles are the print-time
// model's: 0 solid, 1 to 4 dash patterns. An element a language cannot express is drawn as a
// graphic or left out; encoders report no failures.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace morvak {

class KBarcode;
class KBarcode2D;
class KBox;
class KCode;
class KDiamond;
class KEllipse;
class KGrid;
class KImage;
class KLabel;
class KLine;
class KPaper;
class KPath;
class KRectElement;
class KShape;
class KTable;
class KTriangle;
class KWordArt;
class KeptGraphics;
class RfidObject;

// What an encoder is created with.
struct EncoderSetup {
    const KPaper* paper = nullptr;  // the loaded label's sheet; outlives the encoder
    int32_t copies = 1;             // at least 1; EndLabel's print command carries it
    int32_t rotation = 0;           // label rotation: 0, 90, 180 or 270 (BaseEncoder::RotationOf)
    int32_t initParams = 1;         // non-zero: the job starts with the printer's set-up commands
};

class BaseEncoder {
public:
    explicit BaseEncoder(const EncoderSetup& setup);

    // A straight line between two points, in the language's own command where it has one.
    virtual void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle) = 0;
    // Both ends turned by angle degrees (clockwise) about the origin, then DrawLine.
    virtual void DrawRotatedLine(int32_t originX, int32_t originY, int32_t angle, int32_t x1, int32_t y1, int32_t x2,
                                 int32_t y2, int32_t width, int32_t lineStyle);
    virtual ~BaseEncoder() = default;
    // Job and label header. Every language calls SetSheetShifts here.
    virtual void BeginLabel() = 0;
    // The print command with the copies.
    virtual void EndLabel() = 0;
    // DrawLine with the line's ends, width and style.
    virtual void EncodeLine(const KLine& line);
    virtual void EncodeBox(const KBox& box) = 0;
    virtual void EncodeEllipse(const KEllipse& ellipse) = 0;
    virtual void EncodeText(const KLabel& text) = 0;
    virtual void EncodeImage(const KImage& image) = 0;
    // The borders of the table through DrawRotatedLine about its top-left corner by its angle: the
    // top and left border, then the bottom and right edge of every uncovered cell across its span,
    // each lengthened by the line width at its far end so that corners close. A span reaching past
    // the last row or column is cut back at the table's edge.
    virtual void EncodeTable(const KTable& table);
    virtual void EncodeBarcode(const KBarcode& barcode) = 0;
    virtual void EncodeBarcode2D(const KBarcode2D& code) = 0;
    virtual void EncodeDiamond(const KDiamond& diamond) = 0;
    virtual void EncodePath(const KPath& path) = 0;
    virtual void EncodeWordArt(const KWordArt& wordArt) = 0;
    virtual void EncodeGrid(const KGrid& grid) = 0;
    // Writes the tag's content (UTF-8); the base ignores it.
    virtual void EncodeRfid(const RfidObject& rfid, const std::string& content);
    // The tag lock password setting (RfidLockPassword.h), given before BeginLabel; the base ignores it.
    virtual void SetRfidLockPassword(const std::string& /*setting*/) {}
    // Where the encoder may keep graphics for the next labels of the job (KeptGraphics.h), given
    // before BeginLabel; it outlives the encoder. Null (the default) keeps none.
    void KeepGraphicsIn(KeptGraphics* kept) { kept_ = kept; }
    virtual void EncodeTriangle(const KTriangle& triangle) = 0;
    // Replaces out's contents with the whole command stream.
    virtual void TakeOutput(std::vector<uint8_t>& out) = 0;

    // A point of the sheet in the printer's turned coordinates: unchanged at rotation 0, else turned
    // by the rotation about (0, 0) with the shifts subtracted. After SetSheetShifts, (x, y) on a
    // sheet of W × H dots becomes (H − y, x) at 90, (W − x, H − y) at 180 and (y, W − x) at 270.
    void RotatePoint(Point& point) const;

    // Whether a native command's field would start at (x, y) on the printer left of or above the
    // label. Printers take no negative position: such an element is sent as a picture cut to the
    // label (CutToLabel, RasterPictures.h) instead, so that the part on the label prints in place.
    static bool StartsOffLabel(Point at) { return at.x < 0 || at.y < 0; }

    // The label rotation of a paper rotation: 90, 180 and 270 are kept, anything else gives 0.
    static int32_t RotationOf(int32_t paperRotation);

    // Where a field turned by a quarter turn starts on the printer: the upper-left corner of box (in
    // the element's own frame, relative to its corner) turned by the element's angle about its
    // corner and then by the label. Without a box, the element's whole box (0, 0, W, H). When the
    // two turns add up to none, this is the element's corner turned with the label.
    Point FieldOrigin(const KRectElement& element) const;
    Point FieldOrigin(const KRectElement& element, const Rect& box) const;
    // Where a command that turns its field about the point it is given starts the element's field:
    // FieldOrigin when the element's own turn and the label's add up to none (netAngle 0), else the
    // element's corner turned with the label.
    Point PivotOrigin(const KRectElement& element, int32_t netAngle) const;
    // The same for the field box (in the element's own frame) rather than the element's whole box:
    // FieldOrigin at netAngle 0, else the box's upper-left corner turned with the element about its
    // corner and then with the label.
    Point PivotOrigin(const KRectElement& element, int32_t netAngle, const Rect& box) const;
    // The bars of a 1-D symbol within the element's box (its own frame): the box less the digit
    // boxes the drawing puts left and right of the EAN 13, UPC A and UPC E bars (never narrower
    // than nothing).
    static Rect BarsBox(const KBarcode& barcode);

    const KPaper& paper() const { return *paper_; }
    int32_t copies() const { return copies_; }
    int32_t rotation() const { return rotation_; }
    int32_t xShift() const { return xShift_; }
    int32_t yShift() const { return yShift_; }
    int32_t initParams() const { return initParams_; }

protected:
    // The point offset from the element's corner (in its own frame), turned by the element's quarter
    // turns about the corner and then with the label.
    Point TurnedElementPoint(const KRectElement& element, Point offset) const;
    // The rectangle turned with the label.
    Rect TurnedRect(const Rect& rect) const;
    // The whole sheet on the printer (width and height traded on a label turned by 90 or 270).
    Size PrinterSheet() const;
    // Whether a box of size at the element's corner, turned with it and the label, lies wholly on
    // the printer's sheet, so that a command may draw it; a code's box is the one it draws
    // (DrawnSize), any other element's its own.
    bool OnSheet(const KRectElement& element, Size size) const;
    bool OnSheet(const KRectElement& element) const;
    bool OnSheet(const KCode& code) const;
    // The ink of a solid level or upright line on the sheet, as the preview strokes it: from end to
    // end (at least width long), width thick centred on the line.
    static Rect LineInk(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width);
    // Whether a rectangle on the printer lies wholly on its sheet.
    bool OnPrinterSheet(const Rect& rect) const;
    // A plain box's or ellipse's outer edges on the printer, half a pen out from the outline.
    Rect OuterEdges(const KShape& shape) const;

    // Sets the shifts that bring the turned sheet back to the printer's origin: the sheet's corner
    // (W, H) (SheetLayout.h) turned by the rotation, each coordinate kept when it is at most 0, else
    // 0. So (−H, 0) at 90, (−W, −H) at 180, (0, −W) at 270; none at 0.
    void SetSheetShifts();
    KeptGraphics* keptGraphics() const { return kept_; }

private:
    const KPaper* paper_;
    int32_t copies_;
    int32_t rotation_;
    int32_t xShift_ = 0;
    int32_t yShift_ = 0;
    int32_t initParams_;
    KeptGraphics* kept_ = nullptr;
};

}  // namespace morvak
