#pragma once
// The numbers of the cells of an .xls workbook stream (BIFF8 records): number, RK, MULRK and
// formula cells with a numeric result, read from bytes in memory with every length checked.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

namespace morvak {

class XlsCellNumbers {
public:
    static uint64_t Key(uint32_t row, uint32_t column) { return (static_cast<uint64_t>(row) << 16) | column; }

    // Reads the workbook's globals: its sheets and its date system. False with the reason (in
    // Chinese) when they are damaged, cut short or encrypted; true without sheets for a workbook
    // older than Excel 97.
    bool Open(const QByteArray& stream, QString& error);

    bool Date1904() const { return date1904_; }
    QStringList SheetNames() const;

    // Sets each entry of numbers (by Key) that is a number cell of the sheet named sheet (without
    // regard to case); leaves the others. False with the reason when the sheet's records are damaged.
    bool Read(const QString& sheet, std::map<uint64_t, double>& numbers, QString& error) const;

private:
    struct Sheet {
        QString name;
        uint32_t offset = 0;  // of its first record in the stream
    };

    QByteArray stream_;
    std::vector<Sheet> sheets_;
    bool date1904_ = false;
};

}  // namespace morvak
