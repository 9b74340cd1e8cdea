#pragma once
// The print list: the control that shows a label's print items, one per printed sheet, in the
// preview-and-print window. It loads one label from its file bytes, learns from the label's
// elements which data fields are keywords, which the user may edit in the preview, which take
// serial numbers and which carry a format, and keeps the items with a status each. The window
// sets the items (made from print data when they are asked for, PrintListItems) or appends them
// one by one; the list owns them. The form operations hand the editable fields of an item's data
// rows to the data-entry forms and write the edited values back.
//
// The view shows every item as a scaled picture of the sheet filled with the item's data, one under
// the other, with a vertical scroll bar and a toggle between fitting one item to the list's height
// and filling its width (PrintListGeometry). A double click on an item asks the listener to edit
// it. Painting gives the list's own elements each cell's data, so after a paint they show the last
// record painted; the label's own texts stay in their raw contents and in LabelBytes().
//
// Only elements bound to a data field take part in the analysis: single-line and multi-line texts,
// 2-D codes and 1-D barcodes, visited in ascending id order. Where several elements share a field,
// the first decides its serial-number factor and its format; keywords and editable fields keep
// every element (a name may appear twice).
//
// Main thread only.

#include <QColor>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "data/FormInputMap.h"
#include "data/FormInputMapArray.h"
#include "model/design/DPaper.h"
#include "model/design/ElementMap.h"
#include "model/design/PictureStore.h"
#include "printing/jobs/BoundField.h"
#include "printing/jobs/InputField.h"
#include "printing/jobs/PrintListGeometry.h"
#include "printing/jobs/PrintListItem.h"
#include "printing/jobs/PrintListItems.h"
#include "printing/jobs/PrintPictureCache.h"
#include "ui/UIControl.h"

namespace morvak {

class DElement;

class UIBasePrint : public UIControl {
public:
    // Resource pictures of the view.
    enum Bitmap : uint32_t {
        kDownArrowOff = 12521,
        kDownArrow = 12522,
        kThumb = 12525,
        kThumbDragged = 12526,
        kItemShadow = 12527,
        kUpArrowOff = 12528,
        kUpArrow = 12529,
        kUpArrowHeld = 12530,
        kTrack = 12531,
        kWidthModeToggle = 12532,
        kFitModeToggle = 12533,
    };
    // What the mouse is doing on the scroll bar.
    enum MouseState : int32_t { kMouseIdle = 0, kMouseOnUpArrow = 2, kMouseOnDownArrow = 4, kMouseDragsThumb = 6 };

    explicit UIBasePrint(UIBaseManager* manager);
    ~UIBasePrint() override;

    // The first and the last item in view; -1 when there is none.
    virtual int FirstVisibleItem() const;
    virtual int LastVisibleItem() const;
    // Item width and height from the list's size and the sheet, and the content's extent.
    virtual void ComputeItemLayout();

    // Replaces the label with the one in the bytes, read for printing (no design mode), keeps the
    // bytes and the label's path (may be empty) and analyses its fields. 0 on success; -1 when the
    // bytes are not a readable label, the list then being empty and not loaded (the window shows
    // "载入标签文件失败！").
    int LoadLabel(const uint8_t* data, size_t size, const QString& path = QString());
    // Drops the items, the analysis, the elements and pictures, the bytes and the path.
    void ClearLabel();
    // Drops every item and every cached picture, then lays out again.
    void ClearItems();
    // Fills the keyword, editable, serial-number and format collections from the elements.
    void AnalyseLabelFields();

    int ItemCount() const { return items_.Count(); }
    bool HasItem(int index) const { return items_.Has(index); }
    // The item at index with its status; an empty new item outside the items.
    PrintListItem Item(int index) const { return items_.At(index); }
    Json::Value ItemValue(int index) const { return items_.Value(index); }
    int32_t ItemStatus(int index) const { return items_.Status(index); }
    // Replaces an item's value and forgets its decoded pictures; nothing outside the items.
    void SetItemValue(int index, Json::Value value);
    // Replaces the items with the sheets' (dropping every cached picture) and lays out again.
    void SetItems(std::shared_ptr<const PrintSheets> sheets);
    // Appends an item and lays out again.
    void AppendItem(Json::Value value);
    // Sets an item's status and its text (empty when none is given); an index outside the items
    // does nothing.
    void SetRecordStatus(int index, int32_t status, const QString& text = QString());

    // The format of the first element bound to name that carries one; false when none does.
    bool FindBoundField(const QString& name, BoundField& out) const;
    // Replaces out with the serial-number factor ids, ascending.
    void GetSerialFactorIds(QStringList& out) const;
    // Replaces out with the field names that take numbers from the factor, ascending.
    void GetSerialFieldsOfFactor(const QString& factorId, QStringList& out) const;
    // Replaces out with the non-empty field names of the pictures, texts, 2-D codes and 1-D
    // barcodes, in element-id order, repeats kept.
    void GetBoundFieldNames(QStringList& out) const;

    // Form input. Each map holds one entry per editable field (the first element of a name decides
    // its kind and definition) with the field's text in the data row. Nothing is made while the
    // label has no editable field.
    //
    // Clears map, then fills it for row 0 of the item: values empty when there is no such item.
    void GetFormInputMap(int itemIndex, FormInputMap& map) const;
    // Appends one map per data row of the item: one for an object or null value, one per element
    // of an array, none for any other value or an index outside the items.
    void GetFormInputRows(int itemIndex, FormInputMapArray& rows) const;
    // GetFormInputRows for every item in order.
    void GetAllFormInputRows(FormInputMapArray& rows) const;
    // Writes every entry of every map into its item's row as a string member (added when missing)
    // and forgets that item's decoded pictures. Maps of no item, rows that do not exist and items
    // that hold no record are skipped. True when at least one value was written; the caller then
    // repaints.
    bool ApplyFormInput(const FormInputMapArray& rows);
    bool ApplyFormInput(const FormInputMap& map);

    // Forgets the decoded pictures of an item whose values the caller changed.
    void DropItemPictures(int index) { pictureCache_.DropItem(index); }

    // View. Points are in window coordinates, as the manager hands them.
    //
    // listRect, toggle and scroll bar for the control's size, the items, then the scroll position
    // kept within the content and the thumb; repaints.
    void Layout() override;
    // Arrows step the thumb by 10 pixels, a press on the thumb starts dragging it, the toggle
    // switches fit mode and lays out again.
    void OnMouseDown(Point point) override;
    void OnMouseUp(Point point) override;
    // Drags the thumb while it is held.
    void OnMouseMove(Point point) override;
    // The item under the point goes to the listener, when the label has editable fields.
    void OnDbClick(Point point) override;
    // With a thumb: 10 pixels down for a turn towards the user, up otherwise; true when used.
    bool OnMouseWheel(uint32_t keyFlags, int32_t delta, Point point) override;
    // Background, scroll bar, the items in view, the toggle.
    void DrawContent(QPainter& dc, const Rect& rect) override;
    // Moves the thumb by dy pixels within the track and scrolls after it; false when it cannot.
    bool MoveThumbBy(int32_t dy);
    // Scrolls the content to where the thumb stands and repaints.
    void ScrollToThumb();
    // Scrolls item index to the top when the content is taller than the list (the print window
    // follows the item being printed).
    void ScrollItemToTop(int index);
    // Track, arrows and thumb, with origin the control's top-left corner in dc.
    void DrawScrollBar(QPainter& dc, Point origin);
    // One item into rect: its shadow, the sheet with a label per data row, copies, number and status.
    // Nothing for an index outside the items or a sheet without width or height.
    void PaintRecord(QPainter& dc, const Rect& rect, int index);
    // text with its top-left corner at point: eight copies one pixel around it in the outline colour,
    // then the text in white, in the control's font.
    void DrawHaloText(QPainter& dc, const QString& text, Point point, const QColor& outline);
    uint32_t UpArrowBitmap() const;
    uint32_t DownArrowBitmap() const;
    const PrintListGeometry& Geometry() const { return geometry_; }
    bool FitMode() const { return geometry_.fitMode; }

    bool IsLoaded() const { return loaded_; }
    const DPaper& Paper() const { return paper_; }
    const QString& LabelPath() const { return labelPath_; }
    const QString& LabelId() const { return paper_.labelId; }
    // A copy of the loaded label-file bytes; the window loads its print context from them.
    const std::vector<uint8_t>& LabelBytes() const { return labelBytes_; }
    const ElementMap& Elements() const { return elements_; }
    const QStringList& KeywordFields() const { return keywordFields_; }
    const std::vector<InputField>& InputFields() const { return inputFields_; }

    // The copies an item prints (and shows) before copiesFactor: its records' own, or 1 without
    // copiesFromRecords.
    int32_t ItemCopies(const Json::Value& value) const;

    int32_t copiesFactor = 1;       // multiplies the copies shown with every item; at least 1
    bool copiesFromRecords = true;  // off: every item prints once (times copiesFactor)
    bool defaultValueMode = false;  // an element whose field the record lacks shows its own text
    OnDataItemDbClickListener* itemDbClickListener = nullptr;  // not owned

    int32_t mouseState = kMouseIdle;

protected:
    // The editable fields of one data row of an item (null: no item, every value empty).
    void FillFormEntries(FormInputMap& map, const Json::Value* item, int32_t row) const;
    // The sheet and the item count as the geometry takes them.
    PrintListGeometry::Content ListContent() const;
    Point ToLocal(Point window) const;
    // Lays the control out with painting off, then repaints the whole window.
    void RelayoutAll();

    // Painting of one item.
    //
    // A label per data row of the item, cell by cell across the sheet whose top-left corner is at
    // origin, scale pixels per label unit.
    void PaintCells(QPainter& dc, const Json::Value& item, int index, Point origin, double scale);
    // The label of one data row, into a painter whose origin is the label's top-left corner and
    // whose clip is the label: background, then the elements.
    void PaintLabel(QPainter& g, const Json::Value& item, int index, int32_t row, Size size, float scale);
    // Gives a text, code or grid the row's data; false when the element is not drawn for this row.
    bool FillElement(DElement& element, const Json::Value* record);
    // The copies, the item's number and its status; the number and the status in the band of that
    // height at the sheet's top (none: over the sheet).
    void DrawItemTexts(QPainter& dc, const PrintListItem& item, int index, const Rect& sheet, int32_t band);

    PrintListGeometry geometry_;
    Rect dragThumbRect;  // the thumb when its drag began
    int32_t dragStartX = 0;
    int32_t dragStartY = 0;

    DPaper paper_;
    bool loaded_ = false;
    QString labelPath_;
    std::vector<uint8_t> labelBytes_;
    PictureStore pictures_;  // declared before the elements, which point into it
    ElementMap elements_;

    QStringList keywordFields_;
    std::vector<InputField> inputFields_;
    std::set<QString> serialFactorIds_;
    std::map<QString, QString> serialFieldFactor_;  // field name → factor id
    std::map<QString, BoundField> boundFormats_;    // field name → format

    PrintListItems items_;
    PrintPictureCache pictureCache_;
};

}  // namespace morvak
