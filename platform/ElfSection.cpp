#include "platform/ElfSection.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace morvak {

namespace {

constexpr int64_t kMaxHeaderBytes = 64 * 1024 * 1024;  // section tables and names read at most

struct Reader {
    const QByteArray& bytes;

    bool Has(int64_t offset, int64_t size) const
    {
        return offset >= 0 && size >= 0 && offset <= bytes.size() && size <= bytes.size() - offset;
    }
    uint64_t Uint(int64_t offset, int size) const
    {
        uint64_t value = 0;
        for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes.at(static_cast<qsizetype>(offset + i)));
        return value;
    }
};

struct Layout {
    int word = 4;            // size of addresses and offsets
    int64_t shoffAt = 0x20;  // where the header keeps the section table's offset
    int64_t shentsizeAt = 0x2E;
    int64_t shnumAt = 0x30;
    int64_t shstrndxAt = 0x32;
    int64_t minEntry = 40;
    int64_t offsetInEntry = 0x10;  // sh_offset within a section header
    int64_t sizeInEntry = 0x14;    // sh_size
};

Layout LayoutOf(ElfClass elfClass)
{
    if (elfClass == ElfClass::Elf32) return {};
    return {8, 0x28, 0x3A, 0x3C, 0x3E, 64, 0x18, 0x20};
}

ElfClass ClassOf(const QByteArray& bytes)
{
    if (bytes.size() < 0x40 || std::memcmp(bytes.constData(), "\x7F" "ELF", 4) != 0) return ElfClass::None;
    if (bytes[5] != 1) return ElfClass::None;  // little-endian only
    if (bytes[4] == 1) return ElfClass::Elf32;
    if (bytes[4] == 2) return ElfClass::Elf64;
    return ElfClass::None;
}

constexpr uint32_t kSectionNoBits = 8;

}  // namespace

ElfClass ReadElfClass(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ElfClass::None;
    return ClassOf(file.read(0x40));
}

bool FindElfSection(const QByteArray& file, const char* name, int64_t maxBytes, QByteArray& out)
{
    out.clear();
    const ElfClass elfClass = ClassOf(file);
    if (elfClass == ElfClass::None || name == nullptr) return false;
    const Reader r{file};
    const Layout l = LayoutOf(elfClass);
    const int64_t tableOffset = static_cast<int64_t>(std::min<uint64_t>(r.Uint(l.shoffAt, l.word), INT64_MAX));
    const int64_t entrySize = static_cast<int64_t>(r.Uint(l.shentsizeAt, 2));
    const int64_t count = static_cast<int64_t>(r.Uint(l.shnumAt, 2));
    const int64_t namesIndex = static_cast<int64_t>(r.Uint(l.shstrndxAt, 2));
    if (entrySize < l.minEntry || count == 0 || namesIndex >= count) return false;
    if (!r.Has(tableOffset, entrySize * count)) return false;

    // Offset and size of a section's bytes in the file; false when they lie outside it.
    auto sectionBytes = [&](int64_t index, int64_t& offset, int64_t& size) {
        const int64_t entry = tableOffset + index * entrySize;
        const uint64_t rawOffset = r.Uint(entry + l.offsetInEntry, l.word);
        const uint64_t rawSize = r.Uint(entry + l.sizeInEntry, l.word);
        if (rawOffset > static_cast<uint64_t>(file.size()) || rawSize > static_cast<uint64_t>(file.size())) return false;
        offset = static_cast<int64_t>(rawOffset);
        size = static_cast<int64_t>(rawSize);
        return r.Has(offset, size);
    };
    int64_t namesOffset = 0;
    int64_t namesSize = 0;
    if (!sectionBytes(namesIndex, namesOffset, namesSize) || namesSize > kMaxHeaderBytes) return false;

    const int64_t nameLength = static_cast<int64_t>(std::strlen(name));
    for (int64_t i = 0; i < count; ++i) {
        const int64_t entry = tableOffset + i * entrySize;
        const int64_t nameAt = static_cast<int64_t>(r.Uint(entry, 4));
        if (nameAt > namesSize - nameLength - 1) continue;  // the name and its NUL must fit
        const char* candidate = file.constData() + namesOffset + nameAt;
        if (std::memcmp(candidate, name, static_cast<size_t>(nameLength) + 1) != 0) continue;
        if (r.Uint(entry + 4, 4) == kSectionNoBits) return false;
        int64_t offset = 0;
        int64_t size = 0;
        if (!sectionBytes(i, offset, size) || size == 0 || size > maxBytes) return false;
        out = file.mid(offset, size);
        return true;
    }
    return false;
}

bool ReadElfSection(const QString& path, const char* name, int64_t maxBytes, QByteArray& out)
{
    out.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 0x40) return false;
    // Mapped, not read: a library may be large and only its tables are looked at.
    uchar* data = file.map(0, file.size());
    if (data == nullptr) return false;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), file.size());
    const bool found = FindElfSection(bytes, name, maxBytes, out);
    out.detach();  // a copy of its own before the mapping goes
    file.unmap(data);
    return found;
}

}  // namespace morvak
