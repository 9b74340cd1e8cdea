#pragma once
// Print data as the preview-and-print window expands it: copies and serial copies taken from the
// records or from the label's formats, every record repeated by its serial copies (kept as a
// count: ExpandedPrintData; PrintSheets numbers the records and gathers them into sheets), and
// serial numbers spread over records.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <json/value.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/jobs/BoundField.h"
#include "printing/jobs/ExpandedPrintData.h"

namespace morvak {

// The formats the label binds to "$打印份数$" and "$流水份数$", when it does.
struct CountFormats {
    std::optional<BoundField> copies;
    std::optional<BoundField> serialCopies;
};

enum PrintDataResult : int32_t {
    kPrintDataOk = 0,
    kPrintDataBadJson = -1,   // "打印数据格式不正确！"
    kPrintDataNotArray = -2,  // "打印数据格式不正确！"
    kPrintDataEmpty = -3,     // "打印数据不能为空！"
    kPrintDataNoRecords = -4, // "打印数据不能为空！": no record is an object or null
};

// Parses the print data (a JSON array of records) and expands it into records: "$打印份数$" from
// its format (a strict integer above 0, at most 10000), then each object or null record repeated
// by its own serial copies × serialCopies (at most 10000) or else serialCopies times, each copy
// numbered in "$流水页码$" (not when the serial copies come from a format and the record has none
// of its own, unless numberEveryRepeat). Other elements are dropped. records is replaced only on
// success.
PrintDataResult ExpandPrintData(std::string_view text, const CountFormats& formats, int32_t serialCopies,
                                ExpandedPrintData& records, bool numberEveryRepeat = false);
// The same for a text the records keep a share of, rather than a copy.
PrintDataResult ExpandPrintData(const std::shared_ptr<const std::string>& text, const CountFormats& formats,
                                int32_t serialCopies, ExpandedPrintData& records, bool numberEveryRepeat = false);

// Parses print data whose records print once each as they are (a reprint of logged rows): no
// copies or serial copies from formats, no numbering. The same outcomes as ExpandPrintData.
PrintDataResult ExpandLoggedPrintData(std::string_view text, ExpandedPrintData& records);

// Gives the object and null records of value (one record, or the elements of an array) the next
// number each, as a string in every field; other elements are passed over, and the walk stops when
// the numbers run out. Null records become objects.
void SpreadSerialNumbers(Json::Value& value, const QStringList& numbers, const QStringList& fields);

// How many numbers SpreadSerialNumbers can use on value: 1 for a record, the element count of an
// array, 0 otherwise.
int32_t SerialNumbersWanted(const Json::Value& value);

}  // namespace morvak
