#pragma once
// Reads one named section of an ELF file (32- or 64-bit, little-endian) from disk without
// loading it, so that a library built for another processor can still be described.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace morvak {

enum class ElfClass { None, Elf32, Elf64 };

// The file's class, or None when it is no little-endian ELF file (or cannot be read).
ElfClass ReadElfClass(const QString& path);

// Puts the bytes of the first section named `name` into out. False, out empty, when the file
// cannot be read, is no little-endian ELF file, has no such section, the section has no bytes
// in the file, is larger than maxBytes, or any offset or size lies outside the file.
bool ReadElfSection(const QString& path, const char* name, int64_t maxBytes, QByteArray& out);

// The same for ELF bytes already in memory.
bool FindElfSection(const QByteArray& file, const char* name, int64_t maxBytes, QByteArray& out);

}  // namespace morvak
