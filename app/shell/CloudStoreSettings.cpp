/*
 * Resolves where the cloud store is from the [DEFAULT] section of the program's ini file, and
 * keeps the installation's id in a file under the data root. CloudMachineId creates that file only
 * when it is absent and then always reads it back. When two processes race, the id that ends up in
 * the file is the one used.
 */
#include "app/shell/CloudStoreSettings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include "foundation/AppFolders.h"
#include "foundation/CIniFile.h"
#include "platform/DataRoot.h"

namespace morvak::cloud {

namespace {

constexpr qint64 kIdLength = 32;

bool IsMachineId(const QByteArray& text)
{
    // Exactly 32 lower-case hex digits, nothing else.
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}$"));
    return pattern.match(QString::fromLatin1(text)).hasMatch();
}

QString ReadMachineId(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Reading at most 34 bytes and trimming accepts a trailing line break; 33 digits stay 33
    // characters and fail the pattern.
    const QByteArray text = file.read(kIdLength + 2).trimmed();
    return IsMachineId(text) ? QString::fromLatin1(text) : QString();
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // Loops over short writes; fsync makes the id durable before the file is moved into place.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) return false;
        done += n;
    }
    return ::fsync(fd) == 0;
}

// A fresh id written to a private temporary file that then takes the id file's name, unless
// another process made it first.
void MakeMachineId(const QString& path)
{
    uint8_t random[16];
    if (::getrandom(random, sizeof random, 0) != ssize_t(sizeof random)) return;
    // 16 random bytes give 32 lower-case hex digits, the form IsMachineId accepts.
    const QByteArray id = QByteArray(reinterpret_cast<const char*>(random), sizeof random).toHex();
    QByteArray temp = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    // mkstemp replaces the XXXXXX in the buffer itself, which is why temp is a writable copy
    // decoded afterwards.
    const int fd = ::mkstemp(temp.data());  // mode 0600
    if (fd < 0) return;
    const bool written = WriteAll(fd, id);
    ::close(fd);
    const QString tempPath = QFile::decodeName(temp);
    // The temporary file is removed whenever writing or moving fails, so no stray file is left
    // beside the id.
    if (!written || !MoveNoReplace(tempPath, path)) QFile::remove(tempPath);
}

}  // namespace

HttpEndpoint CloudEndpoint()
{
    const CIniFile ini(GetAppIniPath());
    QString server;
    ini.ReadString(QStringLiteral("DEFAULT"), QStringLiteral("CloudServer"), server);
    server = server.trimmed();
    // An empty or all-blank setting falls back to the built-in address.
    if (server.isEmpty()) server = QString::fromLatin1(kDefaultCloudServer);
    HttpEndpoint endpoint;
    endpoint.address = server;
    endpoint.httpsOnly = true;
    const QUrl url(server.contains(QStringLiteral("://")) ? server : QStringLiteral("https://") + server);
    if (url.port() < 0) endpoint.port = kCloudPort;
    ini.ReadString(QStringLiteral("DEFAULT"), QStringLiteral("CloudCaFile"), endpoint.caFile);
    endpoint.caFile = endpoint.caFile.trimmed();
    return endpoint;
}

QString CloudMachineId()
{
    const QString path = DataRoot() + QStringLiteral("/MachineId");
    if (!QFile::exists(path)) {
        QDir().mkpath(DataRoot());
        MakeMachineId(path);
    }
    // Read even after a failed make, which then yields an empty id.
    return ReadMachineId(path);
}

QString FetchFolder()
{
    return DataRoot() + QStringLiteral("/Files/SrvLabels/");
}

}  // namespace morvak::cloud
