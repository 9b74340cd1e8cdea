/*
 * Implements the print list's data side: it loads a label, analyses the label's bound elements
 * into lookup tables, holds the items, and converts between items and form maps. LoadLabel clears
 * everything first, reads the bytes, then calls AnalyseLabelFields, which fills the keyword,
 * editable, serial and format tables that the form and serial functions read later. The form path
 * runs from the item value through FillFormEntries to the dialog, then through ApplyFormInput to
 * SetItemValue, which replaces the value and drops that item's cached pictures. Changes to the set
 * of items call Layout, so the view and the scroll bar follow the new count.
 */
#include "printing/jobs/dialogs/UIBasePrint.h"

#include <QDebug>
#include <optional>
#include <utility>

#include "model/design/ElementBinding.h"
#include "model/design/LabelReader.h"
#include "printing/jobs/PrintRecords.h"

namespace morvak {

namespace {

// How the form shows a bound element's field.
InputField InputFieldOf(const ElementBinding& binding)
{
    // Single-line texts keep their own edit type and options, barcodes get kind 0, and every other
    // bound kind gets -1 with no options.
    switch (binding.type) {
    case ElementType::SingleLineText: return {binding.editType, binding.dataSource, binding.editOptions};
    case ElementType::Barcode: return {0, binding.dataSource, QString()};
    default: return {-1, binding.dataSource, QString()};
    }
}

}  // namespace

UIBasePrint::UIBasePrint(UIBaseManager* manager) : UIControl(manager)
{
    // The font height is set before the first layout, because the item texts are measured with
    // this font.
    font.lfHeight = 16;
    Layout();
}

int32_t UIBasePrint::ItemCopies(const Json::Value& value) const
{
    return copiesFromRecords ? RecordCopies(value) : 1;
}

// The members free the items, the elements and then their pictures.
UIBasePrint::~UIBasePrint() = default;

int UIBasePrint::LoadLabel(const uint8_t* data, size_t size, const QString& path)
{
    // Clearing first means a failed read leaves an empty, unloaded list rather than the old label.
    ClearLabel();
    // Null data counts as a damaged label without calling the reader; the last argument, false,
    // reads the label for printing rather than for design.
    const LabelReadResult read = data ? ReadLabelBytes(data, size, paper_, elements_, pictures_, false)
                                      : LabelReadResult{LabelStatus::Damaged, QString(), "no bytes"};
    if (!read.Ok()) {
        qWarning().noquote() << "print list: label not loaded:" << QString::fromStdString(read.detail);
        Layout();
        return -1;
    }
    // The bytes are copied only after a successful read; LabelBytes returns this copy.
    labelBytes_.assign(data, data + size);
    labelPath_ = path;
    loaded_ = true;
    AnalyseLabelFields();
    Layout();
    return 0;
}

void UIBasePrint::ClearLabel()
{
    // The items are dropped before the elements and pictures they are painted from.
    ClearItems();
    keywordFields_.clear();
    inputFields_.clear();
    serialFactorIds_.clear();
    serialFieldFactor_.clear();
    boundFormats_.clear();
    loaded_ = false;
    // The elements are cleared before the picture store they point into.
    elements_.clear();
    pictures_.Clear();
    paper_ = DPaper();
    labelBytes_.clear();
    labelPath_.clear();
}

void UIBasePrint::ClearItems()
{
    items_.Clear();
    // Cached pictures are kept per item index, so they go with the items.
    pictureCache_.Clear();
    Layout();
}

void UIBasePrint::SetItems(std::shared_ptr<const PrintSheets> sheets)
{
    items_.Assign(std::move(sheets));
    // The cached pictures belong to the old items' indices.
    pictureCache_.Clear();
    Layout();
}

void UIBasePrint::AnalyseLabelFields()
{
    // Every analysis starts from empty tables, so calling it twice does not repeat names.
    keywordFields_.clear();
    inputFields_.clear();
    serialFactorIds_.clear();
    serialFieldFactor_.clear();
    boundFormats_.clear();
    for (const auto& [id, element] : elements_) {
        const std::optional<ElementBinding> binding = BindingOf(*element);
        // Elements with no binding or no field name take no part.
        if (!binding || binding->dataSource.isEmpty()) continue;
        const QString& name = binding->dataSource;
        if (binding->keyword) keywordFields_.append(name);
        if (binding->previewEditable) inputFields_.push_back(InputFieldOf(*binding));
        // A serial field needs both auto-serial and a factor id; emplace keeps the factor of the
        // first element for each name, as elements are visited in ascending id order.
        if (binding->autoSerial && !binding->serialFactorId.isEmpty()) {
            serialFactorIds_.insert(binding->serialFactorId);
            serialFieldFactor_.emplace(name, binding->serialFactorId);
        }
        // emplace keeps the first format for a name, so later elements bound to the same name with
        // other formats are ignored.
        if (!binding->format.isEmpty()) boundFormats_.emplace(name, BoundField{binding->formatType, binding->format});
    }
}

void UIBasePrint::AppendItem(Json::Value value)
{
    items_.Append(std::move(value));
    Layout();
}

void UIBasePrint::SetItemValue(int index, Json::Value value)
{
    // An index outside the items is ignored without notice, and no layout follows because the
    // count does not change.
    if (!HasItem(index)) return;
    items_.SetValue(index, std::move(value));
    // The item's cached pictures were decoded from its old values.
    DropItemPictures(index);
}

void UIBasePrint::SetRecordStatus(int index, int32_t status, const QString& text)
{
    items_.SetStatus(index, status, text);
}

bool UIBasePrint::FindBoundField(const QString& name, BoundField& out) const
{
    const auto found = boundFormats_.find(name);
    if (found == boundFormats_.end()) return false;
    out = found->second;
    return true;
}

void UIBasePrint::GetSerialFactorIds(QStringList& out) const
{
    out.clear();
    // Iterating the std::set gives the ids in ascending order.
    for (const QString& id : serialFactorIds_) out.append(id);
}

void UIBasePrint::GetSerialFieldsOfFactor(const QString& factorId, QStringList& out) const
{
    out.clear();
    // A scan of the name-ordered map, so the names come out ascending.
    for (const auto& [name, id] : serialFieldFactor_)
        if (id == factorId) out.append(name);
}

void UIBasePrint::GetBoundFieldNames(QStringList& out) const
{
    out.clear();
    for (const auto& [id, element] : elements_) {
        const QString name = BoundFieldName(*element);
        if (!name.isEmpty()) out.append(name);
    }
}

void UIBasePrint::FillFormEntries(FormInputMap& map, const Json::Value* item, int32_t row) const
{
    for (const InputField& field : inputFields_) {
        // An existing entry wins: the first InputField of a name decides its entry, and a second
        // element bound to the same name adds nothing.
        if (map.entries.contains(field.name)) continue;
        FormInputEntry entry{field.kind, QString(), field.definition, QString()};
        // Without an item, the value stays empty.
        if (item) RowMemberWideText(*item, row, field.name, entry.value);
        map.entries.emplace(field.name, std::move(entry));
    }
}

void UIBasePrint::GetFormInputMap(int itemIndex, FormInputMap& map) const
{
    map.Clear();
    if (inputFields_.empty()) return;
    map.itemIndex = itemIndex;
    map.row = 0;
    // ItemValue is read even for a missing index; the result is used only when HasItem holds.
    const Json::Value value = ItemValue(itemIndex);
    FillFormEntries(map, HasItem(itemIndex) ? &value : nullptr, 0);
}

void UIBasePrint::GetFormInputRows(int itemIndex, FormInputMapArray& rows) const
{
    if (inputFields_.empty() || !HasItem(itemIndex)) return;
    const Json::Value value = ItemValue(itemIndex);
    const Json::ArrayIndex count = DataRowCount(value);
    for (Json::ArrayIndex row = 0; row < count; ++row) {
        auto map = std::make_unique<FormInputMap>();
        map->itemIndex = itemIndex;
        map->row = static_cast<int32_t>(row);
        FillFormEntries(*map, &value, map->row);
        rows.maps.push_back(std::move(map));
    }
}

void UIBasePrint::GetAllFormInputRows(FormInputMapArray& rows) const
{
    // Maps from every item go into the one array, in item order and then row order.
    for (int index = 0; index < ItemCount(); ++index) GetFormInputRows(index, rows);
}

bool UIBasePrint::ApplyFormInput(const FormInputMapArray& rows)
{
    bool written = false;
    // Every map is applied, even after one has written; null maps are skipped.
    for (const std::unique_ptr<FormInputMap>& map : rows.maps)
        if (map && ApplyFormInput(*map)) written = true;
    return written;
}

bool UIBasePrint::ApplyFormInput(const FormInputMap& map)
{
    if (inputFields_.empty() || !HasItem(map.itemIndex)) return false;
    Json::Value value = ItemValue(map.itemIndex);
    bool written = false;
    for (const auto& [name, entry] : map.entries)
        if (SetRowMemberWide(value, map.row, name, entry.value)) written = true;
    // The item is replaced once, after all its entries, and only when something changed, so its
    // cached pictures are kept otherwise.
    if (written) SetItemValue(map.itemIndex, std::move(value));
    return written;
}

}  // namespace morvak
