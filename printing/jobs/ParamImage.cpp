#include "printing/jobs/ParamImage.h"

#include "platform/BitmapCodec.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <cerrno>

namespace morvak {

namespace {

struct ImageKind {
    const char* extension;
    const char* mimeType;
    const char* format;
};

const ImageKind* KindOfSaveType(int32_t saveType)
{
    static const ImageKind kinds[] = {
        {".png", "image/png", "png"},
        {".jpg", "image/jpeg", "jpeg"},
        {".bmp", "image/bmp", "bmp"},
    };
    return saveType >= 1 && saveType <= 3 ? &kinds[saveType - 1] : nullptr;
}

}  // namespace

int32_t ParamImage::Begin(ChannelContext&)
{
    stamp_.clear();
    holder_.clear();
    counter = 0;
    ClearOutputFailure();
    if (!TargetIsFolder()) return -1;
    const ImageKind* kind = KindOfSaveType(saveType);
    if (kind == nullptr || !HasImageEncoder(QString::fromLatin1(kind->mimeType))) return -1;
    extension_ = QString::fromLatin1(kind->extension);
    format_ = kind->format;
    begun_ = Now();
    return 0;
}

int32_t ParamImage::Write(ChannelContext& context, std::string_view data, int32_t copies)
{
    RenderItem(context, data, copies, page_);
    return AddItem(context, page_);
}

int32_t ParamImage::RenderItem(ChannelContext& context, std::string_view data, int32_t, RenderedPage& page) const
{
    page.notice.clear();
    page.bytes.clear();
    if (RenderSheet(context, data, saveType == 1, page.sheet) != 0) return page.code = -1;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format_);
    if (!writer.write(page.sheet)) {
        page.notice = QStringLiteral("图片保存失败！");
        return page.code = -2;
    }
    page.bytes.assign(bytes.begin(), bytes.end());
    return page.code = 0;
}

int32_t ParamImage::AddItem(ChannelContext&, RenderedPage& page)
{
    const int32_t n = ++counter;
    if (page.code == 0 && SavePicture(page.bytes, n)) return 0;
    HoldStamp(n);
    if (page.code != 0) {
        if (!page.notice.isEmpty()) ShowMessage(page.notice);
        return page.code;
    }
    return -2;
}

int32_t ParamImage::End(ChannelContext&)
{
    if (!holder_.isEmpty()) QFile::remove(holder_);
    holder_.clear();
    return 0;
}

bool ParamImage::SavePicture(const std::vector<uint8_t>& bytes, int32_t n)
{
    errno = 0;
    PendingFile pending;
    if (pending.Create(target) && pending.Write(bytes.data(), bytes.size()) && Publish(pending, n, true)) return true;
    SetOutputFailure(QStringLiteral("图片保存失败"), errno);
    return false;
}

bool ParamImage::Publish(PendingFile& file, int32_t n, bool announce)
{
    if (stamp_.isEmpty()) {
        stamp_ = PublishStamped(file, begun_, ItemSuffix(n), announce);
        return !stamp_.isEmpty();
    }
    const QString path = ItemPath(n);
    if (announce && !BeforeNaming(path, file.Identity())) return false;
    return file.PublishAs(path) == PendingFile::Publish::Done;
}

void ParamImage::HoldStamp(int32_t n)
{
    if (!stamp_.isEmpty()) return;
    PendingFile empty;
    if (empty.Create(target) && Publish(empty, n, false)) holder_ = ItemPath(n);
}

QString ParamImage::ItemSuffix(int32_t n) const
{
    return QStringLiteral("_%1%2").arg(n, 5, 10, QLatin1Char('0')).arg(extension_);
}

QString ParamImage::ItemPath(int32_t n) const
{
    return TargetPath(stamp_ + ItemSuffix(n));
}

}  // namespace morvak
