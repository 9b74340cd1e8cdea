#pragma once
// What the PDF and picture channels share: a folder as target, the sheet picture's options, and
// output names stamped with the local time at the start of the job. A stamp whose first name is
// taken gets "_2", "_3", … so that no job overwrites an earlier file; a name is claimed by
// creating it, so that two jobs writing into one folder at once never share one.

#include "platform/PendingFile.h"
#include "printing/jobs/PrintParams.h"

#include <QDateTime>
#include <QImage>
#include <functional>

namespace morvak {

class FileChannelParams : public PrintParams {
public:
    using Clock = std::function<QDateTime()>;

    // The local time that names the job's files; the system clock unless set.
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    int32_t singleColor = 0;  // black-and-white output
    int32_t backColor = 0;    // draw the paper background
    int32_t border = 0;       // draw the paper border

    // Creates the empty file "<stamp><extension>" in folder, the stamp being "YYYYMMDDhhmmss" of
    // now, then with "_2", "_3", … while the name is taken; its path, or empty on failure.
    static QString CreateStampedFile(const QString& folder, const QString& extension, const QDateTime& now);

protected:
    explicit FileChannelParams(int32_t channelType) : PrintParams(channelType) {}

    // Whether target names an existing folder.
    bool TargetIsFolder() const;
    // target joined with a file name.
    QString TargetPath(const QString& name) const;
    enum class Claim { Done, Taken, Failed };
    static QString ClaimStampAt(const QDateTime& now, const std::function<Claim(const QString& stamp)>& claim);
    // Publishes the complete file as "<stamp><suffix>" in the target folder, the stamp being that
    // of time, then with "_2", "_3", … while the name is taken: the stamp, or empty on failure.
    // With announce the naming hook hears each name tried before the file gets it.
    QString PublishStamped(PendingFile& file, const QDateTime& time, const QString& suffix, bool announce) const;
    // The clock's local time.
    QDateTime Now() const;
    // Whether the folder holds an entry of that name (a dangling link counts).
    static bool EntryExists(const QString& path);
    // The item's sheet picture; 0, or -1 when the context fails or gives no picture.
    int32_t RenderSheet(ChannelContext& context, std::string_view data, bool transparent, QImage& sheet) const;

private:
    Clock clock_;
};

}  // namespace morvak
