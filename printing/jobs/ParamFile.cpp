#include "printing/jobs/ParamFile.h"

#include "platform/BitmapCodec.h"

#include <QFile>
#include <cerrno>
#include <vector>

namespace morvak {

int32_t ParamFile::Begin(ChannelContext&)
{
    filePath_.clear();
    file_.Discard();
    ClearOutputFailure();
    if (!TargetIsFolder() || !file_.Create(target)) return -1;
    if (!writer_.Open(QFile::encodeName(file_.WritePath()).toStdString())) {
        file_.Discard();
        return -1;
    }
    begun_ = Now();
    return 0;
}

int32_t ParamFile::Write(ChannelContext& context, std::string_view data, int32_t copies)
{
    RenderItem(context, data, copies, page_);
    return AddItem(context, page_);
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
    const QString stamp = PublishStamped(file_, begun_, QStringLiteral(".pdf"), true);
    if (stamp.isEmpty()) {
        file_.Discard();
        return -1;
    }
    filePath_ = TargetPath(stamp + QStringLiteral(".pdf"));
    return 0;
}

int32_t ParamFile::RenderItem(ChannelContext& context, std::string_view data, int32_t, RenderedPage& page) const
{
    page.notice.clear();
    page.bytes.clear();
    if (RenderSheet(context, data, false, page.sheet) != 0) return page.code = -1;
    page.dpi = context.SheetDpi();
    // Three components, as the page's /DeviceRGB says, whatever the picture's format. The encoder
    // takes opaque 32-bit rows as they are, one at a time.
    const QImage& sheet = page.sheet;
    const bool asIs = sheet.format() == QImage::Format_RGB32;
    if (!BitmapToJpegBytes(asIs ? sheet : sheet.convertToFormat(QImage::Format_RGB888), page.bytes)) {
        page.notice = QStringLiteral("图片转码失败！");
        return page.code = -2;
    }
    return page.code = 0;
}

int32_t ParamFile::AddItem(ChannelContext&, RenderedPage& page)
{
    if (page.code != 0) {
        if (!page.notice.isEmpty()) ShowMessage(page.notice);
        return page.code;
    }
    const QImage& sheet = page.sheet;
    errno = 0;
    if (writer_.AddPage(sheet.width(), sheet.height(), page.dpi, page.bytes.data(), page.bytes.size())) return 0;
    SetOutputFailure(QStringLiteral("生成PDF失败"), errno);
    return -1;
}

}  // namespace morvak
