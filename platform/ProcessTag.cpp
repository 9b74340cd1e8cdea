#include "platform/ProcessTag.h"

#include <QFile>
#include <QStringList>
#include <cerrno>
#include <csignal>
#include <climits>
#include <sys/types.h>
#include <unistd.h>

namespace morvak {

namespace {

QString HostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return QStringLiteral("?");
    return QString::fromLocal8Bit(name).replace(QLatin1Char('/'), QLatin1Char('_'));
}

QString BootId()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(file.readAll().trimmed());
}

// The start time (field 22 of /proc/<pid>/stat, clock ticks after boot) of a process that runs;
// empty when it is gone or has ended and waits to be reaped, "?" when /proc cannot tell.
QString StartTime(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM ? QStringLiteral("?") : QString();
    const QByteArray stat = file.readAll();
    const qsizetype name = stat.lastIndexOf(')');  // the command name may hold spaces and ')'
    if (name < 0) return QStringLiteral("?");
    const QList<QByteArray> fields = stat.mid(name + 2).split(' ');
    if (fields.size() < 20) return QStringLiteral("?");
    if (fields[0] == "Z" || fields[0] == "X") return {};
    return QString::fromLatin1(fields[19]);
}

}  // namespace

QString CurrentProcessTag()
{
    static const QString tag = [] {
        const qint64 pid = ::getpid();
        return QStringLiteral("%1/%2/%3/%4").arg(HostName(), BootId()).arg(pid).arg(StartTime(pid));
    }();
    return tag;
}

bool ProcessTagIsAlive(const QString& tag)
{
    const QStringList parts = tag.split(QLatin1Char('/'));
    if (parts.size() != 4 || parts[0] != HostName()) return true;
    const QString boot = BootId();
    if (boot != QStringLiteral("?") && parts[1] != boot) return false;
    bool number = false;
    const qint64 pid = parts[2].toLongLong(&number);
    if (!number || pid <= 0 || pid > INT_MAX) return true;
    const QString start = StartTime(pid);
    if (start.isEmpty()) return false;
    return start == QStringLiteral("?") || parts[3] == QStringLiteral("?") || start == parts[3];
}

}  // namespace morvak
