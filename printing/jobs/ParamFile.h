#pragma once
// The PDF channel: one file "YYYYMMDDhhmmss.pdf" per job in the target folder, one JPEG page per
// item, of the sheet's physical size (its picture at the context's SheetDpi). Copies do not apply.
// The pages are written into a file that has no name yet; the file gets its name only once it is
// complete, so that a job that dies leaves no PDF behind, and the name is claimed then: a job that
// finds it taken takes the next.

#include "platform/PendingFile.h"
#include "printing/jobs/FileChannelParams.h"
#include "printing/jobs/PdfImageWriter.h"

#include <QDateTime>

namespace morvak {

class ParamFile : public FileChannelParams {
public:
    ParamFile() : FileChannelParams(Pdf) {}

    // -1 when target is no folder or the file cannot be created there.
    int32_t Begin(ChannelContext& context) override;
    // -1 when the sheet cannot be drawn or the page not written; -2 when JPEG encoding fails.
    int32_t Write(ChannelContext& context, std::string_view data, int32_t copies) override;
    // The page's sheet drawn and JPEG-encoded: -1 when it cannot be drawn, -2 when encoding fails.
    bool RendersApart() const override { return true; }
    int32_t RenderItem(ChannelContext& context, std::string_view data, int32_t copies,
                       RenderedPage& page) const override;
    // The encoded page appended to the file; -1 when it cannot be written (OutputFailure saying why).
    int32_t AddItem(ChannelContext& context, RenderedPage& page) override;
    // Finish, then Publish.
    int32_t End(ChannelContext& context) override;
    // Completes the file, still without a name; -1 when it could not be completed.
    int32_t Finish(ChannelContext& context) override;
    // Names the complete file after the time Begin was called; -1 when it cannot be named.
    int32_t Publish() override;

    // The job's file; empty until it was published.
    const QString& FilePath() const { return filePath_; }

private:
    PdfImageWriter writer_;
    RenderedPage page_;  // the sheet of the last page, drawn over by the next
    PendingFile file_;
    QDateTime begun_;
    QString filePath_;
};

}  // namespace morvak
