// Formatting of the selection (toolbar and menu commands) and the properties window's setters.

#include <QImageReader>
#include <QStringView>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DBox.h"
#include "model/design/DGrid.h"
#include "model/design/DImage.h"
#include "model/design/DLabel.h"
#include "model/design/DLine.h"
#include "model/design/DPath.h"
#include "model/design/DShape.h"
#include "model/design/DTable.h"
#include "model/design/DTriangle.h"
#include "model/design/DWordArt.h"
#include "model/design/PicturePixels.h"
#include "model/file/RecordClamp.h"
#include "platform/LogFont.h"
#include "platform/Rounding.h"
#include "ui/UIBaseCanvas.h"

namespace morvak {
namespace {

constexpr int32_t kMinTextLength = 200;  // 2 mm: narrowest text box, lowest word art
constexpr double kEquilateralRatio = 0.86602540378444;

// Returns whether the field was assigned, so callers can or the result into a changed flag and
// push undo only on a real change.
template <class T>
bool Store(T& field, const T& value)
{
    if (field == value) return false;
    field = value;
    return true;
}

bool SameFont(const LOGFONTW& a, const LOGFONTW& b)
{
    // The whole struct is compared byte by byte, so bytes after the face name's terminator also
    // count as a difference.
    return std::memcmp(&a, &b, sizeof(LOGFONTW)) == 0;
}

// A font at a point size; one that already shows that size keeps its stored height exactly.
void SetPointSize(LOGFONTW& font, int32_t points)
{
    // lfHeight is rewritten only when the requested size differs from the shown one. This keeps a
    // font that already shows that size from drifting through rounding.
    if (PointSize(font) != PointSize(WithPointSize(font, points))) font.lfHeight = PointSizeLineHeight(font, points);
}

// The font a properties-window edit gives an object whose font is `current`. A negative height is
// an em height in pixels, a positive one points; either becomes a stored line height, unless the
// edit is the font as shown, which keeps the stored height exactly.
LOGFONTW EditedFont(const LOGFONTW& current, const LOGFONTW& edited)
{
    LOGFONTW shown = current;
    // The current font is restated in the same height form as the edit, so an edit of the
    // unchanged dialog values compares equal.
    shown.lfHeight = edited.lfHeight < 0 ? WithEmHeight(current).lfHeight : PointSize(current);
    if (SameFont(shown, edited)) return current;
    LOGFONTW taken = edited.lfHeight > 0 ? WithPointSize(edited, edited.lfHeight) : edited;
    taken.lfHeight = StoredLineHeight(taken);
    return taken;
}

// After a setter changed objects.
void Formatted(UIBaseCanvas& canvas, bool tellProperties)
{
    // The repaint and the undo step always happen; the properties listener is told only when asked
    // and only when one is set.
    canvas.Invalidate();
    canvas.PushUndo(DAction::kPropertiesChanged);
    if (tellProperties && canvas.propertiesListener) canvas.propertiesListener->OnPropetiesChanged(&canvas);
}

// Applies a change to the font of every selected text (laid out again) and word art.
bool ChangeSelectedFonts(UIBaseCanvas& canvas, const std::function<void(LOGFONTW&)>& change)
{
    bool changed = false;
    for (auto& [mark, object] : canvas.selection) {
        if (auto* text = dynamic_cast<DLabel*>(object)) {
            LOGFONTW font = text->font;
            change(font);
            // A text's SetFont lays the text out again and reports the change, while word art is
            // compared directly.
            changed = text->SetFont(font) || changed;
        } else if (auto* art = dynamic_cast<DWordArt*>(object)) {
            LOGFONTW font = art->font;
            change(font);
            if (!SameFont(font, art->font)) {
                art->font = font;
                changed = true;
            }
        }
    }
    // Whatever the number of objects changed, one undo step is pushed.
    if (changed) Formatted(canvas, true);
    return changed;
}

// Sets one field (a line or fill colour, a line width or style) of every selected object that has
// it; `field` gives null for an object without one. When no object changed, the current format
// takes the value instead.
bool ChangeSelectedOrCurrent(UIBaseCanvas& canvas, int32_t value, int32_t& current,
                             const std::function<int32_t*(DElement&)>& field)
{
    // Example: with one selected line already of colour 5, setting colour 5 changes nothing, so
    // the default line colour becomes 5. When some object did change, the default is left as it
    // was.
    bool changed = false;
    for (auto& [mark, object] : canvas.selection)
        if (int32_t* target = field(*object)) changed = Store(*target, value) || changed;
    if (changed)
        Formatted(canvas, false);
    else
        current = value;
    return changed;
}

// The same stroke member of a line, a closed shape or a table; null for other objects.
template <int32_t DLine::*OfLine, int32_t DShape::*OfShape, int32_t DTable::*OfTable>
int32_t* StrokeField(DElement& object)
{
    // Tried in order line, shape, table; the first match supplies the member.
    if (auto* line = dynamic_cast<DLine*>(&object)) return &(line->*OfLine);
    if (auto* shape = dynamic_cast<DShape*>(&object)) return &(shape->*OfShape);
    if (auto* table = dynamic_cast<DTable*>(&object)) return &(table->*OfTable);
    return nullptr;
}

// ---- The properties window's values ----

// One SetElementProperty call: the name, the value, and whether the change repaints.
class PropertyEdit {
public:
    // Only references are kept, so the name and value must outlive the edit, as
    // SetElementProperty's arguments do.
    PropertyEdit(const QString& name, const PropertyValue& value) : name_(name), value_(value) {}

    bool Is(QStringView name) const { return name_ == name; }
    void NoRepaint() { repaint = false; }

    // Millimetres to design units: times 100 in single precision, truncated toward zero (2.1 is
    // held as 2.0999999 and gives 209); an int counts as whole millimetres.
    bool Units(int64_t& out) const
    {
        if (const float* mm = std::get_if<float>(&value_)) {
            // Infinite and NaN values are refused, and the result is clamped to ±1e15 before the
            // cast to 64 bits; any other variant type is refused.
            if (!std::isfinite(*mm)) return false;
            const float units = *mm * 100.0f;
            out = static_cast<int64_t>(std::clamp(std::trunc(static_cast<double>(units)), -1e15, 1e15));
            return true;
        }
        if (const int32_t* whole = std::get_if<int32_t>(&value_)) {
            out = int64_t{*whole} * 100;
            return true;
        }
        return false;
    }
    bool Integer(int32_t& out) const
    {
        // An int is taken as is, an unsigned value as its bit pattern, and a finite float rounded;
        // any other type is refused.
        if (const int32_t* i = std::get_if<int32_t>(&value_)) {
            out = *i;
            return true;
        }
        if (const uint32_t* u = std::get_if<uint32_t>(&value_)) {
            out = static_cast<int32_t>(*u);  // a COLORREF's bits; 0xFFFFFFFF is -1
            return true;
        }
        if (const float* f = std::get_if<float>(&value_); f && std::isfinite(*f)) {
            out = RoundToInt(*f);
            return true;
        }
        return false;
    }
    bool Text(QString& out) const
    {
        const QString* text = std::get_if<QString>(&value_);
        if (text) out = *text;
        return text != nullptr;
    }

    // Setters of one field; each is true when the field changed.
    bool Position(int32_t& field) const
    {
        int64_t units = 0;
        // The units are saturated to 32 bits and then limited by ClampPosition.
        return Units(units) && Store(field, ClampPosition(Saturate(units)));
    }
    // A length of at least `minimum`.
    bool Length(int32_t& field, int32_t minimum = 0) const
    {
        int64_t units = 0;
        // Example: 1.5 mm gives 150 units, but with a minimum of 200 the field becomes 200.
        return Units(units) && Store(field, std::max(minimum, ClampLength(Saturate(units))));
    }
    // A length that must be above 0; other values are refused.
    bool PositiveLength(int32_t& field) const
    {
        int32_t units = 0;
        return PositiveUnits(units) && Store(field, units);
    }
    bool PositiveUnits(int32_t& out) const
    {
        int64_t units = 0;
        // A value that truncates below one unit is refused; for example 0.005 mm gives 0.5, which
        // truncates to 0.
        if (!Units(units) || units < 1) return false;
        out = ClampLength(Saturate(units));
        return true;
    }
    bool IntegerField(int32_t& field) const
    {
        int32_t v = 0;
        return Integer(v) && Store(field, v);
    }
    // A data-source field name: set without a repaint.
    bool FieldName(QString& field)
    {
        // No repaint is requested even when the text is missing or unchanged.
        repaint = false;
        return TextField(field);
    }
    bool TextField(QString& field) const
    {
        QString v;
        return Text(v) && Store(field, v);
    }

    bool repaint = true;

private:
    static int32_t Saturate(int64_t v) { return SaturateToInt32(v); }

    const QString& name_;
    const PropertyValue& value_;
};

bool IsPdf417(const DBarcode2D& code)
{
    // The type name is matched without regard to case.
    return code.typeName.compare(QStringLiteral("PDF 417"), Qt::CaseInsensitive) == 0;
}

// The shown content of a text or code changed through its own setter: an unformatted object keeps
// the entered content with it, so that the label file stores what is shown.
template <class Element>
bool SetContent(Element& element, const PropertyEdit& e, const std::function<bool(const QString&)>& set)
{
    QString text;
    if (!e.Text(text) || !set(text)) return false;
    // The raw content is copied only after the element's own setter has accepted the text.
    if (element.format.isEmpty()) element.rawContent = text;
    return true;
}

bool SetPaperProperty(DPaper& paper, PropertyEdit& e)
{
    int32_t v = 0;
    // These settings skip the repaint; a DPI below 1 is refused.
    if (e.Is(u"DPI")) {
        e.NoRepaint();
        return e.Integer(v) && v >= 1 && Store(paper.dpi, v);
    }
    if (e.Is(u"语言")) {
        e.NoRepaint();
        return e.TextField(paper.language);
    }
    if (e.Is(u"背景颜色")) return e.IntegerField(paper.backgroundColor);
    if (e.Is(u"底纹")) {
        // The stored pattern is the name's position in this list, 0 to 3; any other name is
        // refused and leaves the pattern as it was.
        static const char16_t* const kPatterns[] = {u"无", u"箱纹", u"布纹", u"墙纹"};
        QString name;
        if (!e.Text(name)) return false;
        for (int32_t i = 0; i < 4; ++i)
            if (name == QStringView(kPatterns[i])) return Store(paper.backgroundPattern, i);
        return false;
    }
    // Paper sizes must be at least one unit once truncated.
    if (e.Is(u"宽度")) return e.PositiveUnits(v) && Store(paper.width, v);
    if (e.Is(u"高度")) return e.PositiveUnits(v) && Store(paper.height, v);
    // Sheets have at least one label across and down.
    if (e.Is(u"列数")) return e.Integer(v) && v >= 1 && Store(paper.columns, v);
    if (e.Is(u"行数")) return e.Integer(v) && v >= 1 && Store(paper.rows, v);
    if (e.Is(u"列间距")) return e.Length(paper.columnGap);
    if (e.Is(u"行间距")) return e.Length(paper.rowGap);
    if (e.Is(u"左边距")) return e.Length(paper.leftMargin);
    if (e.Is(u"右边距")) return e.Length(paper.rightMargin);
    if (e.Is(u"上边距")) return e.Length(paper.topMargin);
    if (e.Is(u"下边距")) return e.Length(paper.bottomMargin);
    return false;
}

bool SetLineProperty(DLine& line, PropertyEdit& e)
{
    if (e.Is(u"厚度")) return e.Length(line.lineWidth);
    if (e.Is(u"颜色")) return e.IntegerField(line.lineColor);
    if (e.Is(u"X1")) return e.Position(line.x);
    if (e.Is(u"Y1")) return e.Position(line.y);
    if (e.Is(u"X2")) return e.Position(line.x2);
    if (e.Is(u"Y2")) return e.Position(line.y2);
    return false;
}

bool SetTextProperty(DLabel& text, PropertyEdit& e)
{
    if (e.Is(u"数据件")) return e.FieldName(text.dataSource);
    if (e.Is(u"内容")) return SetContent(text, e, [&text](const QString& t) { return text.SetText(t); });
    if (e.Is(u"字体颜色")) return e.IntegerField(text.foreColor);
    if (e.Is(u"背景颜色")) return e.IntegerField(text.backColor);
    if (e.Is(u"宽度")) {
        // An auto-sized text refuses width edits. Layout runs only when the width actually
        // changed, and the width is never below kMinTextLength.
        if (text.autoSize || !e.Length(text.width, kMinTextLength)) return false;
        text.LayoutText(false);
        return true;
    }
    if (e.Is(u"高度")) {
        int64_t units = 0;
        if (!e.Units(units)) return false;
        // A single-line text's height is its font's line height.
        const int64_t limit = text.IsSingleLine() ? kMaxFontLineHeight : kMaxRecordLength;
        // Negative heights become 0, and the upper limit depends on whether the text is
        // single-line.
        return text.SetTextHeight(static_cast<int32_t>(std::clamp<int64_t>(units, 0, limit)));
    }
    return false;
}

// A picture file read into the image; an unreadable file changes nothing.
bool LoadImageFile(DImage& image, const PropertyEdit& e, UIBaseCanvas& canvas)
{
    QString path;
    // An empty path, an unreadable file or a refusal from the picture budget all return false
    // without touching the image.
    if (!e.Text(path) || path.isEmpty()) return false;
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) return false;
    // The image's own pixels are counted as removed, so replacing a picture is checked against the
    // net growth.
    if (!canvas.AdmitsPictures(PicturePixels(picture), PicturePixels(image))) return false;
    image.picture = canvas.pictures.AddImage(picture);
    return true;
}

bool SetImageProperty(DImage& image, PropertyEdit& e, UIBaseCanvas& canvas)
{
    if (e.Is(u"数据件")) return e.FieldName(image.dataSource);
    if (e.Is(u"图标")) return LoadImageFile(image, e, canvas);
    if (e.Is(u"宽度")) return e.PositiveLength(image.width);
    if (e.Is(u"高度")) return e.PositiveLength(image.height);
    return false;
}

// Ellipses, diamonds, boxes and triangles.
bool SetShapeProperty(DShape& shape, PropertyEdit& e)
{
    if (e.Is(u"厚度")) return e.Length(shape.lineWidth);
    if (e.Is(u"边框颜色")) return e.IntegerField(shape.lineColor);
    if (e.Is(u"填充颜色")) return e.IntegerField(shape.fillColor);
    if (e.Is(u"宽度")) return e.PositiveLength(shape.width);
    if (e.Is(u"高度")) return e.PositiveLength(shape.height);
    return false;
}

bool SetBoxProperty(DBox& box, PropertyEdit& e)
{
    if (e.Is(u"圆角")) {
        int64_t units = 0;
        // The radius is saturated and clamped as a length; the box reports whether it changed.
        return e.Units(units) && box.SetCornerRadius(ClampLength(SaturateToInt32(units)));
    }
    return SetShapeProperty(box, e);
}

// An equilateral triangle keeps height = width × √3/2; a right isosceles one, height = width.
bool SetTriangleProperty(DTriangle& triangle, PropertyEdit& e)
{
    // Any name other than width or height goes to the general shape setter.
    const bool width = e.Is(u"宽度");
    if (!width && !e.Is(u"高度")) return SetShapeProperty(triangle, e);
    int32_t v = 0;
    if (!e.PositiveUnits(v)) return false;
    int32_t w = triangle.width;
    int32_t h = triangle.height;
    (width ? w : h) = v;
    switch (triangle.triangleKind) {
        case DTriangle::kIsosceles:
        case DTriangle::kRight:
            break;
        case DTriangle::kRightIsosceles:
            (width ? h : w) = v;
            break;
        default:
            // Example: an equilateral triangle's width set to 1000 gives height trunc(866.03) =
            // 866. Setting its height to 866 gives width trunc(999.97) = 999.
            if (width)
                h = ClampLength(static_cast<int32_t>(std::trunc(v * kEquilateralRatio)));
            else
                w = ClampLength(SaturateToInt32(static_cast<int64_t>(std::trunc(v / kEquilateralRatio))));
            break;
    }
    // Both Store calls run so width and height are each written.
    const bool changed = Store(triangle.width, w);
    return Store(triangle.height, h) || changed;
}

bool SetTableProperty(DTable& table, PropertyEdit& e)
{
    if (e.Is(u"厚度")) return e.Length(table.lineWidth);
    if (e.Is(u"颜色")) return e.IntegerField(table.lineColor);
    return false;
}

// A module factor along one axis; other codes than PDF 417 keep both equal.
bool SetModuleFactor(DBarcode2D& code, const PropertyEdit& e, bool horizontal)
{
    int32_t v = 0;
    if (!e.Integer(v)) return false;
    // The factor is clamped to 1..kMaxModuleSize. A code that is not PDF 417 takes it on both
    // axes, and only codes without a fixed size recompute their size.
    v = std::clamp(v, 1, kMaxModuleSize);
    int32_t w = code.moduleWidth;
    int32_t h = code.moduleHeight;
    (horizontal ? w : h) = v;
    if (!IsPdf417(code)) w = h = v;
    bool changed = Store(code.moduleWidth, w);
    changed = Store(code.moduleHeight, h) || changed;
    if (changed && !code.fixedSize) code.UpdateSize();
    return changed;
}

// A side of a fixed-size code; other codes than PDF 417 stay square.
bool SetCodeSide(DBarcode2D& code, const PropertyEdit& e, bool width)
{
    int32_t v = 0;
    // Only fixed-size codes accept width or height edits.
    if (!code.fixedSize || !e.PositiveUnits(v)) return false;
    int32_t w = code.width;
    int32_t h = code.height;
    (width ? w : h) = v;
    if (!IsPdf417(code)) w = h = v;
    const bool changed = Store(code.width, w);
    return Store(code.height, h) || changed;
}

bool SetCode2DProperty(DBarcode2D& code, PropertyEdit& e)
{
    if (e.Is(u"数据件")) return e.FieldName(code.dataSource);
    if (e.Is(u"文字")) return SetContent(code, e, [&code](const QString& t) { return code.SetText(t); });
    // The plain factor name uses the horizontal path, which still sets both axes for codes other
    // than PDF 417.
    if (e.Is(u"X方向放大因子") || e.Is(u"放大因子")) return SetModuleFactor(code, e, true);
    if (e.Is(u"Y方向放大因子")) return SetModuleFactor(code, e, false);
    if (e.Is(u"宽度")) return SetCodeSide(code, e, true);
    if (e.Is(u"高度")) return SetCodeSide(code, e, false);
    return false;
}

bool SetBarcodeProperty(DBarcode& barcode, PropertyEdit& e)
{
    if (e.Is(u"数据件")) return e.FieldName(barcode.dataSource);
    if (e.Is(u"内容") || e.Is(u"文字"))
        return SetContent(barcode, e, [&barcode](const QString& t) { return barcode.SetText(t); });
    int32_t v = 0;
    if (e.Is(u"窄条宽度")) {
        // The module width is clamped to 1..kMaxModuleSize, and the code is regenerated only when
        // it changed.
        if (!e.Integer(v) || !Store(barcode.moduleWidth, std::clamp(v, 1, kMaxModuleSize))) return false;
        barcode.Regenerate();
        return true;
    }
    if (e.Is(u"符号高度")) {
        // At least one line of the human-readable text.
        if (!e.Length(barcode.barHeight, barcode.TextHeight())) return false;
        barcode.Regenerate();
        return true;
    }
    return false;
}

// A barcode's text takes the chosen face and style; its height stays a count of module widths.
bool SetBarcodeFont(DBarcode& barcode, const LOGFONTW& chosen)
{
    LOGFONTW font = chosen;
    // The barcode's own height is kept. The first custom choice always applies, since the
    // font-equality test only runs once customFont is set.
    font.lfHeight = barcode.font.lfHeight;
    if (barcode.customFont && SameFont(font, barcode.font)) return false;
    barcode.font = font;
    barcode.customFont = true;
    barcode.Regenerate();
    return true;
}

bool SetIconProperty(DPath& icon, PropertyEdit& e)
{
    if (e.Is(u"填充颜色")) return e.IntegerField(icon.fillColor);
    if (e.Is(u"背景颜色")) return e.IntegerField(icon.backColor);
    if (e.Is(u"宽度")) return e.PositiveLength(icon.width);
    if (e.Is(u"高度")) return e.PositiveLength(icon.height);
    return false;
}

bool SetWordArtProperty(DWordArt& art, PropertyEdit& e)
{
    if (e.Is(u"内容")) return e.TextField(art.text);
    if (e.Is(u"样式")) {
        QString name;
        if (!e.Text(name)) return false;
        int32_t effect = 0;
        // The last matching code from 1 to 7 wins; a name that matches none sets the effect to 0.
        for (int32_t code = 1; code <= 7; ++code)
            if (name == DWordArt::EffectName(code)) effect = code;
        return Store(art.effect, effect);
    }
    if (e.Is(u"颜色")) return e.IntegerField(art.color);
    if (e.Is(u"宽度")) return e.Length(art.width, kMinTextLength);
    if (e.Is(u"高度")) return e.Length(art.height, kMinTextLength);
    if (e.Is(u"厚度")) return e.Length(art.outlineWidth);
    if (e.Is(u"角度")) return e.IntegerField(art.circleStep);
    if (e.Is(u"空心")) {
        QString answer;
        // Only the exact answer 是 sets the outline; any other text clears it.
        return e.Text(answer) && Store(art.outline, answer == QStringView(u"是"));
    }
    return false;
}

bool SetGridProperty(DGrid& grid, PropertyEdit& e, const UIBaseCanvas& canvas)
{
    if (e.Is(u"数据件")) {
        e.NoRepaint();
        QString name;
        // The field-name length is checked, with a message on failure, before the grid takes the
        // name.
        return e.Text(name) && canvas.AdmitsGridFieldName(name) && grid.SetDataSource(name);
    }
    if (e.Is(u"宽度")) return e.Length(grid.width);
    if (e.Is(u"厚度")) return e.Length(grid.lineWidth);
    if (e.Is(u"颜色")) return e.IntegerField(grid.lineColor);
    return false;
}

bool SetObjectProperty(DElement& object, PropertyEdit& e, UIBaseCanvas& canvas)
{
    // X and Y are handled before the type switch, so every type, serial-number texts included, can
    // be moved.
    if (e.Is(u"X")) return e.Position(object.x);
    if (e.Is(u"Y")) return e.Position(object.y);
    switch (object.type) {
        case ElementType::Line:
            return SetLineProperty(static_cast<DLine&>(object), e);
        case ElementType::Image:
            return SetImageProperty(static_cast<DImage&>(object), e, canvas);
        case ElementType::SingleLineText:
        case ElementType::MultiLineText:
            return SetTextProperty(static_cast<DLabel&>(object), e);
        case ElementType::Ellipse:
        case ElementType::Diamond:
            return SetShapeProperty(static_cast<DShape&>(object), e);
        case ElementType::Box:
            return SetBoxProperty(static_cast<DBox&>(object), e);
        case ElementType::Triangle:
            return SetTriangleProperty(static_cast<DTriangle&>(object), e);
        case ElementType::Table:
            return SetTableProperty(static_cast<DTable&>(object), e);
        case ElementType::Barcode2D:
            return SetCode2DProperty(static_cast<DBarcode2D&>(object), e);
        case ElementType::Barcode:
            return SetBarcodeProperty(static_cast<DBarcode&>(object), e);
        case ElementType::Path:
            return SetIconProperty(static_cast<DPath&>(object), e);
        case ElementType::WordArt:
            return SetWordArtProperty(static_cast<DWordArt&>(object), e);
        case ElementType::Grid:
            return SetGridProperty(static_cast<DGrid&>(object), e, canvas);
        default:
            return false;  // serial-number texts: position only
    }
}

}  // namespace

bool UIBaseCanvas::SetSelectionFontName(const QString& face)
{
    // The default font changes even when nothing is selected.
    SetFaceName(defaultFont, face);
    return ChangeSelectedFonts(*this, [&face](LOGFONTW& font) { SetFaceName(font, face); });
}

bool UIBaseCanvas::SetSelectionFontSize(int32_t points)
{
    // The default takes the size directly, while selected fonts go through SetPointSize, which
    // keeps a height that already shows that size.
    defaultFont = WithPointSize(defaultFont, points);
    return ChangeSelectedFonts(*this, [points](LOGFONTW& font) { SetPointSize(font, points); });
}

bool UIBaseCanvas::SetSelectionBold(bool bold)
{
    // Bold maps to weight 700 and regular to 400.
    const int32_t weight = bold ? 700 : 400;
    defaultFont.lfWeight = weight;
    return ChangeSelectedFonts(*this, [weight](LOGFONTW& font) { font.lfWeight = weight; });
}

bool UIBaseCanvas::SetSelectionItalic(bool italic)
{
    defaultFont.lfItalic = italic ? 1 : 0;
    return ChangeSelectedFonts(*this, [italic](LOGFONTW& font) { font.lfItalic = italic ? 1 : 0; });
}

bool UIBaseCanvas::SetSelectionUnderline(bool underline)
{
    defaultFont.lfUnderline = underline ? 1 : 0;
    return ChangeSelectedFonts(*this, [underline](LOGFONTW& font) { font.lfUnderline = underline ? 1 : 0; });
}

namespace {

bool AlignSelectedTexts(UIBaseCanvas& canvas, int32_t align, int32_t DLabel::*field)
{
    bool changed = false;
    for (auto& [mark, object] : canvas.selection) {
        auto* text = dynamic_cast<DLabel*>(object);
        if (!text || !Store(text->*field, align)) continue;
        // Auto-sized texts are not laid out again after an alignment change.
        if (!text->autoSize) text->LayoutText(false);
        changed = true;
    }
    if (changed) Formatted(canvas, true);
    return changed;
}

}  // namespace

bool UIBaseCanvas::SetSelectionTextHAlign(int32_t align)
{
    defaultHAlign = align;
    return AlignSelectedTexts(*this, align, &DLabel::hAlign);
}

bool UIBaseCanvas::SetSelectionTextVAlign(int32_t align)
{
    defaultVAlign = align;
    return AlignSelectedTexts(*this, align, &DLabel::vAlign);
}

bool UIBaseCanvas::SetSelectionFillColor(int32_t color)
{
    return ChangeSelectedOrCurrent(*this, color, defaultFillColor, [](DElement& object) -> int32_t* {
        if (auto* shape = dynamic_cast<DShape*>(&object)) return &shape->fillColor;
        if (auto* table = dynamic_cast<DTable*>(&object)) return &table->fillColor;
        if (auto* icon = dynamic_cast<DPath*>(&object)) return &icon->backColor;
        return nullptr;
    });
}

bool UIBaseCanvas::SetSelectionLineColor(int32_t color)
{
    return ChangeSelectedOrCurrent(*this, color, defaultLineColor, [](DElement& object) -> int32_t* {
        if (auto* icon = dynamic_cast<DPath*>(&object)) return &icon->fillColor;
        return StrokeField<&DLine::lineColor, &DShape::lineColor, &DTable::lineColor>(object);
    });
}

bool UIBaseCanvas::SetSelectionLineWidth(int32_t width)
{
    return ChangeSelectedOrCurrent(*this, ClampLength(width), defaultLineWidth,
                                   StrokeField<&DLine::lineWidth, &DShape::lineWidth, &DTable::lineWidth>);
}

bool UIBaseCanvas::SetSelectionLineStyle(int32_t style)
{
    return ChangeSelectedOrCurrent(*this, style, defaultLineStyle,
                                   StrokeField<&DLine::lineStyle, &DShape::lineStyle, &DTable::lineStyle>);
}

bool UIBaseCanvas::ToggleSelectionInverse()
{
    // With exactly one object selected, only that text's invert flag flips and the default stays;
    // a single non-text returns false.
    if (selection.size() == 1) {
        auto* text = dynamic_cast<DLabel*>(selection.begin()->second);
        if (!text) return false;
        text->invert = !text->invert;
        Formatted(*this, true);
        return true;
    }
    // Otherwise the default flips and every selected text is set to it. For example, with texts
    // inverted true and false and a default of false, the default becomes true and only the second
    // text changes. An empty selection only flips the default.
    defaultInverse = !defaultInverse;
    bool changed = false;
    for (auto& [mark, object] : selection)
        if (auto* text = dynamic_cast<DLabel*>(object)) changed = Store(text->invert, defaultInverse) || changed;
    if (changed) Formatted(*this, true);
    return changed;
}

bool UIBaseCanvas::RotateSelection(int32_t degrees)
{
    bool changed = false;
    for (auto& [mark, object] : selection) {
        // The angle is kept in 0..359. For example 350 + 20 = 370 becomes 10, and 10 − 90 = −80
        // becomes 280.
        int64_t angle = (int64_t{object->angle} + degrees) % 360;
        if (angle < 0) angle += 360;
        changed = Store(object->angle, static_cast<int32_t>(angle)) || changed;
    }
    if (changed) Formatted(*this, true);
    return changed;
}

bool UIBaseCanvas::SetElementFont(int32_t id, const QString& name, const LOGFONTW& font)
{
    // Id 0 is the paper, which has no font; only the property name 字体 is handled.
    if (id == 0 || name != QStringView(u"字体")) return false;
    const auto found = elements.find(id);
    if (found == elements.end()) return false;

    bool changed = false;
    DElement& object = *found->second;
    if (auto* text = dynamic_cast<DLabel*>(&object)) {
        changed = text->SetFont(EditedFont(text->font, font));
    } else if (auto* grid = dynamic_cast<DGrid*>(&object)) {
        changed = grid->SetFont(EditedFont(grid->font, font));
    } else if (auto* art = dynamic_cast<DWordArt*>(&object)) {
        const LOGFONTW taken = EditedFont(art->font, font);
        changed = !SameFont(art->font, taken);
        if (changed) art->font = taken;
    } else if (auto* barcode = dynamic_cast<DBarcode*>(&object)) {
        // A barcode takes the chosen font without EditedFont, because SetBarcodeFont keeps the
        // barcode's own height.
        changed = SetBarcodeFont(*barcode, font);
    }
    // An unchanged font pushes no undo step and does not repaint.
    if (!changed) return false;
    PushUndo(DAction::kPropertiesChanged);
    Invalidate();
    return true;
}

bool UIBaseCanvas::SetElementProperty(int32_t id, const QString& name, const PropertyValue& value)
{
    PropertyEdit edit(name, value);
    bool changed = false;
    // Id 0 addresses the paper; any other id must name an existing element.
    if (id == 0) {
        changed = SetPaperProperty(paper, edit);
    } else {
        const auto found = elements.find(id);
        changed = found != elements.end() && SetObjectProperty(*found->second, edit, *this);
    }
    if (!changed) return false;
    PushUndo(DAction::kPropertiesChanged);
    // The undo step is pushed even when the edit asked for no repaint, as field names, DPI and
    // language do.
    if (edit.repaint) Invalidate();
    return true;
}

}  // namespace morvak
