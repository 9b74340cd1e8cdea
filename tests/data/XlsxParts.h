#pragma once
// The parts of small .xlsx workbooks made by tests, and the zip that holds them.

#include <zip.h>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace qdktest {

using Part = std::pair<std::string, QByteArray>;

// A zip of the parts, deflated fast.
inline bool WriteZip(const QString& path, const std::vector<Part>& parts)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (zip == nullptr) return false;
    for (const Part& part : parts) {
        zip_source_t* source = zip_source_buffer(zip, part.second.constData(), zip_uint64_t(part.second.size()), 0);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(zip, part.first.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    return zip_close(zip) == 0;
}

// The workbook's relationships: (type, target) pairs as rId1, rId2, ...
inline QByteArray Relationships(const std::vector<std::pair<const char*, QByteArray>>& relationships)
{
    QByteArray xml = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (size_t i = 0; i < relationships.size(); ++i) {
        xml += "<Relationship Id=\"rId" + QByteArray::number(qulonglong(i + 1)) +
               "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
               relationships[i].first + "\" Target=\"" + relationships[i].second + "\"/>";
    }
    return xml + "</Relationships>";
}

// A workbook part whose sheets S1..Sn use rId1..rIdn.
inline QByteArray WorkbookPart(int sheets)
{
    QByteArray xml =
        R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    for (int i = 1; i <= sheets; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    }
    return xml + "</sheets></workbook>";
}

}  // namespace qdktest
