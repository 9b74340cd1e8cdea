#include "model/file/CutFieldNames.h"

#include <json/value.h>

#include <set>

#include "foundation/JsonParse.h"

namespace morvak {

namespace {

// The name field of a record kind that the block lists, and the field's size.
struct NameField {
    std::string* name = nullptr;
    size_t size = 0;
};

NameField NameFieldOf(ElementRecord& record)
{
    if (auto* image = std::get_if<ImageRecord>(&record)) return {&image->dataSource, ImageRecord::kDataSourceFieldSize};
    if (auto* text = std::get_if<TextRecord>(&record)) return {&text->dataSource, kFixedTextSize};
    if (auto* code = std::get_if<BarcodeRecord>(&record)) return {&code->dataSource, kFixedTextSize};
    if (auto* code2D = std::get_if<Barcode2DRecord>(&record)) return {&code2D->dataSource, kFixedTextSize};
    return {};
}

// The block's entries in order; an entry that is not a string stays as an empty name.
std::vector<std::string> BlockEntries(const std::string& block)
{
    Json::Value root;
    if (block.empty() || !ParseJson(block, root) || !root.isArray()) return {};
    std::vector<std::string> entries;
    entries.reserve(root.size());
    for (const Json::Value& entry : root) entries.push_back(entry.isString() ? entry.asString() : std::string());
    return entries;
}

// The one whole name of the block that `field` holds cut; empty when none or several do, or
// when the block lists the field's name as it stands.
std::string OnlyWholeName(const NameField& field, const std::vector<std::string>& entries)
{
    std::set<std::string> wholes;
    for (const std::string& entry : entries) {
        if (entry == *field.name) return {};
        if (IsCutFieldName(*field.name, entry, field.size)) wholes.insert(entry);
    }
    return wholes.size() == 1 ? *wholes.begin() : std::string();
}

}  // namespace

bool IsCutFieldName(const std::string& stored, const std::string& whole, size_t fieldSize)
{
    if (fieldSize == 0 || whole.size() < fieldSize) return false;
    const size_t kept = fieldSize - 1;
    return stored == ByteWriter::Utf8Prefix(whole, kept) || stored == whole.substr(0, kept);
}

void RestoreCutFieldNames(const std::string& fieldNamesBlock, std::vector<ElementRecord>& records)
{
    const std::vector<std::string> entries = BlockEntries(fieldNamesBlock);
    if (entries.empty()) return;
    std::vector<NameField> bound;
    for (ElementRecord& record : records) {
        const NameField field = NameFieldOf(record);
        if (field.name && !field.name->empty()) bound.push_back(field);
    }
    const bool inStep = bound.size() == entries.size();
    for (size_t i = 0; i < bound.size(); ++i) {
        const NameField& field = bound[i];
        if (inStep && entries[i] == *field.name) continue;
        if (inStep && IsCutFieldName(*field.name, entries[i], field.size)) {
            *field.name = entries[i];
            continue;
        }
        std::string whole = OnlyWholeName(field, entries);
        if (!whole.empty()) *field.name = std::move(whole);
    }
}

}  // namespace morvak
