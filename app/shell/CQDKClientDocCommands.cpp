// The label document's menu and toolbar commands.

#include <QString>
#include <cstdint>
#include <optional>

#include "app/shell/CQDKClientDoc.h"
#include "model/design/DAction.h"
#include "model/design/DLabel.h"
#include "model/design/DWordArt.h"
#include "platform/LOGFONTW.h"
#include "platform/Rounding.h"
#include "ui/UIBaseCanvas.h"
#include "ui/UIManager.h"

namespace morvak {
namespace {

// Selects which attribute of a LOGFONTW a toggle works on.
enum class FontFlag { Bold, Italic, Underline };

// One selected text's own font: weights below 700 become 700, the others 400.
void ToggleOwn(LOGFONTW& font, FontFlag flag)
{
    switch (flag) {
    // A weight of 600 becomes 700, and a weight of 900 counts as bold and becomes 400.
    case FontFlag::Bold: font.lfWeight = font.lfWeight < 700 ? 700 : 400; break;
    case FontFlag::Italic: font.lfItalic = font.lfItalic ? 0 : 1; break;
    case FontFlag::Underline: font.lfUnderline = font.lfUnderline ? 0 : 1; break;
    }
}

// The default for new text: 700 becomes 400, every other weight 700.
void ToggleDefault(LOGFONTW& font, FontFlag flag)
{
    // Here 900 becomes 700, unlike a text's own font, where it becomes 400.
    if (flag == FontFlag::Bold)
        font.lfWeight = font.lfWeight == 700 ? 400 : 700;
    else
        ToggleOwn(font, flag);
}

// The size box's text as whole points: digits with an optional leading "+"; false otherwise.
bool ParseFontSize(const QString& text, int32_t& points)
{
    const qsizetype start = text.startsWith(u'+') ? 1 : 0;
    // This rejects both "" and a lone "+". A leading "-" fails the digit test below.
    if (text.size() <= start) return false;
    int64_t n = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return false;
        // "+12" gives 12, "12pt" fails, and "0" is accepted as 0.
        n = n * 10 + (c - u'0');
        // The check runs after every digit, so n never overflows int64_t before it is refused.
        if (n > INT32_MAX) return false;
    }
    points = static_cast<int32_t>(n);
    return true;
}


}  // namespace

bool CQDKClientDoc::OnCommand(int32_t id)
{
    const DocumentCommand* command = FindDocumentCommand(id);
    // An unknown id, or a command without a handler, returns false without notifying the host.
    if (!command || !command->handler) return false;
    command->handler(*this);
    if (services_.host) services_.host->CommandStatesChanged();
    return true;
}

CommandUpdate CQDKClientDoc::UpdateCommandUi(int32_t id)
{
    // A new context is read from the canvas on every query, so states are never cached.
    return UpdateCommand(id, ReadCommandContext(*canvas_));
}

void CQDKClientDoc::UpdateAllViews()
{
    manager_->InvalidateAll();
}

void CQDKClientDoc::OnZoomIn()
{
    canvas_->SetZoomIndex(canvas_->zoomIndex + 1);
}

void CQDKClientDoc::OnZoomOut()
{
    canvas_->SetZoomIndex(canvas_->zoomIndex - 1);
}

void CQDKClientDoc::OnActualSize()
{
    canvas_->SetZoomIndex(10);
}

void CQDKClientDoc::OnToggleRulers()
{
    canvas_->rulersVisible = !canvas_->rulersVisible;
    // Rulers change the canvas's layout, so it is laid out again with painting off, as the
    // constructor does.
    manager_->paintEnabled = false;
    canvas_->Layout();
    manager_->paintEnabled = true;
    manager_->InvalidateAll();
}

void CQDKClientDoc::OnToggleGrid()
{
    canvas_->gridVisible = !canvas_->gridVisible;
    // The grid does not affect layout, so repainting the canvas is enough.
    canvas_->Invalidate();
}

void CQDKClientDoc::OnSelectAll()
{
    canvas_->SelectAll();
    // The notification lets the document's selection listener refresh the stats and panes.
    canvas_->NotifySelectionChanged();
}

void CQDKClientDoc::OnEditProperties()
{
    if (!canvas_->selection.empty()) canvas_->EditElement(canvas_->selection.begin()->second);
}

void CQDKClientDoc::OnAlignRight()
{
    canvas_->AlignSelection(5);
}

void CQDKClientDoc::OnSameWidth()
{
    canvas_->SameWidth();
}

void CQDKClientDoc::OnSameHeight()
{
    canvas_->SameHeight();
}

void CQDKClientDoc::OnFormatPainter()
{
    UIBaseCanvas& c = *canvas_;
    // When the switch is refused, the selection is kept as it is.
    if (!c.SwitchFormatPainter(!c.painterMode)) return;
    c.SelectElement(nullptr);
    c.NotifySelectionChanged();
}

void CQDKClientDoc::OnFontName()
{
    const std::optional<QString> face = services_.host ? services_.host->FontNameText() : std::nullopt;
    // Without a host, or with an empty name box, nothing changes.
    if (!face || face->isEmpty()) return;
    if (canvas_->SetSelectionFontName(*face)) UpdateAllViews();
}

void CQDKClientDoc::OnFontSize()
{
    const std::optional<QString> text = services_.host ? services_.host->FontSizeText() : std::nullopt;
    int32_t points = 0;
    // Unparsable text is ignored silently. A parsed 0 is still handed to the canvas.
    if (!text || !ParseFontSize(*text, points)) return;
    if (canvas_->SetSelectionFontSize(points)) UpdateAllViews();
}

namespace {

void ToggleFontFlag(CQDKClientDoc& doc, FontFlag flag)
{
    UIBaseCanvas& c = doc.Canvas();
    if (c.selection.empty()) {
        ToggleDefault(c.defaultFont, flag);
        return;
    }
    if (c.selection.size() == 1) {
        DElement* only = c.selection.begin()->second;
        if (auto* text = dynamic_cast<DLabel*>(only)) {
            // A text's font goes through SetFont on a copy, while word art is edited in place.
            LOGFONTW font = text->font;
            ToggleOwn(font, flag);
            text->SetFont(font);
        } else if (auto* art = dynamic_cast<DWordArt*>(only)) {
            ToggleOwn(art->font, flag);
        } else {
            // A single element of any other kind is left alone, and no undo is pushed.
            return;
        }
        c.Invalidate();
        c.PushUndo(DAction::kPropertiesChanged);
        if (c.propertiesListener) c.propertiesListener->OnPropetiesChanged(&c);
        doc.UpdateAllViews();
        return;
    }
    bool changed = false;
    switch (flag) {
    // With several elements selected, the default decides the target. A default weight of 400
    // bolds them all, and 700 unbolds them. The default itself is not changed here.
    case FontFlag::Bold: changed = c.SetSelectionBold(c.defaultFont.lfWeight == 400); break;
    case FontFlag::Italic: changed = c.SetSelectionItalic(c.defaultFont.lfItalic == 0); break;
    case FontFlag::Underline: changed = c.SetSelectionUnderline(c.defaultFont.lfUnderline == 0); break;
    }
    if (changed) doc.UpdateAllViews();
}

}  // namespace

void CQDKClientDoc::OnBold()
{
    ToggleFontFlag(*this, FontFlag::Bold);
}

void CQDKClientDoc::OnItalic()
{
    ToggleFontFlag(*this, FontFlag::Italic);
}

void CQDKClientDoc::OnUnderline()
{
    ToggleFontFlag(*this, FontFlag::Underline);
}

void CQDKClientDoc::OnInverse()
{
    if (canvas_->ToggleSelectionInverse()) UpdateAllViews();
}

void CQDKClientDoc::OnTextColor()
{
    // Without a host or a chosen colour, black (0) is used.
    const int32_t color = services_.host ? services_.host->TextColor().value_or(0) : 0;
    bool changed = false;
    for (auto& [mark, element] : canvas_->selection) {
        int32_t* field = nullptr;
        if (auto* text = dynamic_cast<DLabel*>(element))
            field = &text->foreColor;
        else if (auto* art = dynamic_cast<DWordArt*>(element))
            field = &art->color;
        if (!field || *field == color) continue;
        *field = color;
        changed = true;
    }
    // Nothing changed covers both an empty selection and one where every text already had the
    // colour. The colour then becomes the default for new text and no undo is pushed.
    if (!changed) {
        canvas_->defaultTextColor = color;
        return;
    }
    canvas_->PushUndo(DAction::kPropertiesChanged);
    UpdateAllViews();
}

void CQDKClientDoc::OnBackColor()
{
    // Without a host or a chosen colour, white (0xFFFFFF) is used, and only plain texts take a
    // back colour.
    const int32_t color = services_.host ? services_.host->TextBackColor().value_or(0xFFFFFF) : 0xFFFFFF;
    bool changed = false;
    for (auto& [mark, element] : canvas_->selection) {
        auto* text = dynamic_cast<DLabel*>(element);
        if (!text || text->backColor == color) continue;
        text->backColor = color;
        changed = true;
    }
    if (!changed) {
        canvas_->defaultTextBackColor = color;
        return;
    }
    canvas_->PushUndo(DAction::kPropertiesChanged);
    UpdateAllViews();
}

void CQDKClientDoc::OnTextHAlign(int32_t align)
{
    if (canvas_->SetSelectionTextHAlign(align)) UpdateAllViews();
}

void CQDKClientDoc::OnTextVAlign(int32_t align)
{
    if (canvas_->SetSelectionTextVAlign(align)) UpdateAllViews();
}

void CQDKClientDoc::OnLineColor()
{
    const int32_t color = services_.host ? services_.host->LineColor().value_or(0) : 0;
    if (canvas_->SetSelectionLineColor(color)) UpdateAllViews();
}

void CQDKClientDoc::OnFillColor()
{
    const int32_t color = services_.host ? services_.host->FillColor().value_or(0xFFFFFF) : 0xFFFFFF;
    if (canvas_->SetSelectionFillColor(color)) UpdateAllViews();
}

void CQDKClientDoc::OnLineWidth()
{
    const int32_t index = services_.host ? services_.host->LineWidthIndex() : -1;
    // A negative index means no width was chosen.
    if (index < 0) return;
    // Index 0 gives 10 and index 3 gives 40. The sum is taken in 64 bits and saturated to int32.
    if (canvas_->SetSelectionLineWidth(SaturateToInt32(int64_t{index} * 10 + 10))) UpdateAllViews();
}

void CQDKClientDoc::OnLineStyle()
{
    const int32_t index = services_.host ? services_.host->LineStyleIndex() : -1;
    if (index < 0) return;
    // The style index goes to the canvas unchanged.
    if (canvas_->SetSelectionLineStyle(index)) UpdateAllViews();
}

void CQDKClientDoc::OnTool(int32_t code)
{
    // The host is told through OnCommand, not here.
    canvas_->SetTool(code);
}

void CQDKClientDoc::OpenToolDropDown(int32_t command)
{
    // Without a host the drop-down does not open.
    if (services_.host) services_.host->OpenToolDropDown(command);
}

}  // namespace morvak
