#include "printing/jobs/ParamImage.h"

#include "platform/BitmapCodec.h"

#include <QFile>
#include <QImageWriter>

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
    counter = 0;
    if (!TargetIsFolder()) return -1;
    const ImageKind* kind = KindOfSaveType(saveType);
    if (kind == nullptr || !HasImageEncoder(QString::fromLatin1(kind->mimeType))) return -1;
    extension_ = QString::fromLatin1(kind->extension);
    format_ = kind->format;
    stamp_ = ClaimStamp([&](const QString& candidate) {
        stamp_ = candidate;
        return EntryExists(ItemPath(1)) ? Claim::Taken : Claim::Done;
    });
    return stamp_.isEmpty() ? -1 : 0;
}

int32_t ParamImage::Write(ChannelContext& context, std::string_view data, int32_t)
{
    ++counter;
    QImage sheet;
    if (RenderSheet(context, data, saveType == 1, sheet) != 0) return -1;
    QFile file(ItemPath(counter));
    bool saved = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (saved) {
        QImageWriter writer(&file, format_);
        saved = writer.write(sheet);
        file.close();
        saved = saved && file.error() == QFileDevice::NoError;
        if (!saved) file.remove();
    }
    if (!saved) {
        ShowMessage(QStringLiteral("图片保存失败！"));
        return -2;
    }
    return 0;
}

QString ParamImage::ItemPath(int32_t n) const
{
    return TargetPath(QStringLiteral("%1_%2%3").arg(stamp_).arg(n, 5, 10, QLatin1Char('0')).arg(extension_));
}

}  // namespace morvak
