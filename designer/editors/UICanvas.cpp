/*
 * Handles the canvas operations that go through the clipboard, the RFID and paper wizards, and the
 * handle cursors. Copy clones the selection with ids 1..n and writes those clones as label-file
 * bytes under kClipboardFormat. Paste reads the bytes into a scratch paper and checks the pictures
 * and grid field names before it changes anything. It then renumbers colliding ids, moves each
 * object and makes the pasted objects the new selection. Dialogs run through Dialogs(), which
 * falls back to the standard factory when none was set.
 */
#include "designer/editors/UICanvas.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "designer/editors/CPaperWizard.h"
#include "designer/editors/CRfidWizard.h"
#include "designer/editors/DialogFactory.h"
#include "model/design/DBarcode.h"
#include "model/design/DBarcode2D.h"
#include "model/design/DGrid.h"
#include "model/design/LabelReader.h"
#include "model/design/LabelWriter.h"
#include "model/design/PicturePixels.h"
#include "platform/Rounding.h"
#include "ui/UIManager.h"
#include "ui/UserFeedback.h"

namespace morvak {

namespace {

// Pasted objects land 2 mm right of and below their originals, counted in dots of the label.
int32_t PasteOffset(int32_t dpi)
{
    // Dots per millimetre times 20: at 203 dpi, 203 / 25.4 ≈ 7.99, times 20 is 159.8, rounded to
    // 160.
    return RoundToInt(static_cast<float>(dpi) / 25.4f * 20.0f);
}

// A symbol generated for another resolution is generated again for this paper's.
void FitToPaperResolution(DElement& element)
{
    // Both casts are tried; an element of neither type is left as it is.
    if (auto* linear = dynamic_cast<DBarcode*>(&element)) linear->Regenerate();
    if (auto* code = dynamic_cast<DBarcode2D*>(&element)) code->Regenerate(false);
}

}  // namespace

UICanvas::UICanvas(UIBaseManager* manager, int32_t localStore) : UIBaseCanvas(manager)
{
    wizardOption = localStore;
}

UICanvas::~UICanvas() = default;

DialogFactory& UICanvas::Dialogs() const
{
    // With no factory set, the shared standard one is used, so callers never test for null.
    return dialogs_ ? *dialogs_ : DialogFactory::Standard();
}

int UICanvas::Run(QDialog& dialog) const
{
    return Dialogs().RunModal(dialog);
}

bool UICanvas::CopyToClipboard()
{
    // Returns before touching the clipboard, so its previous contents stay.
    if (selection.empty()) return false;
    // Keyed 1..n in selection order, so the bytes (and a paste) keep that order.
    ElementMap copies;
    int32_t order = 0;
    for (const auto& [mark, element] : selection) {
        ++order;
        // Each clone's id is its position, so the written ids are 1..n whatever the originals
        // were.
        copies.emplace(order, element->CloneWithId(order));
    }
    std::vector<uint8_t> bytes;
    // On a failed write the clipboard is left unchanged.
    if (!WriteLabelBytes(paper, copies, bytes)) return false;

    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kClipboardFormat),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

bool UICanvas::CanPaste()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(QString::fromLatin1(kClipboardFormat));
}

bool UICanvas::PasteFromClipboard()
{
    if (!CanPaste()) return false;
    // CanPaste has just confirmed the format, so mimeData() is not null here.
    const QByteArray data = QGuiApplication::clipboard()->mimeData()->data(QString::fromLatin1(kClipboardFormat));
    const std::vector<uint8_t> bytes(data.begin(), data.end());

    // The copied label's paper, id, language and RFID object go to a scratch paper and are dropped.
    DPaper scratch = paper;
    ElementMap pasted;
    const LabelReadResult read = ReadLabelBytes(bytes, scratch, pasted, pictures, false);
    if (!read.Ok()) {
        UserFeedback::Current().message(read.message, OwnerWindow());
        return false;
    }
    // All rejections happen before the selection or elements change, so a refused paste leaves the
    // canvas untouched.
    if (pasted.empty() || !AdmitsPictures(PicturePixels(pasted))) return false;
    for (const auto& [id, element] : pasted) {
        const auto* grid = dynamic_cast<const DGrid*>(element.get());
        // One grid bound to a field the canvas does not admit refuses the whole paste.
        if (grid != nullptr && !AdmitsGridFieldName(grid->dataSource)) return false;
    }

    selection.clear();
    // Marks on existing objects are cleared so that only pasted objects carry marks 1..n.
    for (auto& [id, element] : elements) element->selectionMark = 0;
    // Raising the counter to the larger of the two keeps renumbered ids above the ids of both
    // labels.
    paper.elementCounter = std::max(paper.elementCounter, scratch.elementCounter);
    const int32_t offset = PasteOffset(paper.dpi);
    int32_t mark = 0;
    for (auto& [id, element] : pasted) {
        element->paper = &paper;
        // The scratch paper kept the copied label's dpi. For example, a 300-dpi copy pasted on a
        // 203-dpi label has its codes generated again.
        if (scratch.dpi != paper.dpi) FitToPaperResolution(*element);
        element->MoveBy(offset, offset);
        element->selectionMark = ++mark;
        // Only colliding ids change. For example, with counter 10 and id 3 already present, the
        // pasted 3 becomes 11.
        if (elements.count(element->id)) element->id = ++paper.elementCounter;
        selection[mark] = element.get();
        // The id is copied first because emplace takes its key by reference and the unique_ptr is
        // moved inside that same call.
        const int32_t newId = element->id;
        elements.emplace(newId, std::move(element));
    }
    // A later Ctrl+click numbers on from the pasted objects.
    selectionCounter = mark;
    // One snapshot covers the whole paste.
    PushUndo(DAction::kAdded);
    NotifySelectionChanged();
    Invalidate();
    return true;
}

bool UICanvas::EditRfid()
{
    CRfidWizard wizard(wizardOption, &dataFields);
    wizard.SetDialogFactory(dialogs_);
    if (!paper.rfidText.empty()) wizard.object.FromJson(paper.rfidText);
    const int result = Run(wizard);
    if (result == QDialog::Accepted) {
        std::string text;
        wizard.object.ToJson(text);
        // An accepted wizard that produces the same JSON counts as no change: no snapshot is
        // taken.
        if (text == paper.rfidText) return false;
        paper.rfidText = text;
    } else if (result == CRfidWizard::kDeleteResult && !paper.rfidText.empty()) {
        paper.rfidText.clear();
    } else {
        return false;
    }
    SelectElement(nullptr);
    PushUndo(DAction::kPropertiesChanged);
    NotifySelectionChanged();
    ResetToSelectTool();
    return true;
}

bool UICanvas::EditPaper()
{
    CPaperWizard wizard(wizardOption, paper, OwnerWindow());
    wizard.SetDialogFactory(dialogs_);
    if (Run(wizard) != QDialog::Accepted) return false;
    const DPaper& chosen = wizard.paper;
    // The question comes only after OK. Declining discards every change from the wizard, not just
    // the dpi.
    if (chosen.dpi != paper.dpi &&
        !UserFeedback::Current().ask(QStringLiteral("修改DPI可能导致部分控件失真，是否继续？"), OwnerWindow()))
        return false;

    // Fields are copied one by one, so any paper field not listed keeps its present value.
    paper.leftMargin = chosen.leftMargin;
    paper.topMargin = chosen.topMargin;
    paper.rightMargin = chosen.rightMargin;
    paper.bottomMargin = chosen.bottomMargin;
    paper.width = chosen.width;
    paper.height = chosen.height;
    paper.rows = chosen.rows;
    paper.columns = chosen.columns;
    paper.columnGap = chosen.columnGap;
    paper.rowGap = chosen.rowGap;
    paper.backgroundColor = chosen.backgroundColor;
    paper.backgroundPattern = chosen.backgroundPattern;
    paper.cornerRadius = chosen.cornerRadius;
    paper.rotation = chosen.rotation;
    paper.horizontalOffset = chosen.horizontalOffset;
    paper.verticalOffset = chosen.verticalOffset;
    paper.language = chosen.language;
    // Compared before assigning. After a dpi change, every element's codes are generated again at
    // the new dpi.
    if (chosen.dpi != paper.dpi) {
        paper.dpi = chosen.dpi;
        for (auto& [id, element] : elements) FitToPaperResolution(*element);
    }
    // The paper's size in pixels at the present zoom, whichever path was taken, then the layout.
    ZoomAroundCentre(zoom);
    RelayoutHost();
    return true;
}

Qt::CursorShape UICanvas::CursorForHandle(int32_t code)
{
    switch (code) {
    case 0:
    // Opposite handles share a cursor: 0 and 4 use one diagonal, 2 and 6 the other.
    case 4: return Qt::SizeFDiagCursor;
    case 1:
    case 5:
    case 9: return Qt::SizeVerCursor;
    case 2:
    case 6: return Qt::SizeBDiagCursor;
    case 3:
    case 7:
    case 10: return Qt::SizeHorCursor;
    case kMoveCursor: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

void UICanvas::SetHandleCursor(int32_t code)
{
    currentCursor = CursorForHandle(code);
    // Without a host widget, the shape is only recorded in currentCursor.
    if (QWidget* host = OwnerWindow()) host->setCursor(currentCursor);
}

}  // namespace morvak
