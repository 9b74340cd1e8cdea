// ELF section lookup over arbitrary bytes: never reads outside them, never returns more than asked.
#include "platform/ElfSection.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray out;
    if (morvak::FindElfSection(bytes, ".qdk_typelib", 4096, out) && out.size() > 4096) std::abort();
    morvak::FindElfSection(bytes, ".shstrtab", 1 << 20, out);
    return 0;
}
