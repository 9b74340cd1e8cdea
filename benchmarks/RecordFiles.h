#pragma once
// Record files for benchmarks that open data: a .csv of n records under "sku", "url" and "name",
// or the same records as an .xlsx, made once per size in a folder; and the machine's load.

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/CsvReader.h"
#include "data/WorkbookWriter.h"

namespace benchsupport {

// The number record i carries in its fields.
inline std::string RecordNumber(int64_t i)
{
    return std::to_string(100000 + i);
}

inline QString RecordCsvFile(const QString& folder, int64_t n)
{
    const QString path = QDir(folder).filePath(QString("records-%1.csv").arg(n));
    if (QFile::exists(path)) return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    std::string text = "sku,url,name\n";
    for (int64_t i = 0; i < n; ++i) {
        const std::string number = RecordNumber(i);
        text += "SKU-" + number + ",https://example.com/p/" + number + ",商品 " + number + "\n";
        if (text.size() > (1 << 20)) {
            file.write(text.data(), static_cast<qint64>(text.size()));
            text.clear();
        }
    }
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

// The .csv, or the records as an .xlsx; empty, with the reason in error, when it cannot be made.
inline QString RecordFile(const QString& folder, int64_t n, bool xlsx, std::string& error)
{
    const QString csv = RecordCsvFile(folder, n);
    if (csv.isEmpty()) error = "no data file";
    if (!xlsx || csv.isEmpty()) return csv;
    const QString path = QDir(folder).filePath(QString("records-%1.xlsx").arg(n));
    if (QFile::exists(path)) return path;
    morvak::Workbook workbook;
    QString reason;
    if (morvak::CsvReader::Read(csv, workbook, reason) &&
        morvak::WorkbookWriter::WriteXlsx(path, workbook, reason) == morvak::WorkbookWriteResult::Written)
        return path;
    error = reason.toStdString();
    return QString();
}

// The load average over the last minute.
inline double LoadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : 0;
}

}  // namespace benchsupport
