#pragma once
// The designer's canvas: the design surface of one label document with the operations that need
// dialogs. It copies and pastes objects through the clipboard (the label-file bytes of the
// selection under kClipboardFormat), edits the label's RFID object and paper, creates every kind of
// object through its wizard and edits it through its wizard or editor, and sets the cursor of each
// resize handle.
//
// Every wizard and editor is built on the stack and run through the DialogFactory (tests pass
// their own), with wizardOption as the local-store flag and dataFields as the label's data fields.
// Dialogs that take an owner get the manager's host widget (none when the manager has none).
//
//   UICanvas canvas(&manager);            // local stores
//   canvas.CopyToClipboard();             // Ctrl+C, the Copy command
//   if (canvas.CanPaste()) canvas.PasteFromClipboard();
//   canvas.EditRfid();                    // the RFID tool command
//
// Main thread only.

#include <QString>
#include <Qt>
#include <cstdint>
#include <memory>

#include "data/DataField.h"
#include "ui/UIBaseCanvas.h"

class QDialog;
class QImage;
class QWidget;

namespace morvak {

struct BindingValues;
class CBarcode2DWizard;
class DLabel;
class DialogFactory;
class UIBaseManager;

class UICanvas : public UIBaseCanvas {
public:
    // The clipboard type of copied objects: exactly the label-file bytes.
    static constexpr const char* kClipboardFormat = "application/x-qdk-vrldata";

    // localStore: non-zero for the local data-field files and serial-number store.
    explicit UICanvas(UIBaseManager* manager, int32_t localStore = 1);
    ~UICanvas() override;

    // Null: the real dialogs. The factory must outlive its use.
    void SetDialogFactory(DialogFactory* factory) { dialogs_ = factory; }
    DialogFactory& Dialogs() const;

    // The clipboard. Copy writes the selected objects in the order they were selected; false with
    // nothing selected. Paste adds the clipboard's objects (never its paper, id, language or RFID
    // object), moved 2 mm at the label's dpi, as the new selection numbered 1 to n; one snapshot of
    // kind 2. Damaged bytes are reported to the user. CanPaste: the clipboard holds such bytes.
    bool CopyToClipboard() override;
    bool PasteFromClipboard() override;
    bool CanPaste() override;
    // The RFID wizard on the label's RFID object; "删除RFID控件" removes it. True when the object was
    // created, changed or removed (then the selection is empty and a snapshot of kind 3 taken).
    bool EditRfid() override;

    // The inserts open their wizard and, on OK, add the new object at the point (tables and grids
    // at 1 mm, 1 mm) as the only selection with a snapshot of kind 2.
    bool InsertTable(Point point) override;
    bool InsertText(bool multiline, Point point) override;
    bool InsertImage(Point point) override;
    bool InsertBarcode(Point point) override;
    bool InsertBarcode2D(Point point) override;
    bool InsertWordArt(Point point) override;
    bool InsertGrid(Point point) override;

    // The paper wizard; a new dpi is asked about first, and then the codes are generated again at
    // it. Id, element counter and RFID object stay.
    bool EditPaper() override;

    // The edits write the dialog's values back on OK; the surface then takes the snapshot.
    bool EditLine(DLine& line) override;
    bool EditBox(DBox& box) override;
    bool EditEllipse(DEllipse& ellipse) override;
    bool EditDiamond(DDiamond& diamond) override;
    bool EditTriangle(DTriangle& triangle) override;
    bool EditTable(DTable& table) override;
    bool EditMultilineText(DLabelMultiline& text) override;
    bool EditSinglelineText(DLabelSingleline& text) override;
    bool EditImage(DImage& image) override;
    bool EditBarcode(DBarcode& barcode) override;
    bool EditBarcode2D(DBarcode2D& code) override;
    bool EditPath(DPath& icon) override;
    bool EditWordArt(DWordArt& art) override;
    bool EditGrid(DGrid& grid) override;

    // Shows the cursor of a handle kind on the host widget.
    void SetHandleCursor(int32_t code) override;
    // 0/4 diagonal, 1/5 and 9 vertical, 2/6 other diagonal, 3/7 and 10 horizontal, 8 move, else arrow.
    static Qt::CursorShape CursorForHandle(int32_t code);
    Qt::CursorShape currentCursor = Qt::ArrowCursor;

    // The label's data fields, offered by the data-field picker.
    DataFieldList dataFields;

private:
    // How a bound object's format is applied for its shown text.
    enum class FormatMode { Text, Linear, TwoD };

    int Run(QDialog& dialog) const;
    // Enters a new object as the only selection (snapshot of kind 2).
    bool Added(std::unique_ptr<DElement> element);
    // The binding rules: the field, its keyword (taken from every other object), its serial factor
    // and its format, kept only with a field. Returns the text the object shows.
    template <class Element>
    QString ApplyBinding(Element& element, const BindingValues& binding, bool inserting, FormatMode mode);
    QString ShownText(const QString& field, const QString& content, uint8_t formatType, const QString& format,
                      bool inserting, FormatMode mode) const;
    // A text wizard's values, binding included.
    template <class Wizard>
    void TakeTextValues(DLabel& text, const Wizard& wizard, bool inserting);
    static void TakeTwoDValues(DBarcode2D& code, const CBarcode2DWizard& wizard);
    // Runs a text's wizard; true when its values were taken. layoutChanged: what the layout
    // depends on changed.
    template <class Wizard>
    bool RunTextEdit(DLabel& text, Wizard& wizard, bool& layoutChanged);
    // A picture's pixel size in design units at the present zoom.
    void PictureSize(const QImage& image, int32_t& width, int32_t& height) const;

    DialogFactory* dialogs_ = nullptr;
};

}  // namespace morvak
