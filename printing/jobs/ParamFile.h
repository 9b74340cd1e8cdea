#pragma once
// The PDF channel: one file "YYYYMMDDhhmmss.pdf" per job in the target folder, one JPEG page per
// item, of the sheet's physical size (its picture at the context's SheetDpi). Copies do not apply.

#include "printing/jobs/FileChannelParams.h"
#include "printing/jobs/PdfImageWriter.h"

namespace morvak {

class ParamFile : public FileChannelParams {
public:
    ParamFile() : FileChannelParams(Pdf) {}

    // -1 when target is no folder or the file cannot be created.
    int32_t Begin(ChannelContext& context) override;
    // -1 when the sheet cannot be drawn or the page not written; -2 when JPEG encoding fails.
    int32_t Write(ChannelContext& context, std::string_view data, int32_t copies) override;
    // -1 when the file could not be completed.
    int32_t End(ChannelContext& context) override;

    // The job's file; empty before Begin succeeded.
    const QString& FilePath() const { return filePath_; }

private:
    int32_t AddLabelPage(ChannelContext& context, std::string_view data);

    PdfImageWriter writer_;
    QString filePath_;
};

}  // namespace morvak
