#include "printing/jobs/ParamFile.h"

#include "platform/BitmapCodec.h"

#include <QFile>
#include <vector>

namespace morvak {

int32_t ParamFile::Begin(ChannelContext&)
{
    filePath_.clear();
    file_.Discard();
    if (!TargetIsFolder() || !file_.Create(target)) return -1;
    if (!writer_.Open(QFile::encodeName(file_.WritePath()).toStdString())) {
        file_.Discard();
        return -1;
    }
    begun_ = Now();
    return 0;
}

int32_t ParamFile::Write(ChannelContext& context, std::string_view data, int32_t)
{
    return AddLabelPage(context, data);
}

int32_t ParamFile::End(ChannelContext& context)
{
    const int32_t finished = Finish(context);
    return finished != 0 ? finished : Publish();
}

int32_t ParamFile::Finish(ChannelContext&)
{
    if (writer_.Finish()) return 0;
    file_.Discard();
    return -1;
}

int32_t ParamFile::Publish()
{
    const QString stamp = PublishStamped(file_, begun_, QStringLiteral(".pdf"));
    if (stamp.isEmpty()) {
        file_.Discard();
        return -1;
    }
    filePath_ = TargetPath(stamp + QStringLiteral(".pdf"));
    return 0;
}

int32_t ParamFile::AddLabelPage(ChannelContext& context, std::string_view data)
{
    QImage sheet;
    if (RenderSheet(context, data, false, sheet) != 0) return -1;
    // Three components, as the page's /DeviceRGB says, whatever the picture's format.
    std::vector<uint8_t> jpeg;
    if (!BitmapToJpegBytes(sheet.convertToFormat(QImage::Format_RGB888), jpeg)) {
        ShowMessage(QStringLiteral("图片转码失败！"));
        return -2;
    }
    return writer_.AddPage(sheet.width(), sheet.height(), context.SheetDpi(), jpeg.data(), jpeg.size()) ? 0 : -1;
}

}  // namespace morvak
