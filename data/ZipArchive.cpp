/*
 * Reads workbook entries from a read-only libzip handle opened with consistency checks. Before
 * inflating, each entry is counted against a per-entry limit and a budget shared by all reads.
 * Read finds an entry by name without regard to case and refuses a second read of the same index.
 * It then either takes bytes a ReadAhead worker inflated, or inflates them itself through Inflate.
 * The worker opens its own handle on path_ and never touches zip_; ahead_ owns its state, and
 * TakeAhead or StopAhead joins the thread before freeing it.
 */
#include "data/ZipArchive.h"

#include <zip.h>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <new>

#include "data/Workbook.h"
#include "platform/HugePages.h"

namespace morvak {

namespace {

// Inflate tests stop between chunks of this size, so a stopped read ahead ends within one chunk; a
// 10 MiB entry is read as 4, 4 and 2 MiB.
constexpr zip_uint64_t kInflateStep = 4 * 1024 * 1024;  // read between checks for a stop

// The name, size and CRC of an entry; false when the archive has no such entry.
bool StatOf(zip_t* archive, int64_t index, zip_stat_t& stat)
{
    zip_stat_init(&stat);
    // An index of -1 from zip_name_locate fails here, as does a stat without a size, because
    // Inflate sizes its buffer from it.
    return index >= 0 && zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
           (stat.valid & ZIP_STAT_SIZE) != 0;
}

}  // namespace

struct ZipArchive::Ahead {
    int64_t index = -1;
    zip_stat_t stat{};
    QByteArray data;
    bool ok = false;
    // Written by StopAhead on the owner's thread and polled on the worker, hence atomic; data and
    // ok are read only after a join.
    std::atomic<bool> stop{false};
    std::thread thread;
};

ZipArchive::ZipArchive() = default;

ZipArchive::~ZipArchive()
{
    // The worker holds a raw pointer into ahead_, so it must be joined before ahead_ is destroyed.
    StopAhead();
    if (zip_ != nullptr) zip_discard(zip_);
}

bool ZipArchive::Open(const QString& path, QString& error)
{
    path_ = path;
    int code = 0;
    zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (zip_ != nullptr) return true;
    zip_error_t detail;
    zip_error_init_with_code(&detail, code);
    // Only a missing or unopenable file gets the plain message; any other libzip failure is
    // reported as a damaged workbook.
    error = code == ZIP_ER_OPEN || code == ZIP_ER_NOENT
                ? QStringLiteral("无法打开工作簿“%1”：%2")
                      .arg(QFileInfo(path).fileName(), QString::fromUtf8(zip_error_strerror(&detail)))
                : WorkbookDamagedMessage(path, QString::fromUtf8(zip_error_strerror(&detail)));
    zip_error_fini(&detail);
    return false;
}

bool ZipArchive::Has(const QString& name) const
{
    return zip_name_locate(zip_, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

bool ZipArchive::Read(const QString& name, QByteArray& data, QString& error, bool* readAhead)
{
    if (readAhead != nullptr) *readAhead = false;
    const zip_int64_t index = zip_name_locate(zip_, name.toUtf8().constData(), ZIP_FL_NOCASE);
    zip_stat_t stat;
    if (!StatOf(zip_, index, stat)) {
        error = WorkbookDamagedMessage(path_, QStringLiteral("缺少 %1").arg(name));
        return false;
    }
    // The index is recorded before the size checks, so an entry refused below still counts, and
    // reading it again reports the duplicate.
    if (!read_.insert(index).second) {
        error = WorkbookDamagedMessage(path_, QStringLiteral("%1 被引用了不止一次").arg(name));
        return false;
    }
    if (stat.size > static_cast<zip_uint64_t>(kWorkbookMaxEntryBytes)) {
        error = WorkbookTooLargeMessage(path_, name);
        return false;
    }
    // Checked against what remains of the budget rather than adding to readBytes_, so nothing
    // overflows; with 90 of 100 MB used, a 20 MB entry is refused.
    if (stat.size > static_cast<zip_uint64_t>(kWorkbookMaxTotalBytes - readBytes_)) {
        error = WorkbookTotalTooLargeMessage(path_);
        return false;
    }
    readBytes_ += static_cast<int64_t>(stat.size);
    if (TakeAhead(index, data)) {
        if (readAhead != nullptr) *readAhead = true;
        return true;
    }
    QString detail;
    if (Inflate(zip_, index, stat.size, data, detail, nullptr)) return true;
    error = WorkbookDamagedMessage(path_, QStringLiteral("%1%2").arg(name, detail));
    return false;
}

bool ZipArchive::Inflate(zip_t* archive, int64_t index, uint64_t size, QByteArray& data, QString& detail,
                         const std::atomic<bool>* stop)
{
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        detail = QStringLiteral("：%1").arg(QString::fromUtf8(zip_strerror(archive)));
        return false;
    }
    data = QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized);
    AdviseHugePages(data.constData(), static_cast<size_t>(data.size()));
    zip_uint64_t total = 0;
    zip_int64_t got = 0;
    while (total < size && (stop == nullptr || !stop->load(std::memory_order_relaxed)) &&
           (got = zip_fread(file, data.data() + total, std::min(size - total, kInflateStep))) > 0) {
        total += static_cast<zip_uint64_t>(got);
    }
    char extra = 0;
    // One more read reaches the end of the data, where the CRC is checked.
    if (got >= 0 && total == size) got = zip_fread(file, &extra, 1);
    // Success needs exactly size bytes followed by an end of data; a stop or a short entry leaves
    // ok false, and a positive extra read means the entry is longer than recorded.
    const bool ok = got == 0 && total == size;
    if (!ok) detail = QStringLiteral("：%1").arg(QString::fromUtf8(zip_file_strerror(file)));
    if (!ok && got > 0) detail = QStringLiteral(" 比记录的大小更长");
    zip_fclose(file);
    if (!ok) data.clear();
    return ok;
}

void ZipArchive::ReadAhead(const QString& name, AfterReadAhead then)
{
    StopAhead();
    auto ahead = std::make_unique<Ahead>();
    ahead->index = zip_name_locate(zip_, name.toUtf8().constData(), ZIP_FL_NOCASE);
    // Without a stat, or when too large, no thread starts; Read later meets the same case and
    // reports it.
    if (!StatOf(zip_, ahead->index, ahead->stat) ||
        ahead->stat.size > static_cast<zip_uint64_t>(kWorkbookMaxEntryBytes))
        return;
    Ahead* own = ahead.get();
    const QByteArray file = QFile::encodeName(path_);
    own->thread = std::thread([own, file, then = std::move(then)] {
        int code = 0;
        zip_t* archive = zip_open(file.constData(), ZIP_RDONLY, &code);
        if (archive == nullptr) return;
        zip_stat_t stat;
        QString detail;
        try {
            // The second handle is compared by size, CRC and name to the first, so bytes taken by
            // Read are always those of the entry zip_ describes.
            own->ok = StatOf(archive, own->index, stat) && stat.size == own->stat.size && stat.crc == own->stat.crc &&
                      std::strcmp(stat.name, own->stat.name) == 0 &&
                      Inflate(archive, own->index, stat.size, own->data, detail, &own->stop);
        } catch (const std::bad_alloc&) {
            own->ok = false;  // Read inflates it again and meets the same shortage there
        }
        zip_discard(archive);
        if (!own->ok || !then) return;
        try {
            then(own->data, own->stop);
        } catch (const std::bad_alloc&) {
            // the data stands; whoever reads it again meets the shortage there
        }
    });
    ahead_ = std::move(ahead);
}

bool ZipArchive::TakeAhead(int64_t index, QByteArray& data)
{
    // A read ahead of another entry is left running; taking waits for the worker, including its
    // then.
    if (!ahead_ || ahead_->index != index) return false;
    ahead_->thread.join();
    const bool ok = ahead_->ok;
    if (ok) data = std::move(ahead_->data);
    ahead_.reset();
    return ok;
}

void ZipArchive::StopAhead()
{
    if (!ahead_) return;
    ahead_->stop = true;
    if (ahead_->thread.joinable()) ahead_->thread.join();
    ahead_.reset();
}

}  // namespace morvak
