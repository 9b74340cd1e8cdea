/*
 * Keeps one status byte per item, plus maps by index of values set or appended one by one and of
 * non-empty status texts. Other values are rebuilt from the shared sheets on every read. Each
 * accessor checks the index against the status count, which is the item count.
 */
#include "printing/jobs/PrintListItems.h"

#include <algorithm>

namespace morvak {

void PrintListItems::Clear()
{
    sheets_.reset();
    kept_.clear();
    statuses_.clear();
    texts_.clear();
}

void PrintListItems::Assign(std::shared_ptr<const PrintSheets> sheets)
{
    Clear();
    // The cap keeps every index within int.
    const int64_t count = sheets ? std::min(sheets->ItemCount(), kMaxItems) : 0;
    sheets_ = std::move(sheets);
    statuses_.assign(static_cast<size_t>(count), PrintListItem::kNew);
}

void PrintListItems::Append(Json::Value value)
{
    if (Count() >= kMaxItems) return;
    // Appended items lie past the sheets' items, so only kept_ ever holds them.
    kept_[Count()] = std::move(value);
    statuses_.push_back(PrintListItem::kNew);
}

PrintListItem PrintListItems::At(int index) const
{
    PrintListItem item;
    if (!Has(index)) return item;
    item.value = Value(index);
    item.status = Status(index);
    const auto text = texts_.find(index);
    if (text != texts_.end()) item.statusText = text->second;
    return item;
}

Json::Value PrintListItems::Value(int index) const
{
    if (!Has(index)) return Json::Value();
    const auto kept = kept_.find(index);
    // A kept value wins over the sheets', so SetValue overrides items made from print data.
    if (kept != kept_.end()) return kept->second;
    return sheets_ ? sheets_->Item(index) : Json::Value();
}

void PrintListItems::SetValue(int index, Json::Value value)
{
    if (Has(index)) kept_[index] = std::move(value);
}

int32_t PrintListItems::Status(int index) const
{
    return Has(index) ? int32_t{statuses_[static_cast<size_t>(index)]} : int32_t{PrintListItem::kNew};
}

void PrintListItems::SetStatus(int index, int32_t status, const QString& text)
{
    if (!Has(index)) return;
    // One signed byte holds every Status from −1 to 3. An empty text erases the entry, so texts_
    // holds only items with something to say.
    statuses_[static_cast<size_t>(index)] = static_cast<int8_t>(status);
    if (text.isEmpty())
        texts_.erase(index);
    else
        texts_[index] = text;
}

}  // namespace morvak
