/*
 * Builds print-data JSON in one of two ways. Records gathered through AddRecord and the setters
 * are held as a Json::Value array; each setter goes through Member, which creates or replaces the
 * named member, and Text hands the array to JsonStyledWriter. TextRecords instead writes the text
 * for many flat records straight from a cell callback. It splits the records into parts of 65536,
 * renders the parts on worker threads and joins them in order. SortedMembers builds each member's
 * line prefix once, so each record only appends its values.
 */
#include "data/PrintDataWriter.h"

#include <algorithm>
#include <vector>

#include "foundation/JsonStyledWriter.h"
#include "foundation/ParallelWork.h"
#include "foundation/PrintDataMembers.h"
#include "foundation/TextConversion.h"
#include "platform/HugePages.h"

namespace morvak {

namespace {

Json::Value JsonText(const QString& text)
{
    return Json::Value(WideStringToUtf8(text));
}

// A member of streamed records: where its value comes from, and its line up to the value.
struct StreamedMember {
    std::string name;
    int index = 0;
    std::string lead;
};

// The members in written order: ascending UTF-8 bytes; of names equal in UTF-8, the last one set.
std::vector<StreamedMember> SortedMembers(const QStringList& names)
{
    std::vector<StreamedMember> all;
    all.reserve(static_cast<size_t>(names.size()));
    // The position in names is kept in index, so the cell callback is still asked by the caller's
    // member number after sorting.
    for (int i = 0; i < names.size(); ++i) all.push_back({WideStringToUtf8(names[i]), i, {}});
    // The sort is stable, so the loop below keeps the last of equal names. For {"b","a","b"} the
    // order is a(1), b(0), b(2); the second b replaces the first, which leaves a→1 and b→2.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::vector<StreamedMember> members;
    for (StreamedMember& member : all) {
        if (!members.empty() && members.back().name == member.name) members.pop_back();
        members.push_back(std::move(member));
    }
    for (StreamedMember& member : members) {
        // Each member line is a line feed, six spaces, the quoted name and " : ", so a record only
        // has to append its value.
        member.lead = "\n      ";
        AppendJsonQuotedUtf8(member.lead, member.name.data(), member.name.size());
        member.lead += " : ";
    }
    return members;
}

// Records are written in parts of this many, on several threads.
constexpr int64_t kRecordsPerPart = 65536;

// The length of records [first, end) when no value needs escaping, to reserve it at once.
size_t StreamedLength(const std::vector<StreamedMember>& members, bool numbered, int64_t first, int64_t end,
                      const PrintDataWriter::TextCell& cell)
{
    // This is an estimate used only to reserve room. Escaped characters or longer numbers simply
    // make the string grow past it.
    size_t perRecord = 10;  // ",\n   {", "\n   }" and one comma fewer than members
    for (const StreamedMember& member : members) perRecord += member.lead.size() + 3;
    // The 8 covers a record number of up to eight digits. Larger numbers only grow the string.
    if (numbered) perRecord += 8;
    size_t length = perRecord * static_cast<size_t>(end - first);
    // In numbered mode the callback is never called, because the values are generated.
    for (int64_t record = first; !numbered && record < end; ++record)
        for (const StreamedMember& member : members) length += cell(record, member.index).size();
    return length;
}

// Records [first, end) as they stand in the array, each with the separator before it.
std::string StreamedRecords(const std::vector<StreamedMember>& members, bool numbered, int64_t first, int64_t end,
                            const PrintDataWriter::TextCell& cell)
{
    std::string text;
    ReserveLarge(text, StreamedLength(members, numbered, first, end, cell));
    for (int64_t record = first; record < end; ++record) {
        // Only record 0 goes without a leading comma, so part 0 follows the '[' directly and every
        // later part joins its predecessor with a comma.
        text += record == 0 ? "\n   {" : ",\n   {";
        for (size_t i = 0; i < members.size(); ++i) {
            if (i > 0) text += ',';
            text += members[i].lead;
            if (numbered) {
                // Numbers start at 1: record 0 writes 1.
                text += std::to_string(record + 1);
            } else {
                const std::string_view value = cell(record, members[i].index);
                AppendJsonQuotedUtf8(text, value.data(), value.size());
            }
        }
        text += "\n   }";
    }
    return text;
}

}  // namespace

std::string PrintDataWriter::TextRecords(const QStringList& names, int64_t count, const TextCell& cell)
{
    // With no records the result is "[]\n", and cell is never called.
    if (count <= 0) return "[]\n";
    // Empty names mean numbered mode, where kRowNumberMember is the only member.
    const bool numbered = names.isEmpty();
    const std::vector<StreamedMember> members =
        SortedMembers(numbered ? QStringList{QString::fromUtf8(kRowNumberMember)} : names);
    // This is a rounded-up division: a count of 65537 gives two parts, and the second holds one
    // record.
    std::vector<std::string> pieces(static_cast<size_t>((count + kRecordsPerPart - 1) / kRecordsPerPart));
    // Each part writes only its own slot in pieces, so the threads share no output; cell is the
    // only thing they share.
    RunParallel(pieces.size(), WorkerThreads(), [&](size_t part) {
        const int64_t first = static_cast<int64_t>(part) * kRecordsPerPart;
        pieces[part] = StreamedRecords(members, numbered, first, std::min(first + kRecordsPerPart, count), cell);
    });
    // The 4 covers '[' and "\n]\n".
    size_t length = 4;
    for (const std::string& piece : pieces) length += piece.size();
    std::string text;
    ReserveLarge(text, length);
    text += '[';
    for (std::string& piece : pieces) {
        text += piece;
        // Each piece is freed as soon as it is copied, so the pieces and the joined text are not
        // all held until the end.
        std::string().swap(piece);
    }
    text += "\n]\n";
    return text;
}

int PrintDataWriter::AddRecord()
{
    records_.append(Json::Value(Json::objectValue));
    // The new record's index is the size minus one.
    return static_cast<int>(records_.size()) - 1;
}

int PrintDataWriter::RecordCount() const
{
    return static_cast<int>(records_.size());
}

Json::Value* PrintDataWriter::Member(int record, const QString& name)
{
    // An out-of-range index gives nullptr, which every setter reports as false.
    if (record < 0 || record >= RecordCount()) return nullptr;
    // The object's operator[] adds the member when it is absent, so the setters either add the
    // member or replace its value.
    return &records_[static_cast<Json::ArrayIndex>(record)][WideStringToUtf8(name)];
}

bool PrintDataWriter::SetText(int record, const QString& name, const QString& value)
{
    Json::Value* member = Member(record, name);
    if (member == nullptr) return false;
    *member = JsonText(value);
    return true;
}

bool PrintDataWriter::SetRows(int record, const QString& name, const QList<GridRow>& rows)
{
    Json::Value* member = Member(record, name);
    if (member == nullptr) return false;
    Json::Value array(Json::arrayValue);
    for (const GridRow& row : rows) {
        Json::Value object(Json::objectValue);
        // A QMap iterates its keys in ascending order, and each cell becomes a string member of
        // the row object.
        for (auto cell = row.cbegin(); cell != row.cend(); ++cell) object[WideStringToUtf8(cell.key())] = JsonText(cell.value());
        array.append(std::move(object));
    }
    *member = std::move(array);
    return true;
}

bool PrintDataWriter::SetInteger(int record, const QString& name, int64_t value)
{
    Json::Value* member = Member(record, name);
    if (member == nullptr) return false;
    *member = Json::Value(static_cast<Json::Int64>(value));
    return true;
}

std::string PrintDataWriter::Text() const
{
    return JsonStyledWriter::Write(records_);
}

}  // namespace morvak
