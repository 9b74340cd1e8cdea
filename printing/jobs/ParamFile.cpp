#include "printing/jobs/ParamFile.h"

#include "platform/BitmapCodec.h"

#include <QFile>
#include <vector>

namespace morvak {

int32_t ParamFile::Begin(ChannelContext&)
{
    filePath_.clear();
    if (!TargetIsFolder()) return -1;
    const QString path = CreateStampedFile(target, QStringLiteral(".pdf"), Now());
    if (path.isEmpty() || !writer_.Open(QFile::encodeName(path).toStdString())) return -1;
    filePath_ = path;
    return 0;
}

int32_t ParamFile::Write(ChannelContext& context, std::string_view data, int32_t)
{
    return AddLabelPage(context, data);
}

int32_t ParamFile::End(ChannelContext&)
{
    return writer_.Finish() ? 0 : -1;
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
