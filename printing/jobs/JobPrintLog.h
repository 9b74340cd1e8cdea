#pragma once
// The print log as one job writes it. Before the items print, their keywords are checked and
// claimed (CheckKeywords). Each item is then settled as soon as its output exists or has failed:
// a printed item's rows are committed and its claims dropped in one transaction (ItemPrinted), a
// failed item's claims are dropped (ItemFailed). The items of a file that appears only when it is
// complete (a PDF) are settled in the transaction that publishes it (FilePrinted), so that a
// crash leaves either the file with all its rows or neither. Claims carry this process's tag: a
// process that dies leaves none that hold. Used by one thread at a time.

#include <QString>
#include <cstdint>
#include <functional>
#include <json/value.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace morvak {

class SQLiteHelper;

class JobPrintLog {
public:
    // What the keyword checks say about one item.
    struct Keywords {
        QString refusal;                  // empty when the item may print
        std::vector<std::string> claims;  // keywords claimed for it, settled with it
    };
    // One printed item of a file published whole.
    struct Printed {
        std::string json;  // the item value as printed
        int32_t amount = 0;
        std::vector<std::string> claims;
    };
    struct FileOutcome {
        bool published = false;
        bool logged = false;  // every row committed (or none to write)
    };

    // store: the label's log, null when it cannot be opened; keyField: the label's keyword field,
    // empty without one. Without required (a label that has no log), a missing store is no
    // failure: nothing is claimed or written.
    JobPrintLog(SQLiteHelper* store, QString keyField, bool required = true);
    // Drops the claims of items never settled.
    ~JobPrintLog();
    JobPrintLog(const JobPrintLog&) = delete;
    JobPrintLog& operator=(const JobPrintLog&) = delete;

    // The keyword checks of a run's items, one answer per item. Without a keyword field every item
    // passes. An item lacking a keyword value is refused "关键词不能为空！". With unique, the
    // keywords of the other items are claimed in one transaction; an item whose keyword is logged
    // or claimed already (by an earlier item too) is refused "关键词已存在！". When nothing can be
    // claimed (no log, or it cannot be written), refuseWithoutLog refuses those items
    // "打印日志打开失败！"; without it they pass unclaimed.
    std::vector<Keywords> CheckKeywords(const std::vector<const Json::Value*>& items, bool unique,
                                        bool refuseWithoutLog);

    // The item's output exists: its rows (PrintLogEntries of json) committed with its claims
    // dropped. False when they could not be written; the claims then hold until the process ends.
    bool ItemPrinted(std::string_view json, int32_t amount, const std::vector<std::string>& claims);
    // The item failed: its claims dropped.
    void ItemFailed(const std::vector<std::string>& claims);
    // The file's items printed: their rows committed in one transaction that runs publish just
    // before its commit. When the log cannot be written the file is published all the same. When
    // publish fails nothing is logged and the claims are dropped.
    FileOutcome FilePrinted(const std::vector<Printed>& items, const std::function<bool()>& publish);

private:
    bool HasLog() const { return store_ != nullptr; }
    void Settle(const std::vector<std::string>& claims);

    SQLiteHelper* store_;
    QString keyField_;
    bool required_;
    QString owner_;
    std::set<std::string> held_;  // claimed and not yet settled
};

}  // namespace morvak
