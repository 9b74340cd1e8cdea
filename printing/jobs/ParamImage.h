#pragma once
// The picture channel: one file per item in the target folder, "YYYYMMDDhhmmss_00001.png" and
// on, as PNG with transparency (saveType 1), JPEG (2) or BMP (3). Copies do not apply; an
// existing file is never replaced.

#include "printing/jobs/FileChannelParams.h"

namespace morvak {

class ParamImage : public FileChannelParams {
public:
    ParamImage() : FileChannelParams(Image) {}

    // -1 when target is no folder, saveType is not 1 to 3 or no encoder exists for it.
    int32_t Begin(ChannelContext& context) override;
    // Numbers the item first (a failed item uses its number up); -1 when the sheet cannot be
    // drawn, -2 when the file cannot be saved.
    int32_t Write(ChannelContext& context, std::string_view data, int32_t copies) override;

    // The path of item number n (from 1) of the job begun.
    QString ItemPath(int32_t n) const;

    int32_t saveType = 1;
    int32_t counter = 0;

private:
    QString stamp_;
    QString extension_;
    QByteArray format_;
};

}  // namespace morvak
