/*
 * Encodes a label in IPL as STX-framed records collected in out_. BeginLabel clears the buffer and
 * writes the setup and the sheet's width and length, the element encoders each turn their element
 * into a picture and hand it to PlaceGraphic, and EndLabel writes the print command with the copy
 * count; TakeOutput then copies the bytes out. PlaceGraphic turns the picture by the element's
 * angle plus the sheet's, cuts it to the printer sheet and writes it as one graphic record. While
 * a Whole is alive, tables and grids are kept whole: if any piece's graphic fails, everything they
 * wrote is dropped.
 */
#include "printing/engine/IPLEncoder.h"

#include <algorithm>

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
#include "platform/Rounding.h"
#include "printing/engine/BuiltInEncoders.h"
#include "printing/engine/ControlCodes.h"
#include "printing/engine/ElementPictures.h"
#include "printing/engine/GridParts.h"
#include "printing/engine/IplGraphic.h"
#include "printing/engine/RasterPictures.h"
#include "printing/engine/ShapeRasterizers.h"
#include "printing/engine/SheetLayout.h"

namespace morvak {

namespace {

std::string Esc(std::string_view text)
{
    return kEsc + std::string(text);
}

// The number follows the letter in decimal: Si("W", 812) gives SI, "W812".
std::string Si(std::string_view text, int64_t number)
{
    return kSi + std::string(text) + std::to_string(number);
}

}  // namespace

// Marks the buffer's length when made and clears the out-of-range flag; when destroyed it cuts the
// buffer back to the mark if a graphic failed meanwhile, then clears the flag again, so the next
// element starts unflagged.
class IPLEncoder::Whole {
public:
    explicit Whole(IPLEncoder& encoder) : encoder_(encoder), mark_(encoder.out_.size())
    {
        encoder_.outOfRange_ = false;
    }
    ~Whole()
    {
        if (encoder_.outOfRange_) encoder_.out_.resize(mark_);
        encoder_.outOfRange_ = false;
    }
    Whole(const Whole&) = delete;
    Whole& operator=(const Whole&) = delete;

private:
    IPLEncoder& encoder_;
    size_t mark_;
};

std::unique_ptr<BaseEncoder> CreateIPLEncoder(const EncoderSetup& setup)
{
    return std::make_unique<IPLEncoder>(setup);
}

IPLEncoder::IPLEncoder(const EncoderSetup& setup) : BaseEncoder(setup) {}

void IPLEncoder::EmitRecord(std::string_view bytes)
{
    out_ += kStx;
    out_ += bytes;
    out_ += kEtx;
}

void IPLEncoder::BeginLabel()
{
    // Each label starts from an empty buffer, and the sheet shifts are set before any size or
    // position is read.
    out_.clear();
    SetSheetShifts();
    const Size sheet = SheetSize(paper());
    // At 90 or 270 degrees width and length trade places: a 400 × 240 sheet gives W240 and L400,
    // and the offset comes from the horizontal one.
    const bool upright = rotation() == 90 || rotation() == 270;
    EmitRecord("R");
    EmitRecord(Esc("C"));
    // The printer settings are written only when initParams is non-zero; width, length and the
    // rest are always written.
    if (initParams() != 0) {
        const PaperLengths& dots = paper().dots;
        EmitRecord(Si("F", upright ? dots.horizontalOffset : dots.verticalOffset));
        for (const char* setting : {"S15", "d10", "T1", "c0", "t0"}) EmitRecord(std::string(1, kSi) + setting);
        EmitRecord(std::string(1, kSi) + (upright ? "g0,420" : "g1,567"));
    }
    EmitRecord(Si("W", upright ? sheet.cy : sheet.cx));
    EmitRecord(Si("L", upright ? sheet.cx : sheet.cy));
    EmitRecord(Esc("P"));
    EmitRecord("E1;F1");
    EmitRecord("D0");
    EmitRecord("R");
    EmitRecord(Esc("E1"));
    EmitRecord(std::string(1, kCan));
    EmitRecord(Esc("g0"));
}

void IPLEncoder::EndLabel()
{
    EmitRecord("\x28");
    // Copies below 2, zero and negatives included, print once.
    const std::string count = copies() < 2 ? "1" : std::to_string(copies());
    EmitRecord(kRs + count + kEtb);
}

void IPLEncoder::TakeOutput(std::vector<uint8_t>& out)
{
    out.assign(out_.begin(), out_.end());
}

int32_t IPLEncoder::NetAngle(int32_t elementRotation) const
{
    // The sum is taken in int64, and since % may give a negative result, 360 is added before the
    // second %: −90 at sheet angle 0 gives −90, then 270.
    return static_cast<int32_t>((int64_t{elementRotation} + rotation()) % 360 + 360) % 360;
}

void IPLEncoder::PlaceGraphic(const QImage& picture, int32_t angle, Point corner, Point offset, bool invert)
{
    if (picture.isNull()) return;
    // Angle 0 skips the turn; RotateBitmap moves offset along with the picture.
    const QImage turned = angle == 0 ? picture : RotateBitmap(picture, angle, &offset);
    if (turned.isNull()) return;
    // The element's corner is moved by RotatePoint before the offset is added, in int64 and then
    // saturated.
    RotatePoint(corner);
    Point at{SaturateToInt32(int64_t{corner.x} + offset.x), SaturateToInt32(int64_t{corner.y} + offset.y)};
    // A picture that lies wholly off the sheet cuts to null and writes nothing.
    const QImage cut = CutToLabel(turned, at, PrinterSheet());
    if (cut.isNull()) return;
    std::string graphic;
    // A graphic that cannot be encoded writes nothing and sets the flag, which makes a surrounding
    // Whole drop its whole table or grid.
    if (!IplGraphic(cut, graphic, invert, at.x, at.y)) {
        outOfRange_ = true;
        return;
    }
    EmitRecord(graphic);
}

void IPLEncoder::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t lineStyle)
{
    // A line has no angle of its own and turns only with the sheet.
    PlaceGraphic(LinePicture(x1, y1, x2, y2, width, lineStyle), rotation(), LinePictureCorner(x1, y1, x2, y2, width),
                 {});
}

void IPLEncoder::DrawHRule(int32_t x, int32_t y, int32_t length, int32_t width, int32_t lineStyle)
{
    const PointF path[] = {{0, 0}, {static_cast<float>(length), 0}};
    // The picture is exactly length × width, placed with its corner at (x, y) and not centred on
    // the rule; DrawVRule does the same upright.
    PlaceGraphic(RasterizePolygon(length, width, width, -1, lineStyle, path), rotation(), {x, y}, {});
}

void IPLEncoder::DrawVRule(int32_t x, int32_t y, int32_t length, int32_t width, int32_t lineStyle)
{
    const PointF path[] = {{0, 0}, {0, static_cast<float>(length)}};
    PlaceGraphic(RasterizePolygon(width, length, width, -1, lineStyle, path), rotation(), {x, y}, {});
}

void IPLEncoder::EncodeBox(const KBox& box)
{
    PlaceGraphic(BoxPicture(box), NetAngle(box.rotation), {box.X, box.Y}, ShapePictureOffset(box));
}

void IPLEncoder::EncodeEllipse(const KEllipse& ellipse)
{
    PlaceGraphic(EllipsePicture(ellipse), NetAngle(ellipse.rotation), {ellipse.X, ellipse.Y},
                 ShapePictureOffset(ellipse));
}

void IPLEncoder::EncodeText(const KLabel& text)
{
    Point offset;
    const QImage picture = TextPicture(text, &offset);
    PlaceGraphic(picture, NetAngle(text.rotation), {text.X, text.Y}, offset, text.invert);
}

void IPLEncoder::EncodeImage(const KImage& image)
{
    PlaceGraphic(ImagePicture(image), NetAngle(image.rotation), {image.X, image.Y}, {});
}

void IPLEncoder::EncodeTable(const KTable& table)
{
    // The base class sends the table as pieces; the guard drops them all if any piece fails.
    Whole whole(*this);
    BaseEncoder::EncodeTable(table);
}

void IPLEncoder::EncodeBarcode(const KBarcode& barcode)
{
    PlaceGraphic(barcode.RenderSymbol(), NetAngle(barcode.rotation), {barcode.X, barcode.Y}, {});
}

void IPLEncoder::EncodeBarcode2D(const KBarcode2D& code)
{
    PlaceGraphic(code.RenderSymbol(), NetAngle(code.rotation), {code.X, code.Y}, {});
}

void IPLEncoder::EncodeDiamond(const KDiamond& diamond)
{
    PlaceGraphic(DiamondPicture(diamond), NetAngle(diamond.rotation), {diamond.X, diamond.Y},
                 ShapePictureOffset(diamond));
}

void IPLEncoder::EncodePath(const KPath& path)
{
    PlaceGraphic(PathPicture(path), NetAngle(path.rotation), {path.X, path.Y}, {});
}

void IPLEncoder::EncodeWordArt(const KWordArt& art)
{
    PlaceGraphic(WordArtPicture(art), NetAngle(art.rotation), {art.X, art.Y}, {});
}

void IPLEncoder::EncodeTriangle(const KTriangle& triangle)
{
    PlaceGraphic(TrianglePicture(triangle), NetAngle(triangle.rotation), {triangle.X, triangle.Y},
                 ShapePictureOffset(triangle));
}

void IPLEncoder::EncodeGrid(const KGrid& grid)
{
    Whole whole(*this);
    // The length is the ends' difference in int64, saturated.
    const auto length = [](int32_t from, int32_t to) { return SaturateToInt32(int64_t{to} - from); };
    VisitGridParts(
        grid,
        [&](const GridRule& r) {
            // Rules go out as bars from their start point instead of through DrawLine, and the
            // cell pictures turn only with the sheet.
            if (r.level)
                DrawHRule(r.x1, r.y1, length(r.x1, r.x2), grid.lineWidth, grid.lineStyle);
            else
                DrawVRule(r.x1, r.y1, length(r.y1, r.y2), grid.lineWidth, grid.lineStyle);
        },
        [&](const QImage& picture, Point corner) { PlaceGraphic(picture, rotation(), corner, {}); });
}

}  // namespace morvak
