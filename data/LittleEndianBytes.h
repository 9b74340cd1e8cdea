#pragma once
// Little-endian integers read from a byte array of a binary file; the caller has checked that
// the bytes lie within it.

#include <QByteArray>
#include <QtEndian>
#include <cstdint>

namespace morvak {

inline uint16_t U16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<uint16_t>(bytes.constData() + at);
}

inline uint32_t U32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<uint32_t>(bytes.constData() + at);
}

}  // namespace morvak
