#pragma once
// The print log as one job writes it. Before the items print, their keywords are checked and
// claimed (CheckKeywords). Each item is then settled by the way its output went:
// - output that appears only once it is complete and named (a picture, a PDF: WriteNamed) has its
//   items' rows staged under that name just before the file gets it, and logged once it has it,
//   so that a crash in between leaves rows that the log keeps or drops by whether the file exists;
// - an item sent to a printer (Send) is logged once the printer took it; an item with keyword
//   claims has its rows staged as sent first, so that a crash leaves it unconfirmed, not unknown
//   to the log; a printer that took the bytes and never answered leaves it unconfirmed;
// - a failed item has its claims dropped (ItemFailed).
// Claims and staged rows carry this process's tag: a process that dies leaves no claim that holds.
// Keyword checks may run on one thread while items are settled on another; everything else is
// used by one thread at a time.

#include "printing/jobs/SQLiteHelper.h"

#include <json/value.h>
#include <QString>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace morvak {

class PrintParams;

class JobPrintLog {
public:
    // What the keyword checks say about one item.
    struct Keywords {
        QString refusal;                  // empty when the item may print
        std::vector<std::string> claims;  // keywords claimed for it, settled with it
        bool unconfirmed = false;         // refused only for keywords sent before and never answered
        std::vector<std::string> keys;    // with unconfirmed: the item's keywords
    };
    // One item on its way out.
    struct Printed {
        std::string json;  // the item value as printed
        int32_t amount = 0;
        std::vector<std::string> claims;
    };
    // How an item's output went.
    enum class Delivery {
        Printed,
        Failed,
        Unknown,  // a printer took every byte and never answered: it may have printed
    };

    // The steps of an item's way out, for tests that end a process at one of them: its rows
    // staged, its output written (named, or taken by the printer), its rows logged.
    enum class Step { Staged, Written, Logged };
    using StepHook = void (*)(Step step);
    // The hook every log of the process calls at each step; null for none.
    static void SetStepHook(StepHook hook);

    // store: the label's log, null when it cannot be opened; keyField: the label's keyword field,
    // empty without one. Without required (a label that has no log), a missing store is no
    // failure: nothing is claimed or written.
    JobPrintLog(SQLiteHelper* store, QString keyField, bool required = true);
    // Drops the claims of items never settled, and logs again the rows of named files that could
    // not be logged when they were named.
    ~JobPrintLog();
    JobPrintLog(const JobPrintLog&) = delete;
    JobPrintLog& operator=(const JobPrintLog&) = delete;

    // The keyword checks of a run's items, one answer per item. Without a keyword field every item
    // passes. An item lacking a keyword value is refused "关键词不能为空！". With unique, the
    // keywords of the other items are claimed in one transaction; an item whose keyword is logged
    // or claimed already (by an earlier item too) is refused "关键词已存在！", one whose keyword was
    // sent before and never answered "打印结果未知！" (unconfirmed), unless overUnconfirmed. When
    // nothing can be claimed (no log, or it cannot be written), refuseWithoutLog refuses those
    // items "打印日志打开失败！"; without it they pass unclaimed.
    std::vector<Keywords> CheckKeywords(const std::vector<const Json::Value*>& items, bool unique,
                                        bool refuseWithoutLog, bool overUnconfirmed = false);

    // What a channel's result code says of its output: 0 printed; a network printer that took the
    // whole item and gave no answer unknown; anything else failed.
    static Delivery DeliveryOf(int32_t code);

    // Runs write (giving the channel's code), whose output is a file named once complete: the
    // channel's naming hook stages the items' rows under the name before the file gets it (it gets
    // it also when the log cannot be written). Then, when write gave 0, the rows are logged with
    // the claims dropped; otherwise rows and claims are dropped. logged: every row is in the log.
    int32_t WriteNamed(const std::vector<Printed>& items, PrintParams& channel, const std::function<int32_t()>& write,
                       bool& logged);
    // Runs send (giving the channel's code) for an item a device prints, and settles the item by
    // DeliveryOf the code: printed, its rows logged; unknown, its rows kept unconfirmed; failed,
    // nothing logged. The claims are dropped in every case. logged: printed and every row logged.
    int32_t Send(const Printed& item, const std::function<int32_t()>& send, bool& logged);
    // The item failed before any output: its claims dropped.
    void ItemFailed(const std::vector<std::string>& claims);

    // Reads the rows of the items logged so far back from the log file itself (a connection of its
    // own, after the writes) and returns how many of those items have rows that did not read back:
    // printed, yet not in the log a reader sees (a log damaged under the job). Forgets the items.
    int32_t CountItemsNotReadBack();

private:
    // Rows of items on their way out, staged in the log under a tag of their own once held.
    struct Stage {
        std::vector<SQLiteHelper::NewRow> rows;
        std::vector<int32_t> itemRows;  // the rows of each item, in item order
        std::vector<std::string> claims;
        QString tag;
        bool held = false;
    };
    // Logged items with the same number of rows at consecutive ids: one run for a job that has
    // the log to itself.
    struct LoggedRun {
        int64_t firstId = 0;
        int64_t rowsPerItem = 0;
        int64_t items = 0;
    };

    bool HasLog() const { return store_ != nullptr; }
    Stage MakeStage(const std::vector<Printed>& items) const;
    // Stages the rows as waiting for output (a file's name and identity; empty: a printer's
    // answer), or moves them to another name; false when they could not be.
    bool Hold(Stage& stage, const QString& output, const QString& outputId);
    // Settles the stage by its delivery; whether its rows are in the log (printed) or recorded
    // unconfirmed (unknown).
    bool Finish(Stage& stage, Delivery delivery);
    bool FinishPrinted(Stage& stage);
    // Keeps the items of a logged stage for the read-back.
    void NoteLogged(const Stage& stage, const SQLiteHelper::RowSpan& span);
    // How many items of the run read back whole.
    int64_t ItemsReadBack(const LoggedRun& run);
    // Claims held until they are settled, and settled.
    void KeepClaims(const std::vector<std::string>& claims);
    void Settle(const std::vector<std::string>& claims);

    SQLiteHelper* store_;
    QString keyField_;
    bool required_;
    QString owner_;
    std::mutex heldMutex_;
    std::set<std::string> held_;  // claimed and not yet settled; under heldMutex_
    std::vector<Stage> toConfirm_;  // named files whose rows could not be logged yet
    std::vector<LoggedRun> logged_;  // items logged and not read back yet
    int64_t unread_ = 0;             // items logged whose rows cannot be told apart for the read-back
};

}  // namespace morvak
