#pragma once
// The picture channel: one file per item in the target folder, "YYYYMMDDhhmmss_00001.png" and
// on, as PNG with transparency (saveType 1), JPEG (2) or BMP (3). Copies do not apply; an
// existing file is never replaced. Each picture is written without a name and named once it is
// complete. The first item's name claims the job's stamp: a job that finds it taken takes the
// next stamp, so two jobs writing into one folder at once never share one. When the first item
// fails, an empty file holds its name until End removes it.

#include "platform/PendingFile.h"
#include "printing/jobs/FileChannelParams.h"

#include <QDateTime>

namespace morvak {

class ParamImage : public FileChannelParams {
public:
    ParamImage() : FileChannelParams(Image) {}

    // -1 when target is no folder, saveType is not 1 to 3 or no encoder exists for it.
    int32_t Begin(ChannelContext& context) override;
    // Numbers the item first (a failed item uses its number up); -1 when the sheet cannot be
    // drawn, -2 when the file cannot be saved (OutputFailure saying why).
    int32_t Write(ChannelContext& context, std::string_view data, int32_t copies) override;
    // The sheet drawn and encoded: -1 when it cannot be drawn, -2 when it cannot be encoded.
    bool RendersApart() const override { return true; }
    int32_t RenderItem(ChannelContext& context, std::string_view data, int32_t copies,
                       RenderedPage& page) const override;
    // Numbers the item (a failed item uses its number up) and saves its picture; -2 when the file
    // cannot be saved.
    int32_t AddItem(ChannelContext& context, RenderedPage& page) override;
    // Removes the empty file that held a failed first item's name.
    int32_t End(ChannelContext& context) override;

    // The path of item number n (from 1) of the job begun, once its stamp is claimed.
    QString ItemPath(int32_t n) const;

    int32_t saveType = 1;
    int32_t counter = 0;

private:
    // The encoded picture as item n's file; false when it cannot be saved.
    bool SavePicture(const std::vector<uint8_t>& bytes, int32_t n);
    // Names the complete file as item n's; the first one named claims the stamp. With announce
    // the naming hook hears the name first.
    bool Publish(PendingFile& file, int32_t n, bool announce);
    // The stamp claimed by an empty file in item n's place.
    void HoldStamp(int32_t n);
    QString ItemSuffix(int32_t n) const;

    QDateTime begun_;
    QString stamp_;
    QString holder_;  // the empty file holding the stamp, if any
    QString extension_;
    QByteArray format_;
    RenderedPage page_;  // the sheet of the last item, drawn over by the next
};

}  // namespace morvak
