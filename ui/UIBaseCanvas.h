#pragma once
// The label design surface: one control that owns everything an open label consists of while it is
// edited (paper, objects, selection, undo snapshots, pictures) and the view that shows it (zoom,
// scrolling, rulers). The designer canvas (UICanvas) derives from it and supplies the pure
// operations: clipboard, object wizards and editors, and the mouse cursor.
//
// Units: label geometry is in design units of 0.01 mm from the label's top-left corner. Zoom is
// screen pixels per printer dot, so a design unit is dpi / 2540 × zoom pixels. Pixel rectangles are
// control-local (relative to the control's top-left corner) unless said otherwise; the paper edges
// and paperRect are relative to the work area's top-left corner.
//
// Objects live in `elements`, keyed and stacked by id: a higher id lies above a lower one. An object
// is selected exactly when its selectionMark is above 0; `selection` then holds it under that mark,
// so iterating `selection` visits the objects in the order they were selected (the first one is the
// reference of alignment). Marks come from selectionCounter, which only grows.
//
// Every change ends in PushUndo, which also tells the data-source listener. Undo, redo, Clear and
// DeleteSelected replace or delete objects: they forget hoverElement and hit's object first.
//
// Lifecycle of a label, as the owner drives it: Clear; fill `paper`, `elements` and `pictures` (the
// label reader); ResetView; PushUndo(kNewLabel or kOpened); MarkSaved; then the owner's own reset
// and selection notifications. The surface is hidden and disabled from construction until ResetView.
//
// Main thread only. Not copied.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRgb>
#include <QRegion>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/FieldBinding.h"
#include "model/design/DAction.h"
#include "model/design/DElement.h"
#include "model/design/DPaper.h"
#include "model/design/ElementMap.h"
#include "model/design/HitResult.h"
#include "model/design/PictureStore.h"
#include "platform/Geometry.h"
#include "platform/LOGFONTW.h"
#include "ui/CanvasBuffers.h"
#include "ui/PropertyValue.h"
#include "ui/SelectionStats.h"
#include "ui/UIControl.h"
#include "ui/UIListeners.h"
#include "ui/UndoHistory.h"

class QWidget;

namespace Json {
class Value;
}

namespace morvak {

class DBarcode;
class DBarcode2D;
class DBox;
class DDiamond;
class DEllipse;
class DGrid;
class DImage;
class DLabelMultiline;
class DLabelSingleline;
class DLine;
class DPath;
class DTable;
class DTriangle;
class DWordArt;

class UIBaseCanvas : public UIControl {
public:
    // What the last button press hit.
    enum PressTarget : int32_t {
        kPressWork = 0,  // the work area, or nothing
        kPressLeftArrow = 1,
        kPressUpArrow = 2,
        kPressRightArrow = 3,
        kPressDownArrow = 4,
        kPressHorizontalThumb = 5,
        kPressVerticalThumb = 6,
        kPressZoomKnob = 7,
    };
    // What a drag with the button down does.
    enum DragMode : int32_t {
        kDragNone = 0,
        kDragBand = 1,  // rubber band, or drawing a new shape
        kDragMove = 2,
        kDragResize = 3,  // by the handle in `hit`
        kDragDuplicate = 4,
    };
    // Cursor code of SetHandleCursor besides the resize handles 0 to 7.
    static constexpr int32_t kMoveCursor = 8;
    static constexpr int32_t kArrowCursor = -1;
    static constexpr int32_t kZoomSteps = 21;

    // Hidden and disabled until ResetView.
    explicit UIBaseCanvas(UIBaseManager* manager);
    ~UIBaseCanvas() override;

    // Lifecycle.

    // Hides and disables the control, forgets the hovered and hit objects, empties the selection,
    // deletes every snapshot and object, and frees every picture. The tool and the view stay.
    void Clear();
    // Shows a freshly filled surface: zoom index 10 at the fitted zoom, no undo history, no drag,
    // rulers on; returns the tool to selection (telling the tool listener), tells the selection
    // listener, then lays the host's tree out again, which fits and centres the paper.
    void ResetView();
    void SetLabelName(const QString& name) { labelName = name; }
    // Sets the tool (an element type code, 0 selection), ends any drag and repaints. The tool
    // listener is not told.
    void SetTool(int32_t code);

    // Labels of an owner without documents (UIBaseCanvasLabel.cpp).

    // An empty label on this paper, without a path: shown at zoom index 10 with the selection
    // tool, one snapshot, not modified; tells the status and selection listeners.
    void NewLabel(const DPaper& chosen);
    // Clears, then reads label-file bytes. Refused bytes leave the surface cleared and hidden
    // without a path (false; the status listener is told when a label was shown before). Accepted
    // ones show as after NewLabel with path kept as the label's path (empty: none).
    bool LoadLabel(const QString& path, const uint8_t* data, size_t size);
    // Forgets the path, clears and hides; then tells the data-source listener, returns to the
    // selection tool (telling the tool listener when it was another), tells the selection
    // listener, switches the format painter off (telling its listener when it was on), lays the
    // host out again and tells the status listener.
    void CloseLabel();
    // Every further selected object takes the first one's width (height). Two or more selected;
    // when any changed: repaint, snapshot of kind 3 and the properties listener.
    void SameWidth();
    void SameHeight();
    // Arms the format painter with the angle, colours and font of the first selected single- or
    // multi-line text, or disarms it. False, nothing changed, when it already is in that state or
    // no text is selected; SetFormatBrush then tells the selection listener.
    bool SwitchFormatPainter(bool on);
    bool SetFormatBrush(bool on);

    // Selection.

    // Selects this object alone; null clears the selection. Repaints; the selection listener is not told.
    void SelectElement(DElement* element);
    // Selects every object, from the lowest id up. Repaints.
    void SelectAll();
    // Adds an unselected object at the end of the selection, or takes a selected one out of it
    // (Ctrl+click). Repaints; the selection listener is not told.
    void ToggleSelected(DElement* element);
    // Fills `selection` again from the objects' marks (after the objects were replaced).
    void RebuildSelection();
    // Tells the selection listener (surface, number selected).
    void NotifySelectionChanged();
    // With a tool listener set and a creation tool active: back to selection, and tells it (surface, 0).
    void ResetToSelectTool();

    // Undo.

    // Records the present state as a snapshot of this kind (a DAction::Kind) and tells the data-source listener.
    void PushUndo(int32_t kind);
    // Step back or forward one snapshot; nothing at either end. A restored label of another width,
    // height or dpi lays the host's tree out again. Then the selection is rebuilt, the control
    // repainted and the data-source listener told.
    void Undo();
    void Redo();
    // The owner marks the present state saved after opening, creating or saving a label ...
    void MarkSaved() { undo_.MarkSaved(); }
    // ... and asks whether what is shown differs from it.
    bool IsModified() const { return undo_.IsModified(); }
    const UndoHistory& UndoList() const { return undo_; }
    // Position of the snapshot that matches what is shown; -1 when there is none.
    int32_t UndoCursor() const { return undo_.Cursor(); }

    // Formatting of the selection (UIBaseCanvasFormat.cpp). Each setter returns whether an object
    // changed; a change takes a snapshot of kind 3 and repaints. The font and alignment setters set
    // the current format every time and also tell the properties listener; the colour, width and
    // style setters set it only when no selected object changed (so with nothing selected they set
    // it for new objects). Texts are single-line and multi-line texts.

    // Texts and word art; texts lay out again.
    bool SetSelectionFontName(const QString& face);
    // Points, sign ignored: each font takes the line height of that size in its face and style
    // (PointSizeLineHeight: 12 pt of Arial → 487); a font that already shows that size keeps its
    // height. defaultFont takes the size as an em height in pixels (12 → -16).
    bool SetSelectionFontSize(int32_t points);
    bool SetSelectionBold(bool bold);  // weight 700 or 400
    bool SetSelectionItalic(bool italic);
    bool SetSelectionUnderline(bool underline);
    // Texts: 0 left / top, 1 centre, 2 right / bottom.
    bool SetSelectionTextHAlign(int32_t align);
    bool SetSelectionTextVAlign(int32_t align);
    // Ellipses, boxes, tables, diamonds, triangles, and the icon's background.
    bool SetSelectionFillColor(int32_t color);
    // Lines, ellipses, boxes, tables, diamonds, triangles, and the icon's colour.
    bool SetSelectionLineColor(int32_t color);
    // Lines, ellipses, boxes, tables, diamonds and triangles; design units and style codes.
    bool SetSelectionLineWidth(int32_t width);
    bool SetSelectionLineStyle(int32_t style);
    // Nothing selected: toggles defaultInverse (false). One object: toggles it when it is a text.
    // More: toggles defaultInverse and gives it to every selected text.
    bool ToggleSelectionInverse();
    // Adds signed degrees to every selected object's rotation, kept in 0..359; also tells the
    // properties listener. False when no rotation changed (nothing selected, or whole turns).
    bool RotateSelection(int32_t degrees);

    // The properties window (UIBaseCanvasFormat.cpp). Both return whether the object changed; a
    // change takes a snapshot of kind 3 and repaints (except where a name says otherwise); no
    // listener besides the data-source one is told.

    // "字体" of a text, grid, word art or 1-D code by id. A negative lfHeight is an em height in
    // pixels at 96 dpi, a positive one points; either becomes the line height of that size in the
    // font's face and style (PointSizeLineHeight), except that a font equal to the object's own
    // as shown (its size in points or pixels) keeps the stored height exactly.
    // A 1-D code takes face and style as its custom font, keeps its text height and is rebuilt.
    bool SetElementFont(int32_t id, const QString& name, const LOGFONTW& font);
    // One named property of the paper (id 0) or of an object. Lengths arrive in millimetres as a
    // float (an int counts as whole millimetres), times 100 in single precision and truncated
    // toward zero; integers and colours as int32 (a colour also as its uint32 COLORREF); texts as
    // QString. False, without a snapshot, for an unknown id or name, a value of the wrong kind, a
    // refused value or a value that changes nothing. Lengths and positions are kept within what a
    // label file holds; the paper's "DPI", "宽度", "高度", "列数" and "行数" refuse values below 1.
    // A picture's "图标" is a picture file's path, read into it (an unreadable file is refused).
    // "DPI", "语言" and every "数据件" do not repaint. A 1-D barcode takes its content as "内容" or
    // "文字", a 2-D code its horizontal factor as "X方向放大因子" or "放大因子". The content of a
    // text or code without a format is also kept as its entered content.
    bool SetElementProperty(int32_t id, const QString& name, const PropertyValue& value);

    // Field bindings, sample records and default print data (UIBaseCanvasBindings.cpp). Objects
    // are walked from the lowest id; only objects with a data source count. A data value is the
    // content as entered (rawContent) of a text, 1-D barcode or 2-D code.

    // Replaces the list by one entry per bound image, text, 1-D barcode, 2-D code and grid; the flag
    // is the keyword flag (0 for images and grids). The owner calls it from the data-source listener.
    void CollectFieldBindings(std::vector<std::unique_ptr<FieldBinding>>& bindings) const;
    void GetSelectionStats(SelectionStats& stats) const;
    // Clears the keyword flag of every bound text, 1-D barcode and 2-D code (before an editor marks
    // its object as the keyword). No snapshot.
    void ClearKeywordFlags();
    // Sets values[field] = data value of every bound text and code, and "" for every bound grid,
    // leaving out the object with this id (0 for none); a later object wins.
    void CollectOtherFieldValues(int32_t excludedId, std::map<QString, QString>& values) const;
    // The editors' preview record: "$页码$" 1, "$总页数$" 100, "$设计模式$" 1, then as FillPrintRecord.
    void BuildSampleRecord(Json::Value& record) const;
    // Sets record members (an object): the RFID content's field = its text, every bound text's and
    // code's field = its data value, every bound grid's field = rowCount copies of one row object
    // {column field: column value}. A later object wins. RFID content that is not JSON is left out.
    void FillPrintRecord(Json::Value& record) const;
    // Appends to the array each input field name once: the RFID field, the bound objects' fields,
    // then "$打印份数$" and "$流水份数$".
    void FillInputFieldNames(Json::Value& names) const;
    // Those names as styled JSON text (raw UTF-8 converted to UTF-16), for the quick-entry plug-in.
    void BuildInputFieldListJson(QString& out) const;
    // The quick-entry plug-in's fields: styled JSON of one FillPrintRecord object (UTF-16).
    void BuildDefaultRecordJson(QString& out) const;
    // The print command's data: styled JSON (UTF-8) of an array with one FillPrintRecord copy per
    // label place of the sheet (columns × rows, each at least 1; at most kMaxDefaultRecords).
    void BuildDefaultPrintData(std::string& out) const;
    static constexpr int32_t kMaxDefaultRecords = 10000;
    // Appends (factor id, factor name) once per serial-number factor used by a bound text or code
    // with automatic serial numbers, in the order first met.
    void CollectUsedFlows(std::vector<std::pair<QString, QString>>& flows) const;
    // For each (factor id, text): every bound text and code using that factor shows the text; an
    // empty text takes its serial-number binding off and leaves its content. Repaints; no snapshot.
    void ApplyFlowTexts(const std::vector<std::pair<QString, QString>>& texts);

    // View geometry, zoom and scrolling.

    // Lays the frame out for the control's size (work area, rulers, scroll bars, zoom badge, corner
    // button), fits the paper (zoom index 10) and tells the zoom listener.
    void Layout() override;
    // Zooms to z keeping the middle of the work area in place (a paper that fits is centred),
    // places the thumbs and repaints. A z that is not above 0 changes nothing.
    void ZoomAroundCentre(float z);
    // Clamps the index to minZoomIndex..maxZoomIndex; a new index zooms to its step × fittedZoom.
    void SetZoomIndex(int32_t index);
    // Moves the paper to where the thumb says and repaints; nothing without a thumb, or when the
    // thumb fills its track.
    void ApplyHorizontalThumb();
    void ApplyVerticalThumb();
    // Moves the thumb by up to d pixels within its track and applies it; nothing without a thumb.
    void ScrollHorizontally(int32_t d);
    void ScrollVertically(int32_t d);
    // A size in pixels to design units, in place. With a dpi below 1 both become 0.
    void PixelsToDesign(int32_t& cx, int32_t& cy) const;
    // A work-area pixel point to design units (origin at paperRect's top-left corner). With a dpi
    // below 1 the result is (0, 0).
    void WindowToDesign(int32_t& px, int32_t& py) const;
    Point WindowToDesign(Point point) const;
    // Pixels per design unit at the present zoom (dpi / 2540 × zoom); 0 with a dpi below 1.
    float DesignScale() const;

    // Adding, deleting and arranging.

    // Enters a new object (id from the paper's counter; a taken id is replaced by a fresh one),
    // selects it alone and takes a snapshot of kind 2. The caller tells the selection listener.
    // Returns the object, or null for none.
    DElement* AddElement(std::unique_ptr<DElement> element);
    // Deletes the selected objects: snapshot of kind 6, repaint and the selection listener (0) when
    // any were deleted. Returns how many.
    int32_t DeleteSelected();
    // Copies of the selected objects, moved by (dx, dy) and stacked on top in the order of their
    // sources, become the selection; snapshot of kind 2. Nothing without a selection, or when the
    // copies' pictures are refused (AdmitsPictures).
    void DuplicateElements(int32_t dx, int32_t dy);
    // Aligns every selected object to the first selected by rotated bounds: 0 tops, 1 vertical
    // centres, 2 bottoms, 3 left edges, 4 horizontal centres, 5 right edges. Needs two objects;
    // snapshot of kind 4 and the properties listener when any moved.
    void AlignSelection(int32_t mode);
    // Lays three or more selected objects out in selection order from the smallest left (top),
    // with equal gaps up to the largest right (bottom), or edge to edge when they do not fit.
    // Snapshot of kind 3 and the properties listener when any moved.
    void DistributeHorizontally();
    void DistributeVertically();
    // Moves the selection as one block to the middle of the label's width (height); snapshot of
    // kind 3 and the properties listener when it moved.
    void CentreHorizontallyOnPaper();
    void CentreVerticallyOnPaper();
    // Restack with some but not all objects selected: the selection goes on top in its stacking
    // order (to the bottom in selection order), and every object is numbered again from the paper's
    // counter. Nothing when it already lies so. Snapshot of kind 3 and the selection listener.
    void BringToFront();
    void SendToBack();
    // Opens the editor of the object's class; when it is accepted, snapshot of kind 3, the
    // properties listener and true. Serial-number texts have no editor: false.
    bool EditElement(DElement* element);
    // Copies the selection to the clipboard and, only when that succeeded, deletes it. True when
    // something was copied and deleted.
    virtual bool Cut();

    // Pictures and icon outlines dropped from the library lists (UIBaseCanvasDrops.cpp). Each becomes
    // a new element with the given bounds in design units (a path element filled with colour 0), the
    // only selection, with a snapshot of kind 2; the selection listener is told. False, with nothing
    // inserted, for a null picture or an empty outline, or a picture that AdmitsPictures refuses.
    bool InsertPicture(const QImage& image, const Rect& design);
    bool InsertIconPath(const QPainterPath& outline, const Rect& design);
    // The same at a rectangle in window points: the element's top-left corner is the rectangle's,
    // its size the picture's pixels or the outline's bounds at the present zoom.
    bool DropImage(const QImage& image, const Rect& windowRect);
    bool DropPath(const QPainterPath& outline, const Rect& windowRect);
    // Whether the label's pictures, `added` pixels more and `removed` fewer, stay within the picture
    // budget that its readers keep (model/design/PicturePixels.h). When not, the user is told that
    // the label would be too large.
    bool AdmitsPictures(int64_t added, int64_t removed = 0) const;
    // Whether a grid's record keeps the whole field name (DGrid::FieldNameFits). When not, the
    // user is told that the name is too long.
    bool AdmitsGridFieldName(const QString& name) const;
    // Whether a rectangle in window points meets both the paper and the visible work area.
    bool MeetsVisiblePaper(const Rect& windowRect) const;
    // Makes the element with this id the only selection, tells the selection listener and repaints;
    // nothing when no element has the id.
    void SelectElementById(int32_t id);

    // Pointer and keyboard. Points are window points; Ctrl, Shift and Alt are the host's.

    // The frame's buttons, bars and zoom knob; else on the work area: the format painter, the
    // selection tool (handle, object, rubber band, Ctrl toggles, Ctrl+Alt duplicates) or a tool
    // that inserts at once or draws its shape by dragging.
    void OnMouseDown(Point point) override;
    // Drags a thumb or the zoom knob, or follows the drag of the work area; without a button
    // tracks the hovered object, the cursor and the tooltip (why the hovered object cannot be
    // drawn, when it cannot).
    void OnMouseMove(Point point) override;
    // Ends the drag: applies the format painter, selects by band, builds the drawn shape, or takes
    // the snapshot of a move (kind 4), resize (5) or duplicate (2). A release without movement
    // changes nothing.
    void OnMouseUp(Point point) override;
    // Edits the object under the point, or the paper.
    void OnDbClick(Point point) override;
    // delta: 120 per notch. Ctrl zooms one step (not handled); otherwise scrolls the bar under the
    // point, else the vertical one.
    bool OnMouseWheel(uint32_t keyFlags, int32_t delta, Point point) override;
    // Arrows move the selection, Delete, Ctrl+A/C/X/V/Y/Z, Shift+H and Shift+V straighten lines.
    bool OnKeyDown(uint32_t key, uint32_t shiftState) override;
    // The first selected object, from the top, with a resize handle at the design point; result
    // then holds the handle, the object and its bounds (its resize begun with beginResize).
    bool HitTestHandle(Point design, HitResult& result, bool beginResize);
    // The topmost object whose body holds the design point; null for none.
    DElement* HitTestElement(Point design) const;

    // Painting.

    // The whole control through off-screen pictures: rulers, work area with paper and objects,
    // zoom badge, scroll bars and the corner button.
    void DrawContent(QPainter& dc, const Rect& rect) override;
    // The label at the printer's resolution, one pixel per dot, or a sheet of labels with its
    // margins and gaps, as PNG bytes: transparent white around and between the labels. False (out
    // untouched) with a dpi below 1, a label without pixels, a picture too large, or no PNG encoder.
    bool RenderToPng(std::vector<uint8_t>& out);
    // Why the label cannot print whole: the refusal of the first printable object, from the lowest
    // id, that cannot be drawn (DElement::Refusal); empty when every one can.
    QString PrintRefusal() const;

    // Supplied by the designer canvas.
    // Inserts add their object through AddElement and return whether one was added (the surface
    // then notifies the selection listener). Edits change the object in place when accepted and
    // take no snapshot themselves. Design points are in design units.

    // Writes the selected objects to the clipboard; the objects stay unchanged. True on success.
    virtual bool CopyToClipboard() = 0;
    // True when objects were pasted.
    virtual bool PasteFromClipboard() = 0;
    virtual bool CanPaste() = 0;
    // True when the label's RFID object was created, changed or removed.
    virtual bool EditRfid() = 0;
    virtual bool InsertTable(Point point) = 0;
    virtual bool InsertText(bool multiline, Point point) = 0;
    virtual bool InsertImage(Point point) = 0;
    virtual bool InsertBarcode(Point point) = 0;  // the surface ignores the result
    virtual bool InsertBarcode2D(Point point) = 0;
    virtual bool InsertWordArt(Point point) = 0;
    virtual bool InsertGrid(Point point) = 0;
    virtual bool EditPaper() = 0;
    virtual bool EditLine(DLine& line) = 0;
    virtual bool EditBox(DBox& box) = 0;
    virtual bool EditEllipse(DEllipse& ellipse) = 0;
    virtual bool EditDiamond(DDiamond& diamond) = 0;
    virtual bool EditTriangle(DTriangle& triangle) = 0;
    virtual bool EditTable(DTable& table) = 0;
    virtual bool EditMultilineText(DLabelMultiline& text) = 0;
    virtual bool EditSinglelineText(DLabelSingleline& text) = 0;
    virtual bool EditImage(DImage& image) = 0;
    virtual bool EditBarcode(DBarcode& barcode) = 0;
    virtual bool EditBarcode2D(DBarcode2D& code) = 0;
    virtual bool EditPath(DPath& icon) = 0;
    virtual bool EditWordArt(DWordArt& art) = 0;
    virtual bool EditGrid(DGrid& grid) = 0;
    // 0 to 7 the resize handles, kMoveCursor, kArrowCursor.
    virtual void SetHandleCursor(int32_t code) = 0;

    // Fields.

    // Format painter: what it took from the first selected text.
    int32_t painterAngle = 0;
    int32_t painterTextColor = 0;  // COLORREF
    int32_t painterBackColor = -1;
    LOGFONTW painterFont;  // height 20, weight 400, "Arial"

    // Frame of the view (Layout), control-local. An empty thumb: that axis does not scroll.
    int32_t pressTarget = kPressWork;
    Rect cornerRect;  // the rotate-label button
    Rect upArrowRect;
    Rect downArrowRect;
    Rect vTrackRect;
    Rect leftArrowRect;
    Rect rightArrowRect;
    Rect hTrackRect;
    Rect hThumbRect;
    Rect vThumbRect;
    Rect pressRect;  // the thumb or knob as it was when pressed
    Point pressPoint;

    // Zoom: zoomTable[zoomIndex] × fittedZoom, 1/32 to 32.
    int32_t minZoomIndex = 0;
    int32_t maxZoomIndex = 20;
    int32_t zoomIndex = 10;
    int32_t pressZoomIndex = 10;
    std::array<float, kZoomSteps> zoomTable{1.0f / 32, 1.0f / 16, 1.0f / 12, 1.0f / 8, 1.0f / 7, 1.0f / 6, 1.0f / 5,
                                            1.0f / 4,  1.0f / 3,  1.0f / 2,  1,        2,        3,        4,
                                            5,         6,         7,         8,        12,       16,       32};
    Rect zoomBadgeRect;  // slider and percentage, bottom left
    Rect zoomKnobRect{0, 0, 7, 12};
    int32_t paperMargin = 20;  // pixels kept around the paper when fitted and scrolled
    int32_t rulerSize = 18;
    int32_t wizardOption = 1;  // handed to every object wizard
    QString labelName;
    float fittedZoom = 1.0f;
    float zoom = 1.0f;

    int32_t tool = 0;  // element type code of what the next press creates; 0 selection
    int32_t selectionCounter = 0;
    bool rulersVisible = true;
    bool gridVisible = false;
    bool painterMode = false;
    bool liveDragNotify = true;  // drags tell the properties listener on every move, else on release
    bool painterPressed = false;
    int32_t dragMode = kDragNone;
    Point dragStart;  // design units: the press, the previous move step, the mouse now
    Point dragLast;
    Point dragCurrent;
    Point mouseInWork;  // pixels from the work area's top-left corner
    Rect workRect;
    Rect paperRect;  // whole pixels, work-area frame
    Rect vRulerRect;
    Rect hRulerRect;
    int32_t ctrlStepX = 1;  // design units moved by Ctrl+arrows
    int32_t ctrlStepY = 1;
    float paperLeftF = 0;  // paper edges in fractional pixels, work-area frame
    float paperRightF = 0;
    float paperTopF = 0;
    float paperBottomF = 0;

    // The label. The picture store outlives the snapshots and objects that point into it.
    DPaper paper;
    PictureStore pictures;
    ElementMap elements;
    std::map<int32_t, DElement*> selection;  // selection mark → object; not owning
    HitResult hit = NoHit();                 // last handle hit test
    DElement* hoverElement = nullptr;        // under the mouse while no button is down

    // Listeners, not owned.
    OnCheckIndexChangedListener* toolListener = nullptr;
    OnSelectItemsChangedListener* selectionListener = nullptr;
    OnZoomChangedListener* zoomListener = nullptr;
    OnCanvasResetListener* resetListener = nullptr;
    OnPropetiesChangedListener* propertiesListener = nullptr;
    OnDataSourceChangedListener* dataSourceListener = nullptr;
    OnFormatPainterListener* painterListener = nullptr;
    OnStatusChangedListener* statusListener = nullptr;

    // The current format, kept for new objects while nothing is selected.
    bool defaultInverse = false;
    LOGFONTW defaultFont;  // height -12, weight 400, "宋体"
    int32_t defaultTextColor = 0;       // COLORREF
    int32_t defaultTextBackColor = -1;  // none
    int32_t defaultFillColor = -1;
    int32_t defaultLineColor = 0;
    int32_t defaultLineWidth = 20;
    int32_t defaultLineStyle = 0;
    int32_t defaultHAlign = 0;
    int32_t defaultVAlign = 0;

protected:
    // handle, index and row -1, no object.
    static HitResult NoHit();
    // The host widget of the manager; null when there is none.
    QWidget* OwnerWindow() const;
    // Drops the pointers to objects that are about to be replaced or deleted.
    void ForgetPointedElements();
    // The host lays its tree out again (this surface's Layout included) and repaints.
    void RelayoutHost();
    // After undo or redo replaced the objects.
    void AfterRestore(bool resized);
    // After an arranging command moved objects: repaint, snapshot, the properties listener.
    void Arranged(int32_t kind);
    // After NewLabel or LoadLabel filled the surface.
    void ShowLabel(int32_t undoKind);

    // The parts of the picture, in control-local pixels. The rulers set ctrlStepX and ctrlStepY;
    // the work area puts a grid dot every sx and sy pixels (the ruler steps).
    void DrawRulerCorner(QPainter& g);
    void DrawHorizontalRuler(QPainter& g);
    void DrawVerticalRuler(QPainter& g);
    // The work area: the parts whose look changed since the last paint are drawn again into the
    // kept picture (all of it when what lies under the objects changed), which then goes onto g.
    void DrawWorkArea(QPainter& g, float sx, float sy);
    // What the work area shows now: what lies under the objects, each object's look and the look
    // of the overlays.
    CanvasBuffers::ShownWork LookOfWork(float sx, float sy, float scale);
    // Draws the work picture anew inside damage (work-area pixels), or wholly when full.
    void PaintWork(QImage& picture, const CanvasBuffers::ShownWork& now, const QRegion& damage, bool full);
    // Over the objects: the selection's handles and the feedback of the drag under way.
    void DrawWorkOverlays(QPainter& w, float scale);
    // Orange lines where an edge or centre of a moved object meets one of an unmoved object.
    void DrawAlignmentGuides(QPainter& g, float scale);
    void DrawZoomBadge(QPainter& g);
    void DrawHorizontalScrollBar(QPainter& g);
    void DrawVerticalScrollBar(QPainter& g);

private:
    // Design units (0.01 mm) per inch, and the grey around the paper.
    static constexpr int32_t kDesignPerInch = 2540;
    static constexpr QRgb kFrameGrey = 0xFFC0C0C0;

    // Paper size in pixels at a zoom; 0 with a dpi below 1.
    float PaperPixelsX(float atZoom) const;
    float PaperPixelsY(float atZoom) const;
    void StorePaperEdges(float left, float right, float top, float bottom);
    // Gives every object of `order` a new id from the paper's counter, in that order, as the new map.
    void Renumber(std::vector<std::unique_ptr<DElement>> order);
    std::vector<std::unique_ptr<DElement>> TakeAllElements();
    // Moves each selected object; true when any moved.
    bool DistributeAlong(bool horizontal);
    bool CentreAlong(bool horizontal);

    // Pointer steps (UIBaseCanvasInput.cpp).
    void PressWork(Point local);
    void PressWithSelectTool(Point design);
    void PressWithCreationTool(Point design);
    void MoveInWork(Point local);
    void ReleaseFormatPainter();
    void ReleaseDrag();
    void SelectByBand();
    void FinishShape();
    void RotateLabel();
    bool MoveSelectionByKey(uint32_t key);
    bool StraightenSelectedLines(bool horizontal);
    bool CtrlDown() const;
    bool ShiftDown() const;
    bool AltDown() const;
    // zoomKnobRect for zoomIndex, from the sizes of the slider's pictures.
    void PlaceZoomKnob();

    UndoHistory undo_;
    CanvasBuffers buffers_;  // off-screen pictures kept between paints
};

}  // namespace morvak
