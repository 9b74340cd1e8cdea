#pragma once
// The print list: the control that shows a label's print items, one per printed sheet, in the
// preview-and-print window. It loads one label from its file bytes, learns from the label's
// elements which data fields are keywords, which the user may edit in the preview, which take
// serial numbers and which carry a format, and keeps the items with a status each. The window
// appends the items; the list owns them. The form operations hand the editable fields of an item's
// data rows to the data-entry forms and write the edited values back.
//
// Only elements bound to a data field take part in the analysis: single-line and multi-line texts,
// 2-D codes and 1-D barcodes, visited in ascending id order. Where several elements share a field,
// the first decides its serial-number factor and its format; keywords and editable fields keep
// every element (a name may appear twice).
//
// Main thread only.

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
#include "printing/jobs/PrintListItem.h"
#include "ui/UIControl.h"

namespace morvak {

class UIBasePrint : public UIControl {
public:
    explicit UIBasePrint(UIBaseManager* manager);
    ~UIBasePrint() override;

    // Replaces the label with the one in the bytes, read for printing (no design mode), keeps the
    // bytes and the label's path (may be empty) and analyses its fields. 0 on success; -1 when the
    // bytes are not a readable label, the list then being empty and not loaded (the window shows
    // "载入标签文件失败！").
    int LoadLabel(const uint8_t* data, size_t size, const QString& path = QString());
    // Drops the items, the analysis, the elements and pictures, the bytes and the path.
    void ClearLabel();
    // Drops every item.
    void ClearItems();
    // Fills the keyword, editable, serial-number and format collections from the elements.
    void AnalyseLabelFields();

    int ItemCount() const { return static_cast<int>(items_.size()); }
    // The item at index, or null outside the items.
    PrintListItem* Item(int index);
    const PrintListItem* Item(int index) const;
    PrintListItem& AppendItem(Json::Value value);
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
    // Writes every entry of every map into its item's row as a string member (added when missing).
    // Maps of no item, rows that do not exist and items that hold no record are skipped. True when
    // at least one value was written; the caller then repaints.
    bool ApplyFormInput(const FormInputMapArray& rows);
    bool ApplyFormInput(const FormInputMap& map);

    bool IsLoaded() const { return loaded_; }
    const DPaper& Paper() const { return paper_; }
    const QString& LabelPath() const { return labelPath_; }
    const QString& LabelId() const { return paper_.labelId; }
    // A copy of the loaded label-file bytes; the window loads its print context from them.
    const std::vector<uint8_t>& LabelBytes() const { return labelBytes_; }
    const ElementMap& Elements() const { return elements_; }
    const QStringList& KeywordFields() const { return keywordFields_; }
    const std::vector<InputField>& InputFields() const { return inputFields_; }

    int32_t copiesFactor = 1;       // multiplies the copies shown with every item; at least 1
    bool defaultValueMode = false;  // an element whose field the record lacks shows its own text
    OnDataItemDbClickListener* itemDbClickListener = nullptr;  // not owned

protected:
    // The editable fields of one data row of an item (null: no item, every value empty).
    void FillFormEntries(FormInputMap& map, const Json::Value* item, int32_t row) const;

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

    std::vector<std::unique_ptr<PrintListItem>> items_;
};

}  // namespace morvak
