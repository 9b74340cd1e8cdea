#pragma once
// A minimal 32-bit little-endian ELF shared object (i386) with one named section besides the
// section names: what a library built for another processor looks like to a reader.

#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace qdktest {

inline QByteArray Elf32WithSection(const char* name, const QByteArray& body)
{
    const QByteArray names = QByteArray("\0.shstrtab\0", 11) + QByteArray(name) + QByteArray(1, '\0');
    const uint32_t namesAt = 52;
    const uint32_t bodyAt = namesAt + static_cast<uint32_t>(names.size());
    const uint32_t tableAt = (bodyAt + static_cast<uint32_t>(body.size()) + 3) & ~3u;
    QByteArray file(static_cast<int>(tableAt + 3 * 40), '\0');
    auto put = [&](uint32_t offset, uint32_t value, int size) {
        for (int i = 0; i < size; ++i) file[static_cast<int>(offset) + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    file.replace(0, 7, QByteArray("\x7F" "ELF\x01\x01\x01", 7));
    put(16, 3, 2);  // shared object
    put(18, 3, 2);  // i386
    put(20, 1, 4);
    put(32, tableAt, 4);
    put(40, 52, 2);
    put(46, 40, 2);  // section header size
    put(48, 3, 2);   // sections: none, names, the named one
    put(50, 1, 2);   // the names' section
    file.replace(static_cast<int>(namesAt), names.size(), names);
    file.replace(static_cast<int>(bodyAt), body.size(), body);
    put(tableAt + 40, 1, 4);  // ".shstrtab"
    put(tableAt + 44, 3, 4);
    put(tableAt + 56, namesAt, 4);
    put(tableAt + 60, static_cast<uint32_t>(names.size()), 4);
    put(tableAt + 80, 11, 4);  // the named section
    put(tableAt + 84, 1, 4);
    put(tableAt + 96, bodyAt, 4);
    put(tableAt + 100, static_cast<uint32_t>(body.size()), 4);
    return file;
}

}  // namespace qdktest
