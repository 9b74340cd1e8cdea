#include "printing/jobs/FileChannelParams.h"

#include "foundation/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morvak {

namespace {

// Stamps tried before a job gives up: more jobs than this in one second do not happen.
constexpr int kMaxStamps = 10000;

}  // namespace

bool FileChannelParams::TargetIsFolder() const
{
    return !target.isEmpty() && IsDirectory(target);
}

QString FileChannelParams::TargetPath(const QString& name) const
{
    return QDir(target).filePath(name);
}

QDateTime FileChannelParams::Now() const
{
    return clock_ ? clock_() : QDateTime::currentDateTime();
}

QString FileChannelParams::PublishStamped(PendingFile& file, const QDateTime& time, const QString& suffix,
                                          bool announce) const
{
    return ClaimStampAt(time, [&](const QString& stamp) {
        const QString path = TargetPath(stamp + suffix);
        if (EntryExists(path)) return Claim::Taken;
        if (announce && !BeforeNaming(path, file.Identity())) return Claim::Failed;
        switch (file.PublishAs(path)) {
        case PendingFile::Publish::Done: return Claim::Done;
        case PendingFile::Publish::Taken: return Claim::Taken;
        case PendingFile::Publish::Failed: break;
        }
        return Claim::Failed;
    });
}

QString FileChannelParams::CreateStampedFile(const QString& folder, const QString& extension, const QDateTime& now)
{
    QString path;
    // The name is claimed by creating the file, so that a job started at the same moment elsewhere
    // takes the next one.
    const QString stamp = ClaimStampAt(now, [&](const QString& candidate) {
        path = QDir(folder).filePath(candidate + extension);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return Claim::Done;
        return EntryExists(path) ? Claim::Taken : Claim::Failed;
    });
    return stamp.isEmpty() ? QString() : path;
}

QString FileChannelParams::ClaimStampAt(const QDateTime& now, const std::function<Claim(const QString& stamp)>& claim)
{
    const QDate date = now.date();
    const QTime time = now.time();
    const QString base = QString::asprintf("%d%02d%02d%02d%02d%02d", date.year(), date.month(), date.day(),
                                           time.hour(), time.minute(), time.second());
    for (int n = 1; n <= kMaxStamps; ++n) {
        const QString stamp = n == 1 ? base : base + QStringLiteral("_%1").arg(n);
        const Claim result = claim(stamp);
        if (result == Claim::Done) return stamp;
        if (result == Claim::Failed) break;
    }
    return {};
}

bool FileChannelParams::EntryExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

int32_t FileChannelParams::RenderSheet(ChannelContext& context, std::string_view data, bool transparent,
                                       QImage& sheet) const
{
    const int32_t code = context.RenderSheetBitmap(singleColor != 0, transparent, backColor != 0, border != 0,
                                                   printDefaultValue != 0, data, sheet);
    return code == 0 && !sheet.isNull() ? 0 : -1;
}

}  // namespace morvak
