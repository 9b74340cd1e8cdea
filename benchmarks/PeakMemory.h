#pragma once
// The process's resident memory for benchmarks: its peak since the last reset, from /proc.

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstring>

namespace benchsupport {

// A line of /proc/self/status in KiB ("VmRSS:", "VmHWM:").
inline int64_t StatusKiB(const char* field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(strlen(field))).trimmed().split(' ')[0].toLongLong();
    return 0;
}

// Forgets the peak resident memory so far.
inline void ResetPeakMemory()
{
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

}  // namespace benchsupport
