#pragma once
// A zip archive of a workbook, read entry by entry and discarded (never written) when done. Each
// entry is read once, checked against its size and CRC, and all entries read share one budget.
// The largest entry can be inflated ahead on a thread of its own while the others are read.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <thread>

struct zip;

namespace morvak {

class ZipArchive {
public:
    ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    bool Open(const QString& path, QString& error);
    bool Has(const QString& name) const;

    // The whole entry; false with a message for a missing entry, one read before, one over
    // kWorkbookMaxEntryBytes or the budget of kWorkbookMaxTotalBytes, or damaged data. readAhead,
    // when given, tells whether data is what a read ahead inflated (and handed to its then).
    bool Read(const QString& name, QByteArray& data, QString& error, bool* readAhead = nullptr);

    // What a read ahead does with the entry once inflated whole, still on its thread; it should
    // end early once stop is set.
    using AfterReadAhead = std::function<void(const QByteArray& data, const std::atomic<bool>& stop)>;

    // Starts inflating the entry on a thread of its own, through a second handle on the file, so
    // that Read of it later takes what was inflated. Read gives the same data and messages with or
    // without it: what the thread read is taken only when it read the same entry whole. then, when
    // given, runs on that thread before Read can take the data.
    void ReadAhead(const QString& name, AfterReadAhead then = {});
    // Ends a read ahead not taken (waiting for its thread) and forgets it.
    void StopAhead();

    const QString& Path() const { return path_; }

private:
    struct Ahead;

    // The entry at index into data (its size from the archive); false with a detail.
    static bool Inflate(zip* archive, int64_t index, uint64_t size, QByteArray& data, QString& detail,
                        const std::atomic<bool>* stop);
    // What the thread read of index, when it read it whole with the same size and CRC.
    bool TakeAhead(int64_t index, QByteArray& data);

    zip* zip_ = nullptr;
    QString path_;
    std::set<int64_t> read_;  // entries read so far
    int64_t readBytes_ = 0;   // their sizes
    std::unique_ptr<Ahead> ahead_;
};

}  // namespace morvak
