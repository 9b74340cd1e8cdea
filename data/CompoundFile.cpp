#include "data/CompoundFile.h"

#include <QtEndian>
#include <algorithm>

#include "data/LittleEndianBytes.h"

namespace morvak {

namespace {

constexpr qsizetype kHeaderBytes = 512;
constexpr qsizetype kEntryBytes = 128;
constexpr qsizetype kMiniSectorBytes = 64;
constexpr int kHeaderFatSectors = 109;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kNoEntry = 0xFFFFFFFF;

// Appends the sector tables held in the sector at index (sectorSize bytes after the header).
bool AppendSectorTable(const QByteArray& file, qsizetype sectorSize, uint32_t index, std::vector<uint32_t>& table)
{
    const int64_t offset = (static_cast<int64_t>(index) + 1) * sectorSize;
    if (offset + sectorSize > file.size()) return false;
    for (qsizetype at = 0; at < sectorSize; at += 4) table.push_back(U32(file, offset + at));
    return true;
}

}  // namespace

bool CompoundFile::Open(const QByteArray& file, QString& error)
{
    *this = CompoundFile();
    file_ = file;
    if (file.size() < kHeaderBytes || !file.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) {
        error = QStringLiteral("复合文档的文件头不完整");
        return false;
    }
    const uint16_t major = U16(file, 0x1A);
    const uint16_t shift = U16(file, 0x1E);
    miniCutoff_ = U32(file, 0x38);
    if (!((major == 3 && shift == 9) || (major == 4 && shift == 12)) || U16(file, 0x20) != 6 || miniCutoff_ != 4096) {
        error = QStringLiteral("复合文档的版本或扇区大小不对");
        return false;
    }
    sectorSize_ = qsizetype(1) << shift;
    return ReadTables(error) && ReadDirectory(error);
}

bool CompoundFile::ReadTables(QString& error)
{
    const int64_t sectors = std::max<int64_t>(0, (file_.size() - 1) / sectorSize_);
    const uint32_t fatSectors = U32(file_, 0x2C);
    if (fatSectors > sectors) {
        error = QStringLiteral("复合文档的扇区表比文件还大");
        return false;
    }
    const qsizetype perSector = sectorSize_ / 4;
    std::vector<uint32_t> locations;  // where the sector tables are, header part first
    for (int i = 0; i < kHeaderFatSectors && locations.size() < fatSectors; ++i)
        locations.push_back(U32(file_, 0x4C + 4 * i));
    uint32_t next = U32(file_, 0x44);
    std::vector<bool> seen(static_cast<size_t>(sectors));
    while (locations.size() < fatSectors) {
        std::vector<uint32_t> more;
        if (next >= sectors || seen[next] || !AppendSectorTable(file_, sectorSize_, next, more)) {
            error = QStringLiteral("复合文档的扇区表位置链损坏");
            return false;
        }
        seen[next] = true;
        for (qsizetype i = 0; i + 1 < perSector && locations.size() < fatSectors; ++i) locations.push_back(more[i]);
        next = more.back();
    }
    for (uint32_t location : locations) {
        if (location >= sectors || !AppendSectorTable(file_, sectorSize_, location, fat_)) {
            error = QStringLiteral("复合文档的扇区表位于文件之外");
            return false;
        }
    }
    return true;
}

bool CompoundFile::ReadDirectory(QString& error)
{
    QByteArray directory;
    if (!ReadChain(file_, sectorSize_, sectorSize_, fat_, U32(file_, 0x30), -1, directory, error)) return false;
    const bool wideSizes = sectorSize_ > kHeaderBytes;  // version 3 files may leave junk in the high half
    for (qsizetype at = 0; at + kEntryBytes <= directory.size(); at += kEntryBytes) {
        Entry entry;
        const uint16_t nameBytes = std::min<uint16_t>(U16(directory, at + 0x40), 64);
        entry.name = QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + at),
                                        std::max(nameBytes / 2 - 1, 0));
        entry.type = static_cast<uint8_t>(directory[at + 0x42]);
        entry.left = U32(directory, at + 0x44);
        entry.right = U32(directory, at + 0x48);
        entry.child = U32(directory, at + 0x4C);
        entry.start = U32(directory, at + 0x74);
        entry.size =
            wideSizes ? qFromLittleEndian<uint64_t>(directory.constData() + at + 0x78) : U32(directory, at + 0x78);
        entries_.push_back(std::move(entry));
    }
    if (entries_.empty() || entries_[0].type != 5) {
        error = QStringLiteral("复合文档没有根目录");
        return false;
    }
    QByteArray miniTable;
    const uint32_t miniStart = U32(file_, 0x3C);
    if (miniStart != kEndOfChain &&
        !ReadChain(file_, sectorSize_, sectorSize_, fat_, miniStart, -1, miniTable, error)) {
        return false;
    }
    for (qsizetype at = 0; at + 4 <= miniTable.size(); at += 4) miniFat_.push_back(U32(miniTable, at));
    const Entry& root = entries_[0];
    return root.size == 0 ||
           ReadChain(file_, sectorSize_, sectorSize_, fat_, root.start,
                     static_cast<int64_t>(std::min<uint64_t>(root.size, INT64_MAX)), miniStream_, error);
}

// Follows a chain of units (sectors or mini sectors) through table: unit n is at base + n * unit in
// source. size < 0 reads up to the end of the chain. Each unit is read at most once.
bool CompoundFile::ReadChain(const QByteArray& source, qsizetype base, qsizetype unit,
                             const std::vector<uint32_t>& table, uint32_t start, int64_t size, QByteArray& out,
                             QString& error) const
{
    out.clear();
    std::vector<bool> seen(table.size());
    uint32_t at = start;
    while (size < 0 ? at != kEndOfChain : out.size() < size) {
        if (at >= table.size() || seen[at]) {
            error = at == kEndOfChain ? QStringLiteral("复合文档的流比它的扇区链长")
                                      : QStringLiteral("复合文档的扇区链损坏（扇区 %1）").arg(at);
            return false;
        }
        seen[at] = true;
        const int64_t offset = base + static_cast<int64_t>(at) * unit;
        const int64_t take = size < 0 ? unit : std::min<int64_t>(unit, size - out.size());
        if (offset + take > source.size()) {
            error = QStringLiteral("复合文档被截断");
            return false;
        }
        out.append(source.constData() + offset, static_cast<qsizetype>(take));
        at = table[at];
    }
    return true;
}

bool CompoundFile::ReadStream(const QString& name, QByteArray& stream, QString& error) const
{
    error.clear();
    stream.clear();
    if (entries_.empty()) return false;
    std::vector<bool> seen(entries_.size());
    std::vector<uint32_t> pending = {entries_[0].child};
    while (!pending.empty()) {
        const uint32_t id = pending.back();
        pending.pop_back();
        if (id == kNoEntry) continue;
        if (id >= entries_.size() || seen[id]) {
            error = QStringLiteral("复合文档的目录损坏");
            return false;
        }
        seen[id] = true;
        const Entry& entry = entries_[id];
        if (entry.type == 2 && entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            if (entry.size >= miniCutoff_) {
                return ReadChain(file_, sectorSize_, sectorSize_, fat_, entry.start,
                                 static_cast<int64_t>(std::min<uint64_t>(entry.size, INT64_MAX)), stream, error);
            }
            return ReadChain(miniStream_, 0, kMiniSectorBytes, miniFat_, entry.start, static_cast<int64_t>(entry.size),
                             stream, error);
        }
        pending.push_back(entry.left);
        pending.push_back(entry.right);
    }
    return false;
}

}  // namespace morvak
