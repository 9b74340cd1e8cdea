// The canvas's inserts: a wizard (or, for pictures, a file) on OK becomes a new object.

#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <type_traits>
#include <json/value.h>

#include "designer/editors/BindingValues.h"
#include "designer/editors/CBarcode2DWizard.h"
#include "designer/editors/CBarcodeWizard.h"
#include "designer/editors/CDataGridWizard.h"
#include "designer/editors/CLabelArtWizard.h"
#include "designer/editors/CLabelMultiline.h"
#include "designer/editors/CLabelWizard.h"
#include "designer/editors/CTableWizard.h"
#include "designer/editors/DialogFactory.h"
#include "designer/editors/UICanvas.h"
#include "foundation/ValueFormat.h"
#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DGrid.h"
#include "model/design/DImage.h"
#include "model/design/DLabelMultiline.h"
#include "model/design/DLabelSingleline.h"
#include "model/design/DTable.h"
#include "model/design/DWordArt.h"
#include "model/design/PicturePixels.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// Tables and grids start 1 mm from the label's top-left corner, wherever the click was.
constexpr Point kCornerPlacement{100, 100};

// Copies the one-dimensional wizard's symbology, sizes, text and check-digit settings, plus its
// angle, colours and border (as margin), onto the barcode. The content and binding come later from
// ApplyBinding, and the caller regenerates the code only after both.
void TakeLinearSettings(DBarcode& code, const CBarcodeWizard& wizard)
{
    const Barcode1DSettings& s = wizard.settings;
    code.typeName = s.symbology;
    code.printAsGraphic = s.printAsGraphics;
    code.moduleWidth = s.moduleWidth;
    code.barHeight = s.barHeight;
    code.wideRatio = s.wideRatio;
    code.showText = s.showText;
    code.textAbove = s.textAbove;
    code.customFont = s.customFont;
    code.textAlign = s.textAlign;
    code.font = s.font;
    code.includeAsterisks = s.startStopInText;
    code.checkDigit = s.checkDigit;
    code.angle = wizard.angle;
    code.foreColor = wizard.foreColor;
    code.backColor = wizard.backColor;
    code.margin = wizard.border;
}

}  // namespace

// Works like TakeLinearSettings for two-dimensional codes. It adds module height, the QR level,
// version and mask, and the printable, auto-extent and fixed-size choices. Content, logo and
// regeneration are left to InsertBarcode2D.
void UICanvas::TakeTwoDValues(DBarcode2D& code, const CBarcode2DWizard& wizard)
{
    const Barcode2DSettings& s = wizard.settings;
    code.typeName = s.symbology;
    code.printAsGraphic = s.printAsGraphics;
    code.moduleWidth = s.moduleWidth;
    code.moduleHeight = s.moduleHeight;
    code.errorLevel = s.qrLevel;
    code.version = s.qrVersion;
    code.mask = s.qrMask;
    code.printable = wizard.printable;
    code.autoExtent = wizard.autoExtent;
    code.fixedSize = wizard.fixedSize;
    code.angle = wizard.angle;
    code.foreColor = wizard.foreColor;
    code.backColor = wizard.backColor;
    code.margin = wizard.border;
}

// The element is moved into AddElement, and a null result becomes false, which every insert passes
// on as its own result.
bool UICanvas::Added(std::unique_ptr<DElement> element)
{
    return AddElement(std::move(element)) != nullptr;
}

// With no format, the content is shown as it is. Otherwise ApplyFormat rewrites a copy of the
// content against a sample record of the label's fields. The mode gives its two flags: Text gives
// (true, true), Linear (false, false) and TwoD (false, true).
QString UICanvas::ShownText(const QString& field, const QString& content, uint8_t formatType,
                            const QString& format, bool inserting, FormatMode mode) const
{
    if (format.isEmpty()) return content;
    Json::Value sample;
    BuildSampleRecord(sample);
    // A new object is not on the label yet: its own field joins the record.
    if (inserting) sample[field.toStdString()] = content.toStdString();
    QString shown = content;
    ApplyFormat(mode == FormatMode::Text, mode != FormatMode::Linear, static_cast<FormatType>(formatType), format,
                field, sample, shown);
    return shown;
}

// Every binding field is first reset to unbound, so nothing from an earlier binding survives.
// Keyword, serial and format are taken only for an element with a data source. For example, an
// empty dataSource with formatText "0.00" leaves format empty and formatType 0, and the shown text
// equals rawContent. The result is the formatted text that callers store as content, while
// rawContent keeps the binding's text.
template <class Element>
QString UICanvas::ApplyBinding(Element& element, const BindingValues& binding, bool inserting, FormatMode mode)
{
    element.rawContent = binding.content;
    element.previewEditable = binding.previewEditable;
    element.dataSource = binding.dataSource;
    element.keyword = false;
    element.autoSerial = false;
    element.serialFactorId.clear();
    element.serialFactorName.clear();
    element.format.clear();
    element.formatType = 0;
    if (!binding.dataSource.isEmpty()) {
        if (binding.keyword) {
            // The canvas's keyword flags are cleared before this element takes the flag.
            ClearKeywordFlags();
            element.keyword = true;
        }
        // An auto serial needs both the flag and a flow id; without an id the element stays
        // without a serial.
        if (binding.autoSerial && !binding.flowId.isEmpty()) {
            element.autoSerial = true;
            element.serialFactorId = binding.flowId;
            element.serialFactorName = binding.flowName;
        }
        if (!binding.formatText.isEmpty()) {
            element.format = binding.formatText;
            element.formatType = binding.formatKind;
        }
    }
    return ShownText(element.dataSource, element.rawContent, element.formatType, element.format, inserting, mode);
}

// These instantiations make the template, whose body exists only in this file, callable elsewhere
// for these three element types.
template QString UICanvas::ApplyBinding(DLabel&, const BindingValues&, bool, FormatMode);
template QString UICanvas::ApplyBinding(DBarcode&, const BindingValues&, bool, FormatMode);
template QString UICanvas::ApplyBinding(DBarcode2D&, const BindingValues&, bool, FormatMode);

// Copies the display settings both text wizards share, then their own extras. The binding goes
// last, so content ends up as the formatted text.
template <class Wizard>
void UICanvas::TakeTextValues(DLabel& text, const Wizard& wizard, bool inserting)
{
    text.printable = wizard.printable;
    text.invert = wizard.inverse;
    text.autoSize = wizard.autoSize;
    text.boxBackground = wizard.areaInverse;
    text.shrinkToFit = wizard.shrinkToFit;
    text.hAlign = wizard.horizontalAlign;
    text.angle = wizard.angle;
    text.foreColor = wizard.textColor;
    text.backColor = wizard.backColor;
    text.font = wizard.font;
    // Only the matching branch is compiled, so each wizard type needs only the members its own
    // branch reads.
    if constexpr (std::is_same_v<Wizard, CLabelWizard>) {
        text.editType = wizard.editKind;
        text.editOptions = wizard.editData;
    } else {
        text.vAlign = wizard.verticalAlign;
        text.lineSpacing = wizard.lineSpacing;
    }
    text.content = ApplyBinding(text, wizard.binding, inserting, FormatMode::Text);
}

template void UICanvas::TakeTextValues(DLabel&, const CLabelWizard&, bool);
template void UICanvas::TakeTextValues(DLabel&, const CLabelMultiline&, bool);

// The image's pixel size is converted in place by PixelsToDesign, so width and height leave in
// design units.
void UICanvas::PictureSize(const QImage& image, int32_t& width, int32_t& height) const
{
    width = image.width();
    height = image.height();
    PixelsToDesign(width, height);
}

// The click point is not used; the table always starts at kCornerPlacement. A cancelled wizard
// adds nothing and gives false.
bool UICanvas::InsertTable(Point /*point*/)
{
    CTableWizard wizard(paper.width, paper.height, OwnerWindow());
    wizard.SetDialogFactory(dialogs_);
    if (Run(wizard) != QDialog::Accepted) return false;
    std::unique_ptr<DTable> table =
        DTable::CreateAt(paper, kCornerPlacement, wizard.rows, wizard.columns, wizard.columnWidth, wizard.rowHeight,
                         wizard.lineWidth, wizard.lineColor, wizard.fillColor, wizard.lineStyle);
    table->angle = wizard.angle;
    return Added(std::move(table));
}

bool UICanvas::InsertText(bool multiline, Point point)
{
    std::unique_ptr<DLabel> text;
    if (multiline) {
        CLabelMultiline wizard(wizardOption, &dataFields, OwnerWindow());
        wizard.SetDialogFactory(dialogs_);
        // The wizard's binding gets the values of the label's other fields before the dialog runs.
        CollectOtherFieldValues(0, wizard.binding.otherFieldValues);
        if (Run(wizard) != QDialog::Accepted) return false;
        text = std::make_unique<DLabelMultiline>(paper);
        TakeTextValues(*text, wizard, true);
    } else {
        CLabelWizard wizard(wizardOption, &dataFields, OwnerWindow());
        wizard.SetDialogFactory(dialogs_);
        CollectOtherFieldValues(0, wizard.binding.otherFieldValues);
        if (Run(wizard) != QDialog::Accepted) return false;
        text = std::make_unique<DLabelSingleline>(paper);
        TakeTextValues(*text, wizard, true);
    }
    // The position is set after the wizard's values. LayoutText then works on the final content,
    // font and place before the label is added.
    text->x = point.x;
    text->y = point.y;
    text->LayoutText(true);
    return Added(std::move(text));
}

bool UICanvas::InsertImage(Point point)
{
    const QString path = Dialogs().ChoosePictureFile(OwnerWindow());
    // An empty path means no file was chosen, and nothing is added.
    if (path.isEmpty()) return false;
    // The reader keeps its allocation limit, so a picture that claims a huge size is refused.
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        UserFeedback::Current().message(QStringLiteral("图片加载失败！"), OwnerWindow());
        return false;
    }
    // The canvas weighs the new picture's pixel count and may refuse it; then nothing is created.
    if (!AdmitsPictures(PicturePixels(image))) return false;
    std::unique_ptr<DImage> picture = DImage::CreateAt(paper, point);
    PictureSize(image, picture->width, picture->height);
    // The image goes into the canvas's picture store, and the element keeps what AddImage returns.
    picture->picture = pictures.AddImage(image);
    return Added(std::move(picture));
}

bool UICanvas::InsertBarcode(Point point)
{
    CBarcodeWizard wizard(wizardOption, &dataFields, paper.dpi);
    wizard.SetDialogFactory(dialogs_);
    CollectOtherFieldValues(0, wizard.binding.otherFieldValues);
    // An empty content is refused even after OK.
    if (Run(wizard) != QDialog::Accepted || wizard.binding.content.isEmpty()) return false;
    auto code = std::make_unique<DBarcode>(paper);
    code->x = point.x;
    code->y = point.y;
    TakeLinearSettings(*code, wizard);
    code->content = ApplyBinding(*code, wizard.binding, true, FormatMode::Linear);
    // The code is regenerated from its final settings and content before it is added.
    code->Regenerate();
    if (!Added(std::move(code))) return false;
    // The surface leaves telling the selection to this insert.
    NotifySelectionChanged();
    return true;
}

bool UICanvas::InsertBarcode2D(Point point)
{
    CBarcode2DWizard wizard(wizardOption, &dataFields);
    wizard.SetDialogFactory(dialogs_);
    CollectOtherFieldValues(0, wizard.binding.otherFieldValues);
    // Pixels of the pictures already placed let the wizard's PictureFits weigh a logo against
    // them.
    wizard.otherPicturePixels = PicturePixels(elements);
    if (Run(wizard) != QDialog::Accepted || wizard.binding.content.isEmpty()) return false;
    auto code = std::make_unique<DBarcode2D>(paper);
    code->x = point.x;
    code->y = point.y;
    TakeTwoDValues(*code, wizard);
    code->content = ApplyBinding(*code, wizard.binding, true, FormatMode::TwoD);
    // A logo is stored only when the wizard loaded one; its PNG bytes go into the picture store.
    if (std::unique_ptr<Picture> logo = wizard.TakeLoadedLogo()) code->logo = pictures.AddEncoded(logo->png);
    code->Regenerate(true);
    return Added(std::move(code));
}

bool UICanvas::InsertWordArt(Point point)
{
    CLabelArtWizard wizard(OwnerWindow());
    wizard.SetDialogFactory(dialogs_);
    if (Run(wizard) != QDialog::Accepted) return false;
    auto art = std::make_unique<DWordArt>(paper);
    art->x = point.x;
    art->y = point.y;
    art->printable = wizard.printable;
    art->outline = wizard.hollow;
    art->angle = wizard.angle;
    art->color = wizard.textColor;
    art->effect = wizard.effect;
    art->circleStep = wizard.arcAngle;
    art->outlineWidth = wizard.outlineThickness;
    art->text = wizard.text;
    art->font = wizard.font;
    return Added(std::move(art));
}

// The click point is not used, and the grid always starts at kCornerPlacement.
bool UICanvas::InsertGrid(Point /*point*/)
{
    CDataGridWizard wizard(wizardOption, &dataFields, nullptr);
    wizard.SetDialogFactory(dialogs_);
    if (Run(wizard) != QDialog::Accepted) return false;
    auto grid = std::make_unique<DGrid>(paper);
    grid->x = kCornerPlacement.x;
    grid->y = kCornerPlacement.y;
    // This leaves 100 units on each side. For example, a paper width of 5000 gives 4800, and a
    // width below 200 gives 0 instead of a negative width.
    grid->width = std::max(paper.width - 200, 0);
    grid->rowHeight = wizard.rowHeight;
    grid->rowCount = wizard.rowCount;
    grid->rowsFromData = wizard.rowCountType;
    grid->lineWidth = wizard.lineWidth;
    grid->lineStyle = wizard.lineStyle;
    grid->lineColor = wizard.lineColor;
    grid->dataSource = wizard.dataSource;
    grid->font = wizard.font;
    grid->columns = std::move(wizard.columns);
    // After the move the wizard's vector is left in a valid but unspecified state; clearing it
    // makes it reliably empty.
    wizard.columns.clear();
    return Added(std::move(grid));
}

}  // namespace morvak
