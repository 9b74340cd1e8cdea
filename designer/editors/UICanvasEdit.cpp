// The canvas's edits: an object's wizard or editor, and on OK its values written back.

#include <QImage>
#include <algorithm>
#include <cstring>

#include "designer/editors/BindingValues.h"
#include "designer/editors/CBarcode2DWizard.h"
#include "designer/editors/CBarcodeWizard.h"
#include "designer/editors/CBoxEditor.h"
#include "designer/editors/CDataGridWizard.h"
#include "designer/editors/CDiamondEditor.h"
#include "designer/editors/CEllipseEditor.h"
#include "designer/editors/CImageEditor.h"
#include "designer/editors/CLabelArtWizard.h"
#include "designer/editors/CLabelMultiline.h"
#include "designer/editors/CLabelWizard.h"
#include "designer/editors/CLineEditor.h"
#include "designer/editors/CPathEditor.h"
#include "designer/editors/CTableEditor.h"
#include "designer/editors/CTriangleEditor.h"
#include "designer/editors/DialogFactory.h"
#include "designer/editors/UICanvas.h"
#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DBox.h"
#include "model/design/DDiamond.h"
#include "model/design/DEllipse.h"
#include "model/design/DGrid.h"
#include "model/design/DImage.h"
#include "model/design/DLabelMultiline.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DLine.h"
#include "model/design/DPath.h"
#include "model/design/DTable.h"
#include "model/design/DTriangle.h"
#include "model/design/DWordArt.h"
#include "model/design/PicturePixels.h"

namespace morvak {

namespace {

// Height over width of an equilateral triangle.
constexpr double kEquilateralRatio = 0.86602540378444;

// Compares byte for byte, so two fonts that differ only in bytes after the face name's terminator
// still count as different.
bool SameFont(const LOGFONTW& a, const LOGFONTW& b)
{
    return std::memcmp(&a, &b, sizeof(LOGFONTW)) == 0;
}

// What a text's layout depends on; alignment and line height only without auto size.
struct TextLayoutInputs {
    // With auto size on, alignment and line spacing are stored as 0. Changing them then does not
    // count as a layout change.
    bool autoSize;
    int32_t hAlign;
    int32_t vAlign;
    int32_t lineSpacing;
    LOGFONTW font;
    QString rawContent;
    QString content;
    QString format;

    explicit TextLayoutInputs(const DLabel& text)
        : autoSize(text.autoSize),
          hAlign(text.autoSize ? 0 : text.hAlign),
          vAlign(text.autoSize ? 0 : text.vAlign),
          lineSpacing(text.autoSize ? 0 : text.lineSpacing),
          font(text.font),
          rawContent(text.rawContent),
          content(text.content),
          format(text.format)
    {
    }
    bool operator==(const TextLayoutInputs& o) const
    {
        // Both rawContent and content are compared, so a change in the bound source alone also
        // triggers a new layout.
        return autoSize == o.autoSize && hAlign == o.hAlign && vAlign == o.vAlign && lineSpacing == o.lineSpacing &&
               SameFont(font, o.font) && rawContent == o.rawContent && content == o.content && format == o.format;
    }
};

// The shape editors' common values, both ways.
template <class Editor, class Shape>
void ShowShape(Editor& editor, const Shape& shape)
{
    // Copies the five values every closed shape shares; TakeShape copies them back.
    editor.angle = shape.angle;
    editor.lineWidth = shape.lineWidth;
    editor.lineColor = shape.lineColor;
    editor.fillColor = shape.fillColor;
    editor.lineStyle = shape.lineStyle;
}

template <class Editor, class Shape>
void TakeShape(Shape& shape, const Editor& editor)
{
    shape.angle = editor.angle;
    shape.lineWidth = editor.lineWidth;
    shape.lineColor = editor.lineColor;
    shape.fillColor = editor.fillColor;
    shape.lineStyle = editor.lineStyle;
}

// Runs a closed shape's editor on its values; true, with the values taken back, on OK.
template <class Editor, class Shape>
bool EditShape(DialogFactory& dialogs, Shape& shape, Editor& editor)
{
    ShowShape(editor, shape);
    // On cancel, the shape is left untouched; values are written only after Accepted.
    if (dialogs.RunModal(editor) != QDialog::Accepted) return false;
    TakeShape(shape, editor);
    return true;
}

// Changes a field only when the value differs; true when it did.
template <class Field, class Value>
bool Update(Field& field, const Value& value)
{
    // Reports whether the field changed. For example, Update(rowCount, 5) returns false when
    // rowCount is already 5.
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

bool UICanvas::EditLine(DLine& line)
{
    CLineEditor editor;
    // Copies only width, colour and style, not the angle or fill that closed shapes carry.
    editor.lineWidth = line.lineWidth;
    editor.lineColor = line.lineColor;
    editor.lineStyle = line.lineStyle;
    if (Run(editor) != QDialog::Accepted) return false;
    line.lineWidth = editor.lineWidth;
    line.lineColor = editor.lineColor;
    line.lineStyle = editor.lineStyle;
    return true;
}

bool UICanvas::EditBox(DBox& box)
{
    CBoxEditor editor;
    editor.cornerRadius = box.cornerRadius;
    if (!EditShape(Dialogs(), box, editor)) return false;
    // The radius is written through SetCornerRadius rather than assigned like the shared values.
    box.SetCornerRadius(editor.cornerRadius);
    return true;
}

bool UICanvas::EditEllipse(DEllipse& ellipse)
{
    CEllipseEditor editor;
    return EditShape(Dialogs(), ellipse, editor);
}

bool UICanvas::EditDiamond(DDiamond& diamond)
{
    CDiamondEditor editor;
    return EditShape(Dialogs(), diamond, editor);
}

bool UICanvas::EditTriangle(DTriangle& triangle)
{
    CTriangleEditor editor;
    editor.triangleKind = triangle.triangleKind;
    if (!EditShape(Dialogs(), triangle, editor)) return false;
    // An unchanged kind keeps the present width and height.
    if (editor.triangleKind == triangle.triangleKind) return true;
    switch (editor.triangleKind) {
    case DTriangle::kIsosceles:
    // Isosceles and right triangles keep their size; only the kind changes.
    case DTriangle::kRight: triangle.triangleKind = editor.triangleKind; break;
    case DTriangle::kRightIsosceles:
        triangle.triangleKind = DTriangle::kRightIsosceles;
        // A right isosceles triangle gets its height set equal to its width.
        triangle.height = triangle.width;
        break;
    default:
        triangle.triangleKind = DTriangle::kEquilateral;
        // Any other kind becomes equilateral. For example, width 100 gives 86.6, truncated to
        // height 86.
        triangle.height = static_cast<int32_t>(triangle.width * kEquilateralRatio);
        break;
    }
    return true;
}

bool UICanvas::EditTable(DTable& table)
{
    CTableEditor editor(table, OwnerWindow());
    if (!EditShape(Dialogs(), table, editor)) return false;
    if (editor.batch) {
        // Batch mode sets every column to one width and every row to one height. A value of 0 or
        // less leaves that dimension alone.
        if (editor.cellWidth > 0) std::fill(table.columnWidths.begin(), table.columnWidths.end(), editor.cellWidth);
        if (editor.cellHeight > 0) std::fill(table.rowHeights.begin(), table.rowHeights.end(), editor.cellHeight);
    }
    return true;
}

template <class Wizard>
bool UICanvas::RunTextEdit(DLabel& text, Wizard& wizard, bool& layoutChanged)
{
    wizard.SetDialogFactory(dialogs_);
    // Collects the binding values of every other object, skipping this text's own id.
    CollectOtherFieldValues(text.id, wizard.binding.otherFieldValues);
    if (Run(wizard) != QDialog::Accepted) return false;
    // Accepted with no data source and empty content: nothing is taken and the edit reports false.
    if (text.dataSource.isEmpty() && wizard.binding.content.isEmpty()) return false;
    // Captured before the values are taken, so a new layout runs only when a layout input actually
    // changed.
    const TextLayoutInputs before(text);
    TakeTextValues(text, wizard, false);
    layoutChanged = !(TextLayoutInputs(text) == before);
    return true;
}

bool UICanvas::EditSinglelineText(DLabelSingleline& text)
{
    CLabelWizard wizard(wizardOption, &dataFields, text, OwnerWindow());
    bool layoutChanged = false;
    if (!RunTextEdit(text, wizard, layoutChanged)) return false;
    // Single-line text always lays out with false, whatever its auto-size flag.
    if (layoutChanged) text.LayoutText(false);
    return true;
}

bool UICanvas::EditMultilineText(DLabelMultiline& text)
{
    CLabelMultiline wizard(wizardOption, &dataFields, text, OwnerWindow());
    bool layoutChanged = false;
    if (!RunTextEdit(text, wizard, layoutChanged)) return false;
    // The multi-line wizard shows no serial factor or keyword, so none is kept.
    text.autoSerial = false;
    text.serialFactorId.clear();
    text.serialFactorName.clear();
    text.keyword = false;
    if (layoutChanged) text.LayoutText(text.autoSize);
    return true;
}

bool UICanvas::EditImage(DImage& image)
{
    CImageEditor editor(nullptr);
    editor.SetDialogFactory(dialogs_);
    editor.localStore = wizardOption;
    editor.dataFields = &dataFields;
    editor.dataSource = image.dataSource;
    editor.angle = image.angle;
    editor.notPrinted = !image.printable;
    // The picture budget excludes this image's own pixels, so replacing its picture is not counted
    // twice.
    editor.otherPicturePixels = PicturePixels(elements) - PicturePixels(image);
    if (Run(editor) != QDialog::Accepted) return false;
    image.dataSource = editor.dataSource;
    image.angle = editor.angle;
    image.printable = !editor.notPrinted;
    if (editor.newPicture) {
        // Width and height change only with a new picture; other edits keep the present size.
        PictureSize(*editor.newPicture, image.width, image.height);
        // The former picture stays in the store: undo snapshots may point to it.
        image.picture = pictures.AddImage(*editor.newPicture);
    }
    return true;
}

bool UICanvas::EditBarcode(DBarcode& barcode)
{
    CBarcodeWizard wizard(wizardOption, &dataFields, barcode);
    wizard.SetDialogFactory(dialogs_);
    CollectOtherFieldValues(barcode.id, wizard.binding.otherFieldValues);
    // Accepted with empty content is treated like cancel: nothing is written.
    if (Run(wizard) != QDialog::Accepted || wizard.binding.content.isEmpty()) return false;
    const Barcode1DSettings& s = wizard.settings;
    barcode.printAsGraphic = s.printAsGraphics;
    barcode.angle = wizard.angle;
    barcode.foreColor = wizard.foreColor;
    barcode.backColor = wizard.backColor;

    BarcodeProperties properties;
    // ApplyBinding writes the binding fields onto the barcode and returns the text it shows.
    properties.content = ApplyBinding(barcode, wizard.binding, false, FormatMode::Linear);
    properties.typeName = s.symbology;
    properties.moduleWidth = s.moduleWidth;
    properties.barHeight = s.barHeight;
    properties.margin = wizard.border;
    properties.textAlign = s.textAlign;
    properties.wideRatio = s.wideRatio;
    properties.checkDigit = s.checkDigit;
    properties.showText = s.showText;
    properties.textAbove = s.textAbove;
    properties.includeAsterisks = s.startStopInText;
    properties.customFont = s.customFont;
    properties.font = s.font;
    barcode.SetProperties(properties);
    return true;
}

bool UICanvas::EditBarcode2D(DBarcode2D& code)
{
    CBarcode2DWizard wizard(wizardOption, &dataFields, code);
    wizard.SetDialogFactory(dialogs_);
    CollectOtherFieldValues(code.id, wizard.binding.otherFieldValues);
    wizard.otherPicturePixels = PicturePixels(elements) - PicturePixels(code);
    if (Run(wizard) != QDialog::Accepted) return false;
    // A full copy made before the values are taken, so the comparisons below can tell what
    // changed.
    const DBarcode2D before = code;
    TakeTwoDValues(code, wizard);
    code.content = ApplyBinding(code, wizard.binding, false, FormatMode::TwoD);
    if (std::unique_ptr<Picture> logo = wizard.TakeLoadedLogo()) code.logo = pictures.AddEncoded(logo->png);

    const bool symbolChanged = code.content != before.content || code.typeName != before.typeName ||
                               code.errorLevel != before.errorLevel || code.version != before.version ||
                               code.mask != before.mask || code.autoExtent != before.autoExtent;
    const bool sizeChanged = code.fixedSize != before.fixedSize || code.margin != before.margin ||
                             code.moduleWidth != before.moduleWidth || code.moduleHeight != before.moduleHeight;
    // A symbol change rebuilds the code; the flag passed is whether the type changed. A size-only
    // change resizes it, and only when the size is not fixed.
    if (symbolChanged)
        code.Regenerate(code.typeName != before.typeName);
    else if (sizeChanged && !code.fixedSize)
        code.UpdateSize();
    return true;
}

bool UICanvas::EditPath(DPath& icon)
{
    CPathEditor editor(nullptr);
    editor.SetDialogFactory(dialogs_);
    editor.angle = icon.angle;
    // The editor's border colour maps to the icon's fillColor, and its fill colour to backColor,
    // in both directions.
    editor.borderColor = icon.fillColor;
    editor.fillColor = icon.backColor;
    if (Run(editor) != QDialog::Accepted) return false;
    icon.angle = editor.angle;
    icon.fillColor = editor.borderColor;
    icon.backColor = editor.fillColor;
    return true;
}

bool UICanvas::EditWordArt(DWordArt& art)
{
    CLabelArtWizard wizard(art, OwnerWindow());
    wizard.SetDialogFactory(dialogs_);
    if (Run(wizard) != QDialog::Accepted) return false;
    art.printable = wizard.printable;
    art.outline = wizard.hollow;
    art.color = wizard.textColor;
    art.effect = wizard.effect;
    art.angle = wizard.angle;
    art.circleStep = wizard.arcAngle;
    art.outlineWidth = wizard.outlineThickness;
    art.font = wizard.font;
    art.text = wizard.text;
    return true;
}

bool UICanvas::EditGrid(DGrid& grid)
{
    CDataGridWizard wizard(wizardOption, &dataFields, grid, nullptr);
    wizard.SetDialogFactory(dialogs_);
    if (Run(wizard) != QDialog::Accepted) return false;
    // Each value is written only when it differs. Unlike the other edits, this returns true only
    // when something changed.
    bool changed = Update(grid.rowHeight, wizard.rowHeight);
    changed |= Update(grid.rowCount, wizard.rowCount);
    changed |= Update(grid.rowsFromData, wizard.rowCountType);
    changed |= Update(grid.lineWidth, wizard.lineWidth);
    changed |= Update(grid.lineStyle, wizard.lineStyle);
    changed |= Update(grid.lineColor, wizard.lineColor);
    if (!SameFont(grid.font, wizard.font)) {
        grid.font = wizard.font;
        changed = true;
    }
    changed |= grid.SetDataSource(wizard.dataSource);
    // When SetColumns reports a change, the wizard's column list is cleared.
    if (grid.SetColumns(wizard.columns)) {
        wizard.columns.clear();
        changed = true;
    }
    return changed;
}

}  // namespace morvak
