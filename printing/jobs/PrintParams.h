#pragma once
// An output channel: turns one print item (the JSON text of a record or of a sheet of records)
// into output on one print target. One channel per job; the job calls Begin once, Write once per
// item and End once, all on the job's thread. Results are 0 for success, otherwise the print
// context's code or the channel's own negative code.

#include "printing/jobs/ChannelContext.h"
#include "printing/jobs/RenderedPage.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>

namespace morvak {

// The result of printing one item through the online data service.
struct ServicePrintOutcome {
    int32_t copies = 0;
    int32_t code = 0;
    QString message;
};

class PrintParams {
public:
    enum Type : int32_t { Lpt = 0, Com = 1, Network = 2, Usb = 3, Printer = 4, Pdf = 7, Image = 9 };
    // Shows a message to the user; called on the job's thread.
    using MessageSink = std::function<void(const QString& text)>;

    virtual ~PrintParams() = default;
    PrintParams(const PrintParams&) = delete;
    PrintParams& operator=(const PrintParams&) = delete;

    virtual int32_t Begin(ChannelContext& context);
    virtual int32_t Write(ChannelContext& context, std::string_view data, int32_t copies);
    virtual int32_t End(ChannelContext& context);
    // End in two steps, for output that appears only once it is complete (a PDF): Finish completes
    // it unseen, Publish then makes it appear, so that a job can publish it in the transaction
    // that logs its items. By default Finish is End and Publish does nothing.
    virtual int32_t Finish(ChannelContext& context) { return End(context); }
    virtual int32_t Publish() { return 0; }

    // Channels whose items can be drawn or encoded on other threads and added to the output
    // afterwards, in item order: Write is RenderItem, then AddItem. By default a channel cannot.
    virtual bool RendersApart() const { return false; }
    // Draws (and encodes) one item into page and returns page.code. Safe on several threads at once,
    // each with a print context and a page of its own; touches nothing of the channel but its
    // settings.
    virtual int32_t RenderItem(ChannelContext& context, std::string_view data, int32_t copies,
                               RenderedPage& page) const;
    // Adds a rendered item to the output, on the job's thread: page.code when it failed (telling
    // the user its notice), else 0 or the output's own failure. context is the job's own; only a
    // direct channel uses it (to send), and no worker uses it then, its message saying why a
    // send failed. A file channel's first worker may be drawing with it meanwhile.
    virtual int32_t AddItem(ChannelContext& context, RenderedPage& page);
    // Printing through the online data service needs a signed-in user, which this system never
    // has: the outcome holds the copies, -1 and "打印失败：请先登录！", and the result is 0 (1 would
    // be success).
    int32_t PrintThroughService(ChannelContext& context, std::string_view data, int32_t copies,
                                ServicePrintOutcome& outcome);

    // Where channel messages ("图片转码失败！") go; without a sink they are logged. A print job's
    // thread sets it to the job's listener.
    void SetMessageSink(MessageSink sink) { sink_ = std::move(sink); }

    // Called on the job's thread with the path a complete output file is about to be named and the
    // file's identity (PendingFile::Identity), before it gets that name; false leaves it unnamed.
    // Only channels whose files are named once complete call it, and only for an item's output.
    using NamingHook = std::function<bool(const QString& path, const QString& fileId)>;
    void SetNamingHook(NamingHook hook) { naming_ = std::move(hook); }

    // Why the output takes no more items (its folder gone, full or read-only, say), set by a file
    // channel when writing an item fails; empty while it takes them. Begin empties it.
    const QString& OutputFailure() const { return outputFailure_; }

    const int32_t type;
    int32_t copiesMultiplier = 1;   // the window's copies; direct channels multiply each item's copies
    int32_t printDefaultValue = 0;  // elements print their default text for missing fields
    int32_t uniqueKey = 0;          // refuse records whose keyword is already in the print log
    int32_t initParams = 0;         // the encoder writes the printer's set-up commands
    int32_t dpi = 0;                // resolution the label loads at; 0 = its own
    QString target;                 // device, address, printer or output folder

protected:
    explicit PrintParams(int32_t channelType) : type(channelType) {}

    // Labels of one item on a direct channel: copies × copiesMultiplier, saturated.
    int32_t JobCount(int32_t copies) const;
    void ShowMessage(const QString& text) const;
    // The naming hook's answer; true without one.
    bool BeforeNaming(const QString& path, const QString& fileId) const { return !naming_ || naming_(path, fileId); }
    // The output failed writing an item: what (for instance "图片保存失败"), and errno's value then.
    void SetOutputFailure(const QString& what, int error);
    void ClearOutputFailure() { outputFailure_.clear(); }

private:
    MessageSink sink_;
    NamingHook naming_;
    QString outputFailure_;
};

}  // namespace morvak
