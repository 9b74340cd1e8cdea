#pragma once
// Data-set files (<name>.json in the DataSet folder): a named SQL query, the data link it runs on
// and its field list, as one styled JSON object in UTF-8:
//   { "DataSource" : "<path of the .udl>", "Fields" : [ { "FieldName" : …, "FieldType" : … } ],
//     "SQL" : "<query text>" }
// "Fields" is left out when the list is empty.

#include <QString>
#include <json/value.h>
#include <string>

#include "data/FieldTypeMap.h"

namespace morvak {

class DataSetFile {
public:
    QString dataSource;  // the full path of the data link's .udl file
    QString sql;         // the query as typed, line breaks included
    FieldTypeMap fields;

    // Set by Load: whether "DataSource" and "SQL" were JSON strings (else the members above are empty).
    bool dataSourceIsText = false;
    bool sqlIsText = false;

    // The file's text: members in key order, 3-space indents, raw UTF-8, final LF; "FieldType"
    // written as an unsigned integer.
    std::string ToJson() const;
    // Writes ToJson(); an existing file is replaced only once the new one is complete.
    bool Save(const QString& path, QString* error = nullptr) const;

    enum class Status {
        Ok,          // an object with both "DataSource" and "SQL"
        Unreadable,  // the file cannot be read
        NotRegularFile,  // a folder, FIFO, device or socket: not opened (NotRegularFileMessage)
        NotJson,     // the text does not parse
        NotDataSet,  // parsed, but not an object holding both members
    };
    // Reads a data-set file. The fields are taken from any object root (the field-list rule below),
    // so a reader that needs only the fields may use them with NotDataSet too.
    static Status Load(const QString& path, DataSetFile& out);

    // The field-list rule every reader shares: "Fields" absent, null or not an array gives no
    // field; an element counts only when it is an object whose "FieldName" is a string and whose
    // "FieldType" is an integer (no fraction or exponent) within the signed 32-bit range. A later
    // element of one name replaces an earlier one.
    static FieldTypeMap FieldsOf(const Json::Value& root);

    // The data link of this data set, resolved the same way by every reader.
    struct DataLink {
        bool missing = true;       // the path does not exist, or is a folder
        QString path;              // dataSource
        QString name;              // DataLinkFile::NameFromPath
        QString connectionText;    // "File Name=" + path; empty when missing
    };
    DataLink ResolveDataLink() const;
};

}  // namespace morvak
