/*
 * Looks up the record member that an element's data source names and returns it in the form the
 * element needs: text (raw or formatted), base64-decoded picture bytes, or a grid's rows as JSON
 * text.
 */
#include "printing/engine/RecordValues.h"

#include <memory>
#include <vector>

#include "foundation/TextConversion.h"
#include "foundation/ValueFormat.h"

namespace morvak {

bool BoundFieldText(const QString& dataSource, uint8_t formatType, const QString& format, bool humanReadable,
                    bool gsData, const Json::Value& record, QString& value)
{
    if (format.isEmpty()) return JsonMemberWideTextByWideName(record, dataSource, value);
    return ApplyFormat(humanReadable, gsData, static_cast<FormatType>(formatType), format, dataSource, record, value);
}

PictureBytes PictureMember(const Json::Value& record, const QString& dataSource)
{
    if (!record.isObject()) return nullptr;
    const std::string name = WideStringToUtf8(dataSource);
    // The member is looked up by its UTF-8 name, passed as a byte range.
    const Json::Value* member = record.find(name.data(), name.data() + name.size());
    if (!member || !member->isString()) return nullptr;
    const char* begin = nullptr;
    const char* end = nullptr;
    member->getString(&begin, &end);
    std::vector<uint8_t> bytes;
    // Empty text, bad base64 and a decode to no bytes all give null, so a returned picture always
    // holds bytes.
    if (begin == end || !Base64Decode(begin, end - begin, bytes) || bytes.empty()) return nullptr;
    return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

std::string GridRowsText(const Json::Value& record, const QString& dataSource)
{
    std::string rows;
    if (dataSource.isEmpty() || !JsonMemberArrayJsonByWideName(record, dataSource, rows)) return "[]";
    return rows;
}

}  // namespace morvak
