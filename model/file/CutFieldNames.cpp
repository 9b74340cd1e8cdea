#include "model/file/CutFieldNames.h"

#include <json/value.h>

#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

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

// What a field of fieldSize bytes keeps of a whole name that does not fit, cut at a character
// boundary and cut at the byte; nothing when the name fits.
std::optional<std::pair<std::string, std::string>> CutForms(const std::string& whole, size_t fieldSize)
{
    if (fieldSize == 0 || whole.size() < fieldSize) return std::nullopt;
    const size_t kept = fieldSize - 1;
    return std::pair{ByteWriter::Utf8Prefix(whole, kept), whole.substr(0, kept)};
}

// The block's whole names by what a field of one size keeps of them (both ways of cutting).
using CutIndex = std::unordered_map<std::string, std::set<std::string>>;

CutIndex IndexByCut(const std::vector<std::string>& entries, size_t fieldSize)
{
    CutIndex index;
    for (const std::string& entry : entries) {
        const auto cuts = CutForms(entry, fieldSize);
        if (!cuts) continue;
        index[cuts->first].insert(entry);
        index[cuts->second].insert(entry);
    }
    return index;
}

// Lookups over the whole block, made when a record first needs them.
struct BlockIndex {
    std::unordered_set<std::string> listed;
    std::map<size_t, CutIndex> bySize;
};

// The one whole name of the block that `name` was cut from; empty when none or several were, or
// when the block lists `name` as it stands.
std::string WholeName(const std::vector<std::string>& entries, BlockIndex& index, const std::string& name,
                      size_t fieldSize)
{
    if (index.listed.empty()) index.listed.insert(entries.begin(), entries.end());
    if (index.listed.count(name)) return {};
    auto [cuts, fresh] = index.bySize.try_emplace(fieldSize);
    if (fresh) cuts->second = IndexByCut(entries, fieldSize);
    const auto found = cuts->second.find(name);
    return found != cuts->second.end() && found->second.size() == 1 ? *found->second.begin() : std::string();
}

}  // namespace

bool IsCutFieldName(const std::string& stored, const std::string& whole, size_t fieldSize)
{
    const auto cuts = CutForms(whole, fieldSize);
    return cuts && (stored == cuts->first || stored == cuts->second);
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
    BlockIndex index;
    for (size_t i = 0; i < bound.size(); ++i) {
        const NameField& field = bound[i];
        if (inStep && entries[i] == *field.name) continue;
        if (inStep && IsCutFieldName(*field.name, entries[i], field.size)) {
            *field.name = entries[i];
            continue;
        }
        std::string whole = WholeName(entries, index, *field.name, field.size);
        if (!whole.empty()) *field.name = std::move(whole);
    }
}

}  // namespace morvak
