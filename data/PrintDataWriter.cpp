#include "data/PrintDataWriter.h"

#include "foundation/JsonStyledWriter.h"
#include "foundation/TextConversion.h"

namespace morvak {

namespace {

Json::Value JsonText(const QString& text)
{
    return Json::Value(WideStringToUtf8(text));
}

}  // namespace

int PrintDataWriter::AddRecord()
{
    records_.append(Json::Value(Json::objectValue));
    return static_cast<int>(records_.size()) - 1;
}

int PrintDataWriter::RecordCount() const
{
    return static_cast<int>(records_.size());
}

Json::Value* PrintDataWriter::Member(int record, const QString& name)
{
    if (record < 0 || record >= RecordCount()) return nullptr;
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
