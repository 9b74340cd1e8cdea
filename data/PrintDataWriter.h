#pragma once
// The one writer of print data that every producer shares: a JSON array with one object per
// record, keyed by data-field name, written in the styled form as UTF-8 without a byte-order
// mark. Members come out in ascending byte order of their UTF-8 names; names are compared byte
// for byte, so names that differ only in case are different members.

#include <json/value.h>

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace morvak {

class PrintDataWriter {
public:
    // One row of a dynamic table: column data-field name → text.
    using GridRow = QMap<QString, QString>;

    // Appends an empty record and gives its index.
    int AddRecord();
    int RecordCount() const;

    // Each setter replaces a member of the same name; false (nothing set) for a record index that
    // does not exist.
    // A text, bound element or reserved string member.
    bool SetText(int record, const QString& name, const QString& value);
    // The rows of a dynamic table, as an array of row objects with string values.
    bool SetRows(int record, const QString& name, const QList<GridRow>& rows);
    // A JSON integer: the record number "#" and the reserved counters.
    bool SetInteger(int record, const QString& name, int64_t value);

    // The print data text; "[]" and a line feed when there are no records.
    std::string Text() const;
    const Json::Value& Records() const { return records_; }

    // The UTF-8 value of member `member` (an index into the names) of record `record`.
    using TextCell = std::function<std::string_view(int64_t record, int member)>;
    // The text Text() gives for `count` records each holding every name as a text member, written
    // straight out without building the records. Without names, each record holds only "#", its
    // number from 1, as an integer. cell is called on several threads at once, so it may only read.
    static std::string TextRecords(const QStringList& names, int64_t count, const TextCell& cell);

private:
    Json::Value* Member(int record, const QString& name);

    Json::Value records_{Json::arrayValue};
};

}  // namespace morvak
