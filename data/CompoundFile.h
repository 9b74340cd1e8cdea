#pragma once
// The streams of a compound file (the container of .xls workbooks): header, sector tables and
// directory read from bytes in memory, every sector number, chain and length checked.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace morvak {

class CompoundFile {
public:
    // False with the reason (in Chinese) when the header, the sector tables or the directory are
    // damaged or cut short.
    bool Open(const QByteArray& file, QString& error);

    // The stream named name (without regard to case) at the top of the directory. False with the
    // reason when its chain is damaged; false with error empty when there is no such stream.
    bool ReadStream(const QString& name, QByteArray& stream, QString& error) const;

private:
    struct Entry {
        QString name;
        uint8_t type = 0;  // 1 storage, 2 stream, 5 root
        uint32_t left = 0;
        uint32_t right = 0;
        uint32_t child = 0;
        uint32_t start = 0;
        uint64_t size = 0;
    };

    bool ReadTables(QString& error);
    bool ReadDirectory(QString& error);
    bool ReadChain(const QByteArray& source, qsizetype base, qsizetype unit, const std::vector<uint32_t>& table,
                   uint32_t start, int64_t size, QByteArray& out, QString& error) const;

    QByteArray file_;
    qsizetype sectorSize_ = 0;
    uint32_t miniCutoff_ = 0;
    std::vector<uint32_t> fat_;
    std::vector<uint32_t> miniFat_;
    std::vector<Entry> entries_;
    QByteArray miniStream_;
};

}  // namespace morvak
